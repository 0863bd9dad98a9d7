// Effects: explosions of every size, hit sparks, the charge marker and flash, the barrier bubble.
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

// Every cell function here draws one animation frame on a fresh canvas from nothing but its cell
// index, turning that index into a time or an angle, so no state passes from frame to frame. Seeds
// handed to the noise and hash calls keep a blast's pattern tied to its sheet. The wrappers near
// the end give a cell function to sheet with the cell size, column count and cell count, and
// addEffectPictures registers them under their file names. The sizes written there must agree with
// those sheet arguments.
const float kPi = 3.14159265f;

// A pixel-art fireball at time t (0..1): heat comes from the distance to the centre, broken up by
// noise, and is cut into a short ramp from white-hot to smoke; late cells dither away.
Image explosion(int size, float t, int seed, bool blue = false) {
    Image img(size, size);
    float c = size / 2.0f;
    // The square root makes the blast jump open and then slow down: the radius is 0.25 of the half
    // cell at t = 0, already 0.61 at t = 0.25, and 0.97 at t = 1.
    float radius = c * (0.25f + 0.72f * std::sqrt(t));
    // Noise coordinates run from 0 to 24 across the cell at any size, so a 16-pixel blast has as
    // many lumps as a 192-pixel one.
    float scale = 6.0f / size;
    Rgba ramp[6] = {rgb(255, 255, 236), hex(0xfff070), hex(0xffb030),
                    hex(0xe85820),      hex(0x8a2a28), hex(0x4a3440)};
    if (blue) {
        ramp[1] = hex(0xc0f8ff);
        ramp[2] = hex(0x70c8ff);
        ramp[3] = hex(0x4070e0);
        ramp[4] = hex(0x402a90);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy) / radius;
            // Subtracting t * 3 slides the noise by an eighth of the cell over the whole blast, so
            // the lumps churn instead of only growing.
            float n = fbm(x * scale * 4, y * scale * 4 - t * 3, seed, 3);
            // Noise above 0.5 pushes a pixel outward past the cut at 1, and noise below pulls it
            // in, which makes the outline ragged.
            float edge = d + (n - 0.5f) * 0.7f;
            if (edge > 1.0f) continue;
            // The time factor cools the whole ball. With noise at 0.5, the centre has heat 1.25 at
            // t = 0 and takes ramp[0], but only 0.15 at t = 1 and takes ramp[4].
            float heat = (1 - edge) * (1.25f - t * 1.1f) + (n - 0.5f) * 0.3f;
            int k = heat > 0.85f   ? 0
                    : heat > 0.65f ? 1
                    : heat > 0.45f ? 2
                    : heat > 0.28f ? 3
                    : heat > 0.12f ? 4
                                   : 5;
            // Fade out in the last third by thinning the pixels with an ordered dither.
            float keep = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f * 0.82f;
            // The dither grain grows with the cell: 2 pixels at size 128, 3 at 192. Below 64 the
            // integer division gives 0, so max raises it to 1 and prevents a division by zero.
            if (!bayer(x / std::max(1, size / 64), y / std::max(1, size / 64), keep * 1.05f))
                continue;
            img.set(x, y, ramp[k]);
        }
    // Shock ring early on.
    if (t < 0.5f) {
        // The ring runs ahead of the fireball, and its alpha reaches 0 just as the condition ends
        // it at t = 0.5. In the fourth of eight cells, t = 3/7 leaves an alpha of 28.
        float rr = radius * (1.05f + t);
        fillRing(img, c, c, rr - std::max(1.0f, size / 40.0f), rr,
                 withAlpha(ramp[1], int(200 * (1 - t * 2))));
    }
    // Flying sparks.
    for (int k = 0; k < 10; ++k) {
        // Angle and distance depend on k and seed but not on t, apart from the outward scaling, so
        // a spark keeps its direction from cell to cell.
        float a = hashUnit(k, 0, seed) * 2 * kPi;
        float d = radius * (0.6f + hashUnit(k, 1, seed) * 0.7f) * (0.5f + t);
        float sx = c + std::cos(a) * d, sy = c + std::sin(a) * d;
        if (t < 0.85f)
            fillCircle(img, sx, sy, std::max(0.7f, size / 64.0f), ramp[t < 0.4f ? 0 : 2]);
    }
    return img;
}

// Size, columns and seed are template parameters because Picture::make is a plain function pointer
// without arguments. Dividing by 7 lets the eight cells cover t from 0 to 1 inclusive.
template <int Size, int Cols, int Seed>
Image explosionSheet() {
    return sheet(Size, Size, Cols, 8, [](int i) { return explosion(Size, i / 7.0f, Seed); });
}

// Boss death: several blasts going off at staggered times inside one 128 cell.
Image bossBlastCell(int i) {
    Image img(128, 128);
    // Each row holds centre x, centre y and starting cell. An 80-pixel blast centred at x = 88
    // ends exactly at the cell's right edge, 128.
    const float spots[4][3] = {{64, 64, 0}, {40, 50, 2}, {88, 76, 3}, {70, 36, 5}};
    for (auto& s : spots) {
        // A blast lasts seven cells from its start. In cell 7 the first has ended (7/6), while the
        // last, started at 5, is only at 2/6.
        float t = (i - s[2]) / 6.0f;
        if (t < 0 || t > 1) continue;
        Image e = explosion(80, t, int(s[0] + s[1]));
        blit(img, e, int(s[0]) - 40, int(s[1]) - 40);
    }
    return img;
}

// Hit spark: a white star burst that snaps out and shrinks.
Image hitCell(int i) {
    Image img(64, 64);
    float t = i / 9.0f;
    // Length rises from 8 to about 19 in cell 5, then falls to 16.8 in cell 9. The inner end moves
    // outward meanwhile, so the rays also detach from the centre.
    float len = 8 + 22 * std::sqrt(t) * (1 - t * 0.6f);
    for (int k = 0; k < 8; ++k) {
        float a = k * kPi / 4 + (k % 2) * 0.2f;
        float l = len * (k % 2 ? 0.6f : 1.0f);
        float inner = len * t * 0.7f;
        Rgba c = t < 0.5f ? rgb(255, 255, 255) : hex(0xfff080);
        thickLine(img, 32 + std::cos(a) * inner, 32 + std::sin(a) * inner, 32 + std::cos(a) * l,
                  32 + std::sin(a) * l, std::max(0.6f, 2.2f * (1 - t)), c);
    }
    // The core radius would reach 0 at t = 0.5; stopping at 0.4 keeps it positive. Cells 0 to 3
    // show the core, later ones a fading ring.
    if (t < 0.4f) {
        glow(img, 32, 32, 14 * (1 - t), rgb(255, 240, 160, 220), 2);
        fillCircle(img, 32, 32, 6 * (1 - t * 2), rgb(255, 255, 255));
    } else {
        fillRing(img, 32, 32, len * 0.8f, len * 0.8f + 1.2f,
                 rgb(255, 220, 120, int(200 * (1 - t))));
    }
    return img;
}

// Charge marker: runes circling the hero; ten cells turn the five-fold pattern by one step.
Image chargeCell(int i) {
    Image img(64, 64);
    // Each cell turns the runes by 7.2 degrees. After ten cells that makes 72, the gap between two
    // runes, so the rune ring loops without a jump.
    float rot = i * (2 * kPi / 5) / 10;
    fillRing(img, 32, 32, 24, 25.2f, rgb(255, 120, 255, 120));
    for (int k = 0; k < 5; ++k) {
        float a = rot + k * 2 * kPi / 5;
        float x = 32 + std::cos(a) * 24.5f, y = 32 + std::sin(a) * 24.5f;
        glow(img, x, y, 6, rgb(255, 160, 255, 180));
        fillRect(img, int(x) - 1, int(y) - 2, 3, 5, rgb(255, 230, 255));
        fillRect(img, int(x) - 2, int(y) - 1, 5, 3, rgb(255, 230, 255));
        float b = a - 0.3f;
        img.set(int(32 + std::cos(b) * 24.5f), int(32 + std::sin(b) * 24.5f), rgb(255, 200, 255));
    }
    for (int k = 0; k < 5; ++k) {
        float a = -rot * 1.5f + k * 2 * kPi / 5 + 0.6f;
        fillCircle(img, 32 + std::cos(a) * 18, 32 + std::sin(a) * 18, 1.3f,
                   rgb(255, 255, 255, 200));
    }
    return img;
}

// Charge flash: a bright pop that rings outward and leaves twinkles.
Image chargeOkCell(int i) {
    Image img(64, 64);
    float t = i / 20.0f;  // the last cell keeps a trace of the ring
    // The radius stays under 30 even in the last cell, so the ring remains inside the 64-pixel
    // cell.
    float r = 6 + 24 * std::sqrt(t);
    int a = int(255 * (1 - t));
    if (t < 0.25f) glow(img, 32, 32, 20 * (1 - t), rgb(255, 255, 220, 230), 2);
    fillRing(img, 32, 32, r - 2.5f * (1 - t) - 0.8f, r, rgb(255, 240, 120, a));
    for (int k = 0; k < 4; ++k) {
        float ang = k * kPi / 2 + kPi / 4 + t;
        float d = r * 0.75f;
        float x = 32 + std::cos(ang) * d, y = 32 + std::sin(ang) * d;
        float s = 4 * (1 - t) + 1;
        thickLine(img, x - s, y, x + s, y, 0.6f, rgb(255, 255, 255, a));
        thickLine(img, x, y - s, x, y + s, 0.6f, rgb(255, 255, 255, a));
    }
    if (t < 0.5f) fillCircle(img, 32, 32, 5 * (1 - t * 2), rgb(255, 255, 255));
    return img;
}

// Barrier: a blue bubble around the hero with a highlight that slides around its rim.
Image barrierCell(int i) {
    Image img(64, 64);
    float cx = 32, cy = 32, r = 24;
    // One full period over ten cells. The phase is used only inside sines and cosines without
    // fractional multiples, so cell 9 leads smoothly back to cell 0.
    float ph = i * 2 * kPi / 10;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            float rim = d / r;
            float ang = std::atan2(dy, dx);
            // The angle multiplier must be a whole number, or a seam would show where atan2 jumps
            // from pi to -pi.
            float wave = 0.5f + 0.5f * std::sin(ang * 3 + ph) * std::sin(rim * 6 - ph);
            // Cubing rim keeps the middle nearly clear so the hero shows through. Alpha runs from
            // 20 at the centre to at most 210 at the edge.
            int a = int(20 + 150 * rim * rim * rim + 40 * wave * rim);
            Rgba c = rim > 0.92f ? hex(0xc0f0ff) : mix(hex(0x2060e0), hex(0x60c0ff), wave);
            img.blend(x, y, withAlpha(c, a));
        }
    float ha = -2.4f + 0.25f * std::sin(ph);
    fillEllipse(img, cx + std::cos(ha) * 15, cy + std::sin(ha) * 15, 4, 2.5f,
                rgb(255, 255, 255, 200));
    float sa = ph;
    fillCircle(img, cx + std::cos(sa) * 22, cy + std::sin(sa) * 22, 1.5f, rgb(255, 255, 255));
    return img;
}

Image hitSheet() { return sheet(64, 64, 5, 10, hitCell); }
Image chargeSheet() { return sheet(64, 64, 10, 10, chargeCell); }
Image chargeOkSheet() { return sheet(64, 64, 5, 20, chargeOkCell); }
Image barrierSheet() { return sheet(64, 64, 5, 10, barrierCell); }
Image bossBlastSheet() { return sheet(128, 128, 4, 8, bossBlastCell); }
Image largeBlastSheet() {
    return sheet(192, 192, 4, 8, [](int i) { return explosion(192, i / 7.0f, 91); });
}

}  // namespace

void addEffectPictures(std::vector<Picture>& out) {
    out.push_back({PIC_BMB02, explosionSheet<16, 4, 11>});
    out.push_back({PIC_B_BMB, bossBlastSheet});
    out.push_back({PIC_BIG_BOMB_EFFECT, explosionSheet<128, 4, 53>});
    out.push_back({PIC_LARGE_BOMB_EFFECT, largeBlastSheet});
    out.push_back({PIC_EFFECT_HIT, hitSheet});
    out.push_back({PIC_CHARGE_EFFECT02, chargeSheet});
    out.push_back({PIC_CHARGE_OK03, chargeOkSheet});
    out.push_back({PIC_BLUE_BARRIER_2, barrierSheet});
}
