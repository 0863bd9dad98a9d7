// Weapons in flight, weapon icons and item pickups, hearts, and the weapon window and gauge parts.
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

const float kPi = 3.14159265f;
const Rgba kSteel = hex(0xd8e0ec), kSteelDark = hex(0x8090a8), kWood = hex(0x9a6030),
           kWoodDark = hex(0x5e3618);
const Rgba kGold = hex(0xf0c040);

// Serves as a template argument below, so that one drawing routine gives each weapon its own
// function without parameters, the form addWeaponPictures lists.
enum Kind { Knife, Lance, Sword, Bomb, Reflector, Bow };

// A weapon drawn diagonally (handle bottom-left, point top-right) in an s x s square.
Image weaponIcon(Kind k, int s) {
    Image img(s, s);
    // The 32-pixel icon gets u = 1. The 18-pixel pickup gets u = 0.5625, so every coordinate,
    // length and radius below has to be multiplied by u to stay inside the image.
    float u = s / 32.0f;  // drawing is laid out on a 32 grid
    auto L = [&](float x0, float y0, float x1, float y1, float r, Rgba c) {
        // The floor of 0.6 keeps fine details from fading at pickup size: a highlight of 0.8 would
        // shrink to 0.45 at u = 0.5625 and is drawn at 0.6 instead.
        thickLine(img, x0 * u, y0 * u, x1 * u, y1 * u, std::max(0.6f, r * u), c);
    };
    switch (k) {
        case Knife:
            L(6, 26, 12, 20, 2.2f, kWood);
            L(9, 17, 15, 23, 1.6f, kGold);
            L(13, 19, 26, 6, 2.4f, kSteel);
            L(14, 19, 26, 7, 0.8f, kSteelDark);
            break;
        case Lance:
            L(3, 29, 20, 12, 1.4f, kWood);
            L(18, 14, 21, 11, 2.4f, kGold);
            fillPoly(img, {{20 * u, 8 * u}, {29 * u, 3 * u}, {24 * u, 12 * u}}, kSteel);
            L(21, 11, 28, 4, 0.6f, kSteelDark);
            break;
        case Sword:
            L(4, 28, 9, 23, 1.8f, kWood);
            fillCircle(img, 4 * u, 28 * u, 2 * u, kGold);
            L(6, 19, 13, 26, 1.6f, kGold);
            L(10, 22, 27, 5, 2.6f, kSteel);
            L(11, 22, 27, 6, 0.8f, kSteelDark);
            break;
        case Bomb:
            fillCircle(img, 14 * u, 19 * u, 10 * u, hex(0x303848));
            // The casts round down, so at 18 pixels the cap becomes a 2 x 2 block at (10, 4).
            fillRect(img, int(19 * u), int(8 * u), int(5 * u), int(4 * u), hex(0x808890));
            L(22, 8, 26, 4, 0.8f, hex(0xc0a070));
            fillCircle(img, 10 * u, 15 * u, 3 * u, hex(0x6878a0));
            break;
        case Reflector: {
            fillCircle(img, 16 * u, 16 * u, 13 * u, hex(0x3060c0));
            fillCircle(img, 16 * u, 16 * u, 10 * u, hex(0x90d8ff));
            fillCircle(img, 16 * u, 16 * u, 6 * u, hex(0xe8f8ff));
            L(10, 12, 13, 9, 1.0f, rgb(255, 255, 255));
            break;
        }
        case Bow: {
            // Limb: an arc bulging to the upper left.
            for (int i = 0; i < 20; ++i) {
                float t0 = i / 20.0f, t1 = (i + 1) / 20.0f;
                // Walks the straight line from (5, 27) to (27, 5) and pushes each point up and
                // left by a sine that is zero at both ends. The limb therefore meets the string's
                // ends exactly, while its middle moves from (16, 16) to about (10.4, 10.4).
                auto P = [](float t, float& x, float& y) {
                    x = 5 + t * 22;
                    y = 27 - t * 22;
                    float bulge = std::sin(t * kPi) * 8;
                    x -= bulge * 0.7f;
                    y -= bulge * 0.7f;
                };
                float x0, y0, x1, y1;
                P(t0, x0, y0);
                P(t1, x1, y1);
                L(x0, y0, x1, y1, 1.5f, kWood);
            }
            L(5, 27, 27, 5, 0.5f, hex(0xf0f0e0));
            L(10, 22, 26, 6, 0.7f, kWoodDark);
            fillPoly(img, {{27 * u, 3 * u}, {28 * u, 9 * u}, {22 * u, 8 * u}}, kSteel);
            break;
        }
    }
    // The bevel works on the bare shape; the ink line goes on afterwards so that it is not shaded
    // along with the rest.
    bevel(img, 0.3f, 0.3f);
    outline(img, kInk);
    return img;
}

// Pickup: the icon bobbing over a soft halo, with a glint that sweeps across it.
Image itemCell(Kind k, int i) {
    Image img(20, 20);
    glow(img, 10, 10, 10, rgb(255, 255, 200, 110));
    Image icon = weaponIcon(k, 18);
    // Cells 1 and 2 sit one pixel higher. The 18-pixel icon normally starts at row 1 of the
    // 20-pixel cell, so the raised one starts at row 0 and is not cut off.
    int bob = (i == 1 || i == 2) ? -1 : 0;
    blit(img, icon, 1, 1 + bob);
    // Glint: a short diagonal streak moving over the cells.
    int gx = 2 + i * 4;
    for (int d = 0; d < 3; ++d) {
        int x = gx + d, y = 14 - d * 2 + bob;
        // Only fully opaque pixels that are not ink turn white, which keeps the glint on the
        // weapon's body and off the halo and the outline. Ink is recognised by its red and green
        // values alone, so a weapon colour sharing both would be skipped too.
        if (img.get(x, y).a == 255 && !(img.get(x, y).r == kInk.r && img.get(x, y).g == kInk.g))
            img.set(x, y, rgb(255, 255, 255));
    }
    return img;
}

template <Kind K>
Image itemSheet() {
    // The lambda captures nothing: K is fixed at compile time, so the cell function needs only the
    // cell index.
    return sheet(20, 20, 5, 5, [](int i) { return itemCell(K, i); });
}
template <Kind K>
Image itemIcon() {
    return weaponIcon(K, 32);
}

// ---- Thrown weapons, pointing right.
Image knife() {
    Image img(32, 8);
    fillRect(img, 5, 3, 7, 2, kWood);
    fillRect(img, 12, 1, 2, 6, kGold);
    fillPoly(img, {{14, 2}, {25, 2.5f}, {29, 4}, {25, 5.5f}, {14, 6}}, kSteel);
    fillRect(img, 14, 5, 12, 1, kSteelDark);
    outline(img, kInk);
    return img;
}

Image lance() {
    Image img(32, 8);
    fillRect(img, 1, 3, 20, 2, kWood);
    fillRect(img, 19, 2, 2, 4, kGold);
    fillPoly(img, {{21, 1}, {31, 4}, {21, 7}}, kSteel);
    fillRect(img, 21, 4, 9, 1, kSteelDark);
    fillRect(img, 1, 2, 2, 4, hex(0xd03030));
    outline(img, kInk);
    return img;
}

Image arrow() {
    Image img(32, 7);
    // The image is seven rows high so that this one-row shaft has three rows on either side. The
    // two feathers stop above and below row 3 and leave the shaft visible between them.
    fillRect(img, 3, 3, 22, 1, kWood);
    fillPoly(img, {{24, 0.5f}, {31, 3.5f}, {24, 6.5f}}, kSteel);
    fillPoly(img, {{1, 0.5f}, {7, 3}, {1, 3}}, hex(0xe8e8f0));
    fillPoly(img, {{1, 4}, {7, 4}, {1, 6.5f}}, hex(0xc03030));
    outline(img, kInk);
    return img;
}

Image swordBeamCell(int i) {
    Image img(32, 8);
    Rgba c = i % 2 ? hex(0x80f0ff) : hex(0xb8fff8);
    for (int x = 4; x < 31; ++x) {
        // Runs from 0 at the tail (x = 4) to 1 at the tip (x = 30) and drives both the beam's
        // thickness and its fade from alpha 120 to solid.
        float t = (x - 4) / 26.0f;
        // The offset 0.15 and factor 0.9 keep the sine above zero at both ends. The half height
        // there is about 0.54 and 0.59, just enough for the two middle rows, whose centres lie 0.5
        // from the axis; near the middle it reaches 3.6 and fills all eight rows.
        float half = 3.6f * std::sin(t * kPi * 0.9f + 0.15f);
        for (int y = 0; y < 8; ++y)
            if (std::fabs(y + 0.5f - 4) <= half) img.set(x, y, mix(withAlpha(c, 120), c, t));
    }
    // The white core shortens from the left while its right end stays at x = 28: 14 pixels wide in
    // cell 0, 8 in cell 3.
    fillRect(img, 14 + i * 2, 3, 14 - i * 2, 2, rgb(255, 255, 255));
    return img;
}

// Sword swing, pointing right: the blade sweeps from high to low in front of the hero, leaving a
// bright crescent. The hand sits near the cell's left edge, where the hero stands.
Image swordCell(int i) {
    Image img(96, 77);
    // Pivot of the swing and radii of its ellipse. The ellipse reaches x = 90 and rows 2 to 74, so
    // the arc fits the 96 x 77 cell; change the radii and the cell size together.
    const float px = 14, py = 38, rx = 76, ry = 36;
    const float a0 = -1.45f, a1 = 1.45f, trail = 1.5f;
    // Ten cells cover the sweep: cell 0 is at -1.45 and cell 9 at +1.45 radians. Since y grows
    // downwards, negative angles point up.
    float a = a0 + (a1 - a0) * i / 9.0f;
    for (int y = 0; y < 77; ++y)
        for (int x = 0; x < 96; ++x) {
            // Dividing by the radii turns the ellipse into a unit circle, so r and ang are
            // measured in that squashed space. The blade tip below uses the same angle scaled by
            // rx and ry, which keeps it on the leading edge of the trail.
            float dx = (x + 0.5f - px) / rx, dy = (y + 0.5f - py) / ry;
            float r = std::sqrt(dx * dx + dy * dy);
            float ang = std::atan2(dy, dx);
            // Keeps a ring sector behind the blade: nothing ahead of a, at most 1.5 radians of
            // trail, and nothing more than 0.1 before the starting angle. Cell 0 therefore shows
            // only a thin sliver.
            if (r < 0.42f || r > 1.0f || ang > a || ang < std::max(a0 - 0.1f, a - trail)) continue;
            float t = 1 - (a - ang) / trail;
            float edge = (r - 0.42f) / 0.58f;
            // Opacity falls from the blade back to the trail's end and from the outer rim inwards.
            // Right at the blade it is 235 at the rim and about 58 at the inner edge; values of 24
            // or less are dropped.
            int alpha = int(235 * t * (0.25f + 0.75f * edge));
            Rgba c = edge > 0.86f ? rgb(255, 255, 255) : mix(hex(0x50b0ff), hex(0xe0fbff), edge);
            if (alpha > 24) img.blend(x, y, withAlpha(c, alpha));
        }
    // The blade gets its own image so that the outline follows the sword alone and not the
    // translucent trail.
    Image blade(96, 77);
    float c = std::cos(a), s = std::sin(a);
    float tipX = px + rx * 0.97f * c, tipY = py + ry * 0.97f * s;
    // The scaled tip gives a direction in real pixels, which differs from a wherever the ellipse
    // is stretched. (ux, uy) is that direction at length one, and (-uy, ux) is its perpendicular,
    // used for the guard.
    float len = std::sqrt((tipX - px) * (tipX - px) + (tipY - py) * (tipY - py));
    float ux = (tipX - px) / len, uy = (tipY - py) / len;
    thickLine(blade, px - ux * 6, py - uy * 6, px, py, 1.8f, kWood);
    thickLine(blade, px - uy * 5, py + ux * 5, px + uy * 5, py - ux * 5, 1.5f, kGold);
    thickLine(blade, px + ux * 2, py + uy * 2, tipX, tipY, 2.2f, kSteel);
    thickLine(blade, px + ux * 3, py + uy * 3, tipX - ux * 2, tipY - uy * 2, 0.6f,
              rgb(255, 255, 255));
    outline(blade, kInk);
    blit(img, blade, 0, 0);
    return img;
}

// Bomb: its fuse burns down over ten cells and the shell flashes red at the end.
Image bombCell(int i) {
    Image img(32, 32);
    // Remaining fuse, from 9 in cell 0 to 1.8 in cell 9. The burning end moves from about (22.4,
    // 1.6) down to (18.1, 5.9), near the cap.
    float fuse = 9 - i * 0.8f;
    Image b(32, 32);
    // Among the ten cells only cell 8 meets both conditions and turns red; cell 9 is dark again.
    fillCircle(b, 15, 19, 10, i >= 8 && i % 2 == 0 ? hex(0xb03030) : hex(0x303848));
    fillRect(b, 14, 7, 5, 4, hex(0x808890));
    bevel(b, 0.4f, 0.3f, 2);
    fillCircle(b, 11, 15, 2.5f, rgb(255, 255, 255, 140));
    outline(b, kInk);
    blit(img, b, 0, 0);
    float ex = 17 + fuse * 0.6f, ey = 7 - fuse * 0.6f;
    thickLine(img, 17, 7, ex, ey, 0.7f, hex(0xc0a070));
    int flick = i % 3;
    glow(img, ex, ey, 5.0f + flick, rgb(255, 200, 60, 200));
    fillCircle(img, ex, ey, 1.6f, rgb(255, 255, 220));
    img.set(int(ex) + 2 + flick, int(ey) - 2, hex(0xffe080));
    img.set(int(ex) - 2, int(ey) - 1 - flick, hex(0xff9030));
    return img;
}

// Reflector field: a hexagon-patterned ring that snaps open, holds, then fades.
Image reflectorCell(int i) {
    Image img(175, 175);
    float cx = 87.5f, cy = 91.5f;
    // Cells 0 to 3 open the ring to radii 40.5, 51, 61.5 and 72. Full strength lasts through cell
    // 5, then fade drops by 0.2 per cell to 0.2 in cell 9.
    float open = std::min(1.0f, (i + 1) / 4.0f);
    float fade = i < 6 ? 1.0f : 1.0f - (i - 5) / 5.0f;
    float r = 30 + 42 * open;
    for (int y = 0; y < 175; ++y)
        for (int x = 0; x < 175; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 1) continue;
            float rim = std::fabs(d - r);
            int a = 0;
            Rgba c = hex(0x80e0ff);
            if (rim < 2.5f) {
                a = 250;
                c = rim < 1 ? rgb(255, 255, 255) : hex(0xa0f0ff);
            } else {
                // Honeycomb cells inside, brighter toward the rim.
                float hx = dx / 9.0f, hy = dy / 9.0f + (int(std::floor(dx / 9.0f)) & 1) * 0.5f;
                // Cells are 9 pixels wide, with every other column shifted by half a cell. Using
                // floor and not a plain cast keeps the fractions between 0 and 1 left of and above
                // the centre, where dx and dy are negative.
                float fx = hx - std::floor(hx), fy = hy - std::floor(hy);
                bool lineCell = fx < 0.14f || fy < 0.14f;
                a = int((lineCell ? 150 : 40) * (0.3f + 0.7f * d / r));
                if (lineCell) c = hex(0x60c8ff);
            }
            a = int(a * fade);
            // Very faint pixels are skipped. In cell 9 this removes the plain fill, whose alpha is
            // at most 40 before fading, so only the rim and pattern lines can remain.
            if (a > 8) img.blend(x, y, withAlpha(c, a));
        }
    return img;
}

// Hidden weapon: a spinning golden star wrapped in a tall violet flame.
Image himituCell(int i) {
    Image img(64, 96);
    float cx = 33.5f, cy = 36.5f;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            float dy = (y + 0.5f - cy), dx = x + 0.5f - cx;
            // Height within the flame, 0 at the star's centre and 1 at either tip. The flame
            // reaches 36 pixels up and 56 down, hence the two divisors.
            float up = dy < 0 ? -dy / 36.0f : dy / 56.0f;
            float width = 18 * (1 - up) + 3 * std::sin(y * 0.35f + i * 0.8f);
            // Near the tips the sine can make width negative; this test then rejects the whole
            // row.
            if (std::fabs(dx) > width || up > 1) continue;
            float n = valueNoise(x * 0.25f, y * 0.18f + i * 0.9f, 77);
            float heat = (1 - std::fabs(dx) / width) * (1 - up) + n * 0.35f;
            if (heat < 0.25f) continue;
            Rgba c = heat > 0.8f ? hex(0xffe8ff) : heat > 0.55f ? hex(0xd070ff) : hex(0x7028c0);
            img.blend(x, y, withAlpha(c, heat > 0.4f ? 230 : 140));
        }
    Image star(64, 96);
    float rot = i * kPi / 16;  // the star repeats every quarter turn, so 16 cells loop
    std::vector<std::pair<float, float>> pts;
    // Eight corners alternate between radius 15 and 6, which makes a four-pointed star. That is
    // why cell 8, a quarter turn on, shows it as cell 0 does.
    for (int k = 0; k < 8; ++k) {
        float a = rot + k * kPi / 4;
        float r = k % 2 ? 6.0f : 15.0f;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    fillPoly(star, pts, kGold);
    bevel(star, 0.4f, 0.35f);
    fillCircle(star, cx, cy, 3.5f, hex(0xff4080));
    outline(star, kInk);
    blit(img, star, 0, 0);
    return img;
}

// ---- Hearts.
void heartShape(Image& img, float cx, float cy, float s, Rgba c) {
    // Two overlapping circles form the lobes and a triangle the point. At s = 1 the shape spans 12
    // pixels to each side of cx and runs from 9.5 above cy to 12 below it.
    fillCircle(img, cx - 5.5f * s, cy - 3 * s, 6.5f * s, c);
    fillCircle(img, cx + 5.5f * s, cy - 3 * s, 6.5f * s, c);
    fillPoly(img,
             {{cx - 11.8f * s, cy - 1.5f * s}, {cx + 11.8f * s, cy - 1.5f * s}, {cx, cy + 12 * s}},
             c);
}

Image heartPicture(Rgba body, Rgba shine, float s, float cy) {
    Image img(32, 32);
    Image h(32, 32);
    heartShape(h, 16, cy, s, body);
    bevel(h, 0.35f, 0.35f, 2);
    fillCircle(h, 16 - 6.5f * s, cy - 5 * s, 2.2f * s, shine);
    h.set(int(16 + 7 * s), int(cy - 5 * s), lighten(body, 0.4f));
    outline(h, kInk);
    blit(img, h, 0, 0);
    return img;
}

Image heartHud() { return heartPicture(hex(0xe82848), hex(0xffc0c8), 1.0f, 15); }
Image heartExtra() { return heartPicture(hex(0xf0b020), hex(0xfff4c0), 1.0f, 15); }

// A HUD heart split along a jagged crack: cells 0 and 1 are the red heart's left and right
// halves, cells 2 and 3 the gold one's. Each half stays where it lay in the whole heart.
Image brokenHeartCell(int i) {
    Image whole = i < 2 ? heartHud() : heartExtra();
    const bool left = i % 2 == 0;
    Image half(32, 32);
    for (int y = 0; y < 32; ++y) {
        // The crack jumps every three rows between x = 15 and x = 18, giving teeth three pixels
        // wide.
        const int crack = 16 + ((y / 3) % 2 ? 2 : -1);
        for (int x = 0; x < 32; ++x)
            if ((x < crack) == left && whole.get(x, y).a >= 128) half.set(x, y, whole.get(x, y));
    }
    // Outlining after the cut puts ink along the jagged edge as well.
    outline(half, kInk);
    return half;
}
Image brokenHeartSheet() { return sheet(32, 32, 4, 4, brokenHeartCell); }

// A round white light with a smooth edge, tinted and faded by the game as it draws it.
Image glowPicture() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            // Falls from about 1 at the centre to 0 at radius 32. Squaring it for the alpha
            // softens the rim: halfway out, 0.5 gives an alpha of 63. The corners go negative and
            // stay clear.
            float t = 1.0f - std::sqrt(dx * dx + dy * dy) / 32.0f;
            if (t <= 0) continue;
            img.set(x, y, rgb(255, 255, 255, int(255 * t * t)));
        }
    return img;
}

Image heartItemCell(int i) {
    Image img(32, 32);
    // Together with the factor 0.95 below, cell 1 is drawn at scale 1.06, cell 2 at about 1.0 and
    // the rest at 0.90. The bob goes into both the halo and the heart so that they move together.
    float beat = (i == 1) ? 1.12f : (i == 2) ? 1.05f : 0.95f;
    int bob = (i == 3 || i == 4) ? 1 : 0;
    glow(img, 16, 16 + bob, 15, rgb(255, 150, 170, 110));
    Image h = heartPicture(hex(0xe82848), hex(0xffc0c8), beat * 0.95f, 16.0f + bob);
    blit(img, h, 0, 0);
    if (i == 5) {
        img.set(24, 6, rgb(255, 255, 255));
        img.set(23, 5, rgb(255, 255, 220));
        img.set(25, 5, rgb(255, 255, 220));
        img.set(24, 4, rgb(255, 255, 220));
        img.set(24, 7, rgb(255, 255, 220));
    }
    return img;
}
Image heartItemSheet() { return sheet(32, 32, 6, 6, heartItemCell); }

// ---- HUD parts.
Image star() {
    Image img(18, 18);
    std::vector<std::pair<float, float>> pts;
    for (int k = 0; k < 10; ++k) {
        // Starting at -pi/2 puts the first point straight up, because y grows downwards. Ten
        // corners with alternating radii give five points.
        float a = -kPi / 2 + k * kPi / 5;
        float r = k % 2 ? 3.6f : 8.2f;
        pts.push_back({9 + std::cos(a) * r, 9.5f + std::sin(a) * r});
    }
    fillPoly(img, pts, kGold);
    bevel(img, 0.45f, 0.3f);
    outline(img, kInk);
    return img;
}

Image weaponWindow() {
    Image img(58, 58);
    // The frame is built from nested rectangles, each painted over the last: ink, a gold band four
    // pixels wide, ink again, then the panel. The outermost pixel on every side stays clear.
    fillRect(img, 1, 1, 56, 56, kInk);
    fillRect(img, 2, 2, 54, 54, hex(0xb08a40));
    fillRect(img, 2, 2, 54, 1, hex(0xf0d890));
    fillRect(img, 2, 2, 1, 54, hex(0xf0d890));
    fillRect(img, 2, 55, 54, 1, hex(0x6a4a18));
    fillRect(img, 55, 2, 1, 54, hex(0x6a4a18));
    fillRect(img, 6, 6, 46, 46, kInk);
    for (int y = 7; y < 51; ++y)
        for (int x = 7; x < 51; ++x)
            img.set(x, y, mix(rgb(30, 34, 64, 200), rgb(14, 16, 34, 200), (y - 7) / 44.0f));
    for (int c = 0; c < 4; ++c) {
        // The low bit of c picks left or right and the high bit top or bottom, so c = 1 is the top
        // right stud at (52, 3).
        int x = c % 2 ? 52 : 3, y = c / 2 ? 52 : 3;
        fillRect(img, x, y, 3, 3, hex(0xfff0b0));
        img.set(x + 2, y + 2, hex(0x6a4a18));
    }
    return img;
}

Image gaugeFill(bool full) {
    Image img(150, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 150; ++x) {
            float t = y / 14.0f;
            Rgba top = full ? hex(0xffe070) : hex(0x80f070),
                 bot = full ? hex(0xe07010) : hex(0x209050);
            // The floor turns a smooth ramp into flat bands: rows 0 to 3 keep the top colour, rows
            // 4 to 6 are a third of the way to the bottom one.
            Rgba c = mix(top, bot, std::floor(t * 4) / 3);
            if (y == 2) c = lighten(c, 0.5f);
            // Slanted highlights on the full gauge: 6 pixels wide, repeating every 24, and shifted
            // 2 pixels left with each row.
            if (full && ((x + y * 2) / 6) % 4 == 0) c = lighten(c, 0.25f);
            img.set(x, y, c);
        }
    return img;
}
Image gauge() { return gaugeFill(false); }
Image gaugeFull() { return gaugeFill(true); }

Image gaugeFrame() {
    Image img(160, 25);
    // Two overlapping rectangles leave out just the four corner pixels, which rounds the frame
    // slightly.
    fillRect(img, 0, 1, 160, 23, kInk);
    fillRect(img, 1, 0, 158, 25, kInk);
    fillRect(img, 1, 1, 158, 23, hex(0x8a8fa8));
    fillRect(img, 1, 1, 158, 1, hex(0xdde0f0));
    fillRect(img, 1, 23, 158, 1, hex(0x4a4e68));
    fillRect(img, 4, 4, 152, 17, kInk);
    // The opening has the same 150 x 15 size as gaugeFill's picture, so a fill placed at (5, 5)
    // fits it exactly. Change both together.
    fillRect(img, 5, 5, 150, 15, kClear);
    // Quarter marks at x = 42, 79 and 116. They hang into the opening, so they must be drawn after
    // it.
    for (int k = 1; k < 4; ++k) fillRect(img, 5 + k * 37, 5, 1, 3, hex(0xdde0f0));
    return img;
}

// Menu cursor: a white-gloved hand pointing right.
Image hand() {
    Image img(48, 48);
    Rgba glove = hex(0xf8f4ec), cuff = hex(0xd84040);
    Image h(48, 48);
    fillRect(h, 4, 17, 10, 16, cuff);
    fillEllipse(h, 22, 26, 10, 9, glove);
    thickLine(h, 22, 20, 42, 20, 3.2f, glove);
    for (int k = 0; k < 3; ++k) thickLine(h, 20, 26 + k * 4, 30, 26 + k * 4, 2.2f, glove);
    thickLine(h, 16, 19, 22, 15, 2.4f, glove);
    bevel(h, 0.2f, 0.3f, 2);
    // The creases lie midway between the fingers at rows 26, 30 and 34, and are drawn after the
    // bevel so that it does not shade them.
    for (int k = 0; k < 2; ++k) line(h, 22, 28 + k * 4, 30, 28 + k * 4, hex(0xb8b0a8));
    fillRect(h, 4, 17, 10, 2, lighten(cuff, 0.4f));
    outline(h, kInk);
    blit(img, h, 0, 0);
    return img;
}

Image knifeIcon() { return itemIcon<Knife>(); }
Image swordBeam() { return sheet(32, 8, 1, 4, swordBeamCell); }
Image swordSheet() { return sheet(96, 77, 5, 10, swordCell); }
Image bombSheet() { return sheet(32, 32, 5, 10, bombCell); }
Image reflectorSheet() { return sheet(175, 175, 5, 10, reflectorCell); }
Image himituSheet() { return sheet(64, 96, 8, 16, himituCell); }

}  // namespace

// Pairs each picture id with the function that draws it and appends the pairs to out, leaving
// earlier entries alone. No drawing function is called here.
void addWeaponPictures(std::vector<Picture>& out) {
    out.push_back({PIC_KNIFE, knife});
    out.push_back({PIC_LANCE, lance});
    out.push_back({PIC_SWORD, swordSheet});
    out.push_back({PIC_SWORD_BEAM, swordBeam});
    out.push_back({PIC_BOMB02, bombSheet});
    out.push_back({PIC_REFLECTOR03, reflectorSheet});
    out.push_back({PIC_ARROW02, arrow});
    out.push_back({PIC_HIMITU, himituSheet});
    out.push_back({PIC_KNIFE_ANIME, itemSheet<Knife>});
    out.push_back({PIC_LANCE_ANIME, itemSheet<Lance>});
    out.push_back({PIC_SWORD_ANIME02, itemSheet<Sword>});
    out.push_back({PIC_BOMB_ANIME, itemSheet<Bomb>});
    out.push_back({PIC_REFLECTOR_ANIME, itemSheet<Reflector>});
    out.push_back({PIC_BOW_ANIME, itemSheet<Bow>});
    out.push_back({PIC_KNIFE_ITEM, knifeIcon});
    out.push_back({PIC_LANCE_ITEM, itemIcon<Lance>});
    out.push_back({PIC_SWORD_ITEM02, itemIcon<Sword>});
    out.push_back({PIC_BOMB_ITEM, itemIcon<Bomb>});
    out.push_back({PIC_REFLECTOR_ITEM, itemIcon<Reflector>});
    out.push_back({PIC_BOW_ITEM, itemIcon<Bow>});
    out.push_back({PIC_HEART00_02, heartItemSheet});
    out.push_back({PIC_HEART00, heartHud});
    out.push_back({PIC_HEART02, heartExtra});
    out.push_back({PIC_HEART_BROKEN, brokenHeartSheet});
    out.push_back({PIC_GLOW, glowPicture});
    out.push_back({PIC_STAR, star});
    out.push_back({PIC_TOVAK_WINDOW3, weaponWindow});
    out.push_back({PIC_PRO_GAUGE, gauge});
    out.push_back({PIC_PRO_GAUGE_FULL, gaugeFull});
    out.push_back({PIC_PRO_GAUGE_OUT, gaugeFrame});
    out.push_back({PIC_HAND02, hand});
}
