// Stage backgrounds (800 wide, repeating seamlessly left to right) and the menu backdrop.
#include <array>
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

const int W = 800, H = 600;
const float kPi = 3.14159265f;
const float kTau = 2 * kPi;

// Banded vertical gradient with ordered dithering between neighbouring bands.
void sky(Image& img, int y0, int y1, const std::vector<Rgba>& ramp, int alpha = 255) {
    int n = int(ramp.size()) - 1;
    for (int y = y0; y < y1; ++y) {
        float t = float(y - y0) / float(y1 - y0) * n;
        int k = std::min(n - 1, int(t));
        float f = t - k;
        for (int x = 0; x < W; ++x)
            img.set(x, y, withAlpha(bayer(x, y, f) ? ramp[k + 1] : ramp[k], alpha));
    }
}

// Height of a ridge line at x: integer cycles over 800 pixels keep it seamless.
struct Ridge {
    float base;
    std::vector<std::array<float, 3>> waves;  // amplitude, cycles per 800, phase
    float rough;
    int seed;
    float at(int x) const {
        float h = base;
        for (auto& w : waves) h += w[0] * std::sin(kTau * w[1] * x / W + w[2]);
        h += (fbm(x / 25.0f, 0.5f, seed, 3, W / 25) - 0.5f) * rough;
        return h;
    }
};

// Fills below a ridge; slopes facing the top-left light get a lit rim.
void fillRidge(Image& img, const Ridge& r, Rgba body, Rgba lit, Rgba dark, float texture = 0.0f) {
    for (int x = 0; x < W; ++x) {
        int top = int(r.at(x));
        float slope = r.at((x + 1) % W) - r.at((x + W - 1) % W);
        for (int y = std::max(0, top); y < H; ++y) {
            Rgba c = body;
            int depth = y - top;
            if (depth < 3) c = slope > 0.4f ? lit : (slope < -0.6f ? dark : c);
            if (texture > 0) {
                float n = fbm(x / 10.0f, y / 10.0f, r.seed + 5, 2, W / 10);
                if (n < 0.5f - texture * 0.5f && bayer(x, y, 0.5f)) c = dark;
            }
            img.set(x, y, c);
        }
    }
}

// Draws `src` at x and at x +- 800, so shapes that cross an edge come back on the other side.
void wrapBlit(Image& dst, const Image& src, int x, int y) {
    blit(dst, src, x, y);
    blit(dst, src, x - W, y);
    blit(dst, src, x + W, y);
}

void clouds(Image& img, int y0, int y1, Rgba body, Rgba shade, int seed, float cover,
            int alpha = 255) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < W; ++x) {
            float v = fbm(x / 80.0f, y / 30.0f, seed, 4, W / 80);
            float band = std::sin(kPi * (y - y0) / float(y1 - y0));
            v = v * band;
            if (v < 0.5f - cover * 0.3f) continue;
            float under = fbm(x / 80.0f, (y - 6) / 30.0f, seed, 4, W / 80) * band;
            Rgba c = under < v - 0.03f ? shade : body;
            img.blend(x, y, withAlpha(c, alpha));
        }
}

// Puffy cumulus: clusters of discs with a flat base, lit on top, shaded underneath.
void puffyClouds(Image& img, int count, int y0, int y1, Rgba lit, Rgba body, Rgba shade, int seed) {
    for (int k = 0; k < count; ++k) {
        int cw = 90 + int(hashUnit(k, 0, seed) * 110);
        int base = y0 + int(hashUnit(k, 1, seed) * (y1 - y0));
        Image c(cw + 40, 90);
        int by = 80;
        int puffs = 3 + cw / 40;
        for (int p = 0; p < puffs; ++p) {
            float px = 20 + (p + 0.5f) * cw / puffs;
            float r = 12 +
                      hashUnit(k * 13 + p, 2, seed) * 16 * std::sin(3.14159f * (p + 0.5f) / puffs) +
                      6;
            fillCircle(c, px, by - r * 0.8f, r, body);
        }
        fillRect(c, 16, by - 12, cw + 8, 12, body);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (!c.solid(x, y)) continue;
                if (y > by)
                    c.set(x, y, kClear);
                else if (y > by - 10)
                    c.set(x, y, shade);
                else if (!c.solid(x - 2, y - 3))
                    c.set(x, y, lit);
            }
        int x = int(hashUnit(k, 3, seed) * W);
        wrapBlit(img, c, x - c.w / 2, base - by);
    }
}

void tree(Image& img, int x, int ground, int h, Rgba leaf, Rgba trunk) {
    Image t(h, h + 8);
    fillRect(t, h / 2 - 1, h - 4, 3, 12, trunk);
    fillCircle(t, h / 2.0f, h * 0.45f, h * 0.38f, leaf);
    fillCircle(t, h * 0.3f, h * 0.62f, h * 0.28f, leaf);
    fillCircle(t, h * 0.7f, h * 0.62f, h * 0.28f, leaf);
    wrapBlit(img, t, x - h / 2, ground - h - 4);
}

// ---- Stage 1: a bright morning over grassy hills and old ruins; also the title backdrop.
Image stage1() {
    Image img(W, H);
    sky(img, 0, 420, {hex(0x3a78d8), hex(0x5a98e8), hex(0x80b8f0), hex(0xa8d4f4), hex(0xd8ecf0)});
    glow(img, 120, 70, 120, rgb(255, 250, 220, 90));
    fillCircle(img, 120, 70, 26, hex(0xfff8d8));
    puffyClouds(img, 5, 90, 150, rgb(255, 255, 255), hex(0xe4eef8), hex(0xb8cce4), 11);
    puffyClouds(img, 4, 180, 240, hex(0xf0f6fc), hex(0xd4e2f0), hex(0xaac0dc), 12);
    Ridge far{300, {{40, 2, 0.3f}, {22, 5, 1.1f}, {10, 11, 2.0f}}, 50, 21};
    fillRidge(img, far, hex(0x8aa0c8), hex(0xb8c8e4), hex(0x6a80a8));
    // Snow caps where the far range climbs high.
    for (int x = 0; x < W; ++x) {
        int top = int(far.at(x));
        if (top < 262)
            for (int y = top; y < std::min(top + (262 - top) / 2 + 2, H); ++y)
                img.set(x, y, hex(0xeef2fa));
    }
    Ridge mid{380, {{26, 3, 2.2f}, {12, 7, 0.4f}}, 20, 31};
    fillRidge(img, mid, hex(0x5aa05a), hex(0x88c878), hex(0x3a7a48), 0.3f);
    // Ruined columns on the middle hills.
    for (int k = 0; k < 5; ++k) {
        int x = 60 + k * 160 + int(hashUnit(k, 0, 5) * 60);
        int g = int(mid.at(x));
        int h = 40 + int(hashUnit(k, 1, 5) * 40);
        Image col(16, h);
        fillRect(col, 2, 4, 12, h - 4, hex(0xb8b0a0));
        fillRect(col, 0, 0, 16, 5, hex(0xc8c0b0));
        fillRect(col, 2, 5, 3, h - 5, hex(0xd8d0c0));
        fillRect(col, 11, 5, 3, h - 5, hex(0x8a8478));
        for (int y = 10; y < h; y += 9) col.set(8, y, hex(0x8a8478));
        outline(col, hex(0x3a4a3a));
        wrapBlit(img, col, x, g - h + 6);
    }
    Ridge near{450, {{18, 4, 0.9f}, {8, 9, 2.5f}}, 14, 41};
    fillRidge(img, near, hex(0x3a7a3a), hex(0x5a9a48), hex(0x245a30), 0.4f);
    for (int k = 0; k < 14; ++k) {
        int x = k * 57 + int(hashUnit(k, 2, 6) * 30);
        tree(img, x, int(near.at(x)) + 6, 22 + int(hashUnit(k, 3, 6) * 16), hex(0x2a6a34),
             hex(0x4a3020));
    }
    Ridge front{520, {{10, 6, 0.2f}}, 8, 51};
    fillRidge(img, front, hex(0x2a5a30), hex(0x3a7a3a), hex(0x1a4024), 0.5f);
    return img;
}

// ---- Stage 2: dusk behind a line of castle keeps.
Image stage2() {
    Image img(W, H);
    sky(img, 0, 460,
        {hex(0x2a1a4a), hex(0x5a2a6a), hex(0xa03a6a), hex(0xe0604a), hex(0xf8a048), hex(0xffd080)});
    fillCircle(img, 560, 360, 70, hex(0xffe0a0));
    for (int y = 300; y < 440; y += 9)
        fillRect(img, 480, y, 160, 2 + (y - 300) / 40, hex(0xf8a048));
    clouds(img, 60, 260, hex(0xc05a7a), hex(0x7a3a6a), 12, 0.45f);
    Ridge far{380, {{30, 2, 1.4f}, {15, 5, 0.2f}}, 30, 22};
    fillRidge(img, far, hex(0x6a3a6a), hex(0x8a4a7a), hex(0x4a2a5a));
    // Castle silhouettes: keeps, towers with pointed roofs, lit windows.
    Rgba stone = hex(0x3a2040), roof = hex(0x2a1430), window = hex(0xffc060);
    for (int k = 0; k < 4; ++k) {
        int x = 40 + k * 200 + int(hashUnit(k, 0, 8) * 50);
        int g = int(far.at(x)) + 20;
        int w = 60 + int(hashUnit(k, 1, 8) * 40), h = 80 + int(hashUnit(k, 2, 8) * 60);
        // Walls run on well below the hill line, so no keep floats above a dip.
        g += 80;
        h += 80;
        Image c(w + 40, h + 60);
        fillRect(c, 20, 60, w, h, stone);
        for (int m = 0; m < w; m += 10) fillRect(c, 20 + m, 54, 6, 6, stone);
        fillRect(c, 6, 30, 20, h + 30, stone);
        fillPoly(c, {{2, 30}, {16, 0}, {30, 30}}, roof);
        fillRect(c, w + 14, 40, 20, h + 20, stone);
        fillPoly(c, {{w + 10.0f, 40}, {w + 24.0f, 8}, {w + 38.0f, 40}}, roof);
        for (int m = 0; m < 3; ++m) fillRect(c, 36 + m * 16, 80 + (m % 2) * 20, 4, 7, window);
        fillRect(c, 14, 46, 4, 7, window);
        wrapBlit(img, c, x, g - h - 60);
    }
    Ridge near{470, {{22, 3, 0.5f}, {9, 8, 1.9f}}, 16, 42};
    fillRidge(img, near, hex(0x2a1a30), hex(0x4a2a48), hex(0x1a1020), 0.3f);
    for (int k = 0; k < 16; ++k) {
        int x = k * 50 + int(hashUnit(k, 4, 9) * 20);
        tree(img, x, int(near.at(x)) + 6, 18 + int(hashUnit(k, 5, 9) * 14), hex(0x1e1024),
             hex(0x1e1024));
    }
    return img;
}

// ---- Stage 3: a storm. The sky is left clear, veiled by thin cloud, so lightning behind it shows.
Image stage3() {
    Image img(W, H);
    clouds(img, 0, 300, hex(0x2a2a44), hex(0x1a1a30), 13, 0.9f, 200);
    clouds(img, 80, 340, hex(0x3a3a58), hex(0x24243c), 14, 0.5f, 170);
    Ridge far{330, {{50, 2, 0.9f}, {24, 6, 2.2f}}, 60, 23};
    fillRidge(img, far, hex(0x2a3048), hex(0x4a5070), hex(0x1a2034));
    // Broken towers against the storm.
    for (int k = 0; k < 3; ++k) {
        int x = 100 + k * 270;
        int g = int(far.at(x)) + 30;
        int h = 120 + k * 30;
        Image t(50, h);
        fillRect(t, 8, 10, 34, h - 10, hex(0x1e2236));
        for (int m = 0; m < 34; m += 8)
            fillRect(t, 8 + m, 4 + (m / 8 % 2) * 6, 5, 8, hex(0x1e2236));
        fillRect(t, 22, 30, 6, 10, hex(0x8090c0));
        fillRect(t, 22, 70, 6, 10, hex(0x404868));
        wrapBlit(img, t, x, g - h);
    }
    Ridge near{440, {{24, 3, 0.3f}, {12, 7, 1.6f}}, 30, 43};
    fillRidge(img, near, hex(0x181c2c), hex(0x2e3450), hex(0x10121e), 0.3f);
    // Dead trees.
    for (int k = 0; k < 8; ++k) {
        int x = k * 100 + int(hashUnit(k, 6, 10) * 40);
        int g = int(near.at(x)) + 4;
        Image t(40, 60);
        thickLine(t, 20, 60, 20, 20, 2.0f, hex(0x10121e));
        thickLine(t, 20, 34, 8, 18, 1.2f, hex(0x10121e));
        thickLine(t, 20, 28, 32, 12, 1.2f, hex(0x10121e));
        thickLine(t, 8, 18, 4, 8, 0.8f, hex(0x10121e));
        wrapBlit(img, t, x - 20, g - 60);
    }
    // Light rain streaks over everything, thin enough not to hide the flash.
    for (int k = 0; k < 500; ++k) {
        int x = int(hashUnit(k, 0, 99) * W), y = int(hashUnit(k, 1, 99) * H);
        for (int d = 0; d < 6; ++d) img.blend((x - d / 2 + W) % W, y + d, rgb(150, 170, 220, 70));
    }
    return img;
}

void bolt(Image& img, float x, float y, float dir, int depth, int seed) {
    float len = 30 + hashUnit(depth, seed, 1) * 30;
    for (int s = 0; s < 12 && y < 420; ++s) {
        float nx = x + (hashUnit(s, seed, 2) - 0.5f) * 40 + dir * 6, ny = y + len * 0.6f;
        thickLine(img, x, y, nx, ny, depth == 0 ? 4.0f : 2.2f, rgb(200, 180, 255, 160));
        thickLine(img, x, y, nx, ny, depth == 0 ? 1.6f : 0.8f, rgb(255, 255, 255));
        if (depth < 2 && hashUnit(s, seed, 3) > 0.7f)
            bolt(img, nx, ny, hashUnit(s, seed, 4) > 0.5f ? 1 : -1, depth + 1, seed * 7 + s);
        x = nx;
        y = ny;
    }
}

// The lightning layer: a washed-out violet sky with bolts, shown only during a flash.
Image stage3Flash() {
    Image img(W, H);
    sky(img, 0, H, {hex(0xe8e0ff), hex(0xb8a8f0), hex(0x8070c0), hex(0x5a4a90)});
    bolt(img, 180, 0, 1, 0, 5);
    bolt(img, 610, 0, -1, 0, 9);
    return img;
}

// ---- Stage 4: a crimson sky that churns over five cells in a loop, over a black citadel.
// Each cell is shown for 100 frames with no blend between them, so the waves only sway a little
// around one closed path: neighbouring cells, the last and the first too, differ by a few pixels
// at each band edge, which reads as slow motion rather than a cut.
const float kSkySway = 0.16f;  // radians each wave's phase swings around its rest

Image stage4Frame(int f) {
    Image img(W, H);
    float t = f / 5.0f;
    float a = kTau * t;
    float p1 = kSkySway * std::cos(a), p2 = kSkySway * std::sin(a),
          p3 = kSkySway * std::cos(a + 2.0f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float u = kTau * x / W;
            float v = std::sin(3 * u + y * 0.018f + p1) + std::sin(5 * u - y * 0.011f - p2) * 0.6f +
                      std::sin(2 * u + y * 0.03f + p3) * 0.5f;
            float n = fbm(x / 40.0f, y / 40.0f, 61, 3, W / 40);
            float glowv = (v + 2.1f) / 4.2f * 0.7f + n * 0.3f;
            float fall = float(y) / H;
            float level = glowv * (1.0f - fall * 0.5f);
            // Kept dark and close in value: the corridor's tiles must stand out against it.
            Rgba c = level > 0.64f   ? hex(0x8a2a48)
                     : level > 0.52f ? hex(0x641c3c)
                     : level > 0.4f  ? hex(0x48143a)
                     : level > 0.28f ? hex(0x30102e)
                                     : hex(0x1c0a20);
            // Dithered boundaries between bands soften the steps without smoothing them away.
            float frac = level * 8 - std::floor(level * 8);
            if (bayer(x, y, frac * 0.3f) && level > 0.26f) c = darken(c, 0.2f);
            img.set(x, y, c);
        }
    // Stars that pulse in turn.
    for (int k = 0; k < 120; ++k) {
        int x = int(hashUnit(k, 0, 62) * W), y = int(hashUnit(k, 1, 62) * 300);
        float ph = hashUnit(k, 2, 62);
        float b = 0.5f + 0.5f * std::sin(kTau * (t + ph));
        img.set(x, y, mix(hex(0x804060), rgb(255, 240, 255), b));
        if (b > 0.8f) {
            img.set(x + 1, y, hex(0xc08090));
            img.set(x - 1, y, hex(0xc08090));
            img.set(x, y + 1, hex(0xc08090));
            img.set(x, y - 1, hex(0xc08090));
        }
    }
    // Citadel spires in black with windows that pulse.
    Ridge base{470, {{14, 4, 0.8f}}, 10, 64};
    fillRidge(img, base, hex(0x120812), hex(0x2a1424), hex(0x0a040a));
    for (int k = 0; k < 7; ++k) {
        int x = k * 115 + int(hashUnit(k, 3, 63) * 40);
        int h = 140 + int(hashUnit(k, 4, 63) * 160);
        int w = 18 + int(hashUnit(k, 5, 63) * 16);
        Image s(w + 8, h);
        fillPoly(s,
                 {{4, h * 1.0f}, {4, 30}, {w / 2.0f + 4, 0}, {w + 4.0f, 30}, {w + 4.0f, h * 1.0f}},
                 hex(0x120812));
        float pulse = 0.5f + 0.5f * std::sin(kTau * (t + k / 7.0f));
        for (int m = 50; m < h - 20; m += 28)
            fillRect(s, w / 2 + 2, m, 4, 8, mix(hex(0x601020), hex(0xff6040), pulse));
        wrapBlit(img, s, x, int(base.at(x)) - h + 20);
    }
    return img;
}

template <int F>
Image stage4() {
    return stage4Frame(F);
}

// Menu backdrop for the tutorial question and the game-over choices.
Image menuBackdrop() {
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - 400) / 400.0f, dy = (y - 300) / 300.0f;
            float v = 1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 0.8f);
            Rgba c = mix(hex(0x0c0a1e), hex(0x2a2458), v);
            // A faint diagonal weave.
            if (((x + y) / 4) % 8 == 0 && bayer(x, y, 0.5f)) c = lighten(c, 0.06f);
            img.set(x, y, c);
        }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < W; ++x) {
            img.set(x, y, hex(0xb08a40));
            img.set(x, H - 1 - y, hex(0xb08a40));
        }
    fillRect(img, 0, 6, W, 1, hex(0x6a4a18));
    fillRect(img, 0, H - 7, W, 1, hex(0xf0d890));
    return img;
}

}  // namespace

void addBackgroundPictures(std::vector<Picture>& out) {
    out.push_back({PIC_STAGE_1, stage1});
    out.push_back({PIC_STAGE_2, stage2});
    out.push_back({PIC_STAGE_3, stage3});
    out.push_back({PIC_STAGE_3_2, stage3Flash});
    out.push_back({PIC_STAGE_4, stage4<0>});
    out.push_back({PIC_STAGE_4_2, stage4<1>});
    out.push_back({PIC_STAGE_4_3, stage4<2>});
    out.push_back({PIC_STAGE_4_4, stage4<3>});
    out.push_back({PIC_STAGE_4_5, stage4<4>});
    out.push_back({PIC_MENU_BACKDROP, menuBackdrop});
}
