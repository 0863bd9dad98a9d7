// The tileset (32 x 14 cells of 32 pixels, tile code k in cell k - 1) and the pass-through block.
#include <cmath>
#include <string>

#include "catalog.h"
#include "kit.h"
#include "text.h"
#include "world/tile_codes.h"

namespace {

// The grid sets the 1024 x 448 picture size that addTilePictures repeats as plain numbers, so a
// change here has to be made there too. It also fixes the highest code drawn into the sheet, 32 *
// 14 = 448.
const int kCols = 32, kRows = 14;

// Speckled fill: base colour broken up by two darker and one lighter noise tone.
void speckle(Image& t, int x0, int y0, int w, int h, Rgba base, int seed, float amount = 1.0f) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // The first term changes slowly, about one noise cell per 3 pixels, and gives patches;
            // the second differs for each pixel and gives grain. Both depend only on position and
            // seed, so a rebuild repeats the same picture.
            float n = valueNoise(x * 0.35f, y * 0.35f, seed) * 0.6f + hashUnit(x, y, seed) * 0.4f;
            Rgba c = base;
            // The amount moves both cut-offs outward or inward together. At 1.0 values under 0.28
            // darken and values over 0.8 lighten; at 0.3 the limits are 0.084 and 0.94, which
            // leaves nearly the whole area in the base colour.
            if (n < 0.28f * amount)
                c = darken(base, 0.22f);
            else if (n > 1 - 0.2f * amount)
                c = lighten(base, 0.15f);
            t.set(x, y, c);
        }
}

// One bevelled slab: light top and left edges, dark bottom and right, dark seam around.
void slab(Image& t, int x, int y, int w, int h, Rgba base, int seed, float rough = 1.0f) {
    // The speckle covers the full rectangle, so it has to come before the edges. Later strips win
    // at the corners: the right column, drawn after the top row and bottom row, makes both
    // right-hand corners dark.
    speckle(t, x, y, w, h, base, seed, rough);
    fillRect(t, x, y, w, 1, lighten(base, 0.45f));
    fillRect(t, x, y, 1, h, lighten(base, 0.3f));
    fillRect(t, x + 1, y + 1, w - 2, 1, lighten(base, 0.18f));
    fillRect(t, x, y + h - 1, w, 1, darken(base, 0.55f));
    fillRect(t, x + w - 1, y, 1, h, darken(base, 0.45f));
    fillRect(t, x + 1, y + h - 2, w - 2, 1, darken(base, 0.25f));
}

Image commonBlock() {
    Image t(32, 32);
    Rgba base = hex(0x7c8496);
    slab(t, 0, 0, 32, 32, base, 265);
    // Two chips and a hairline crack give it weight without breaking the grid.
    t.set(6, 22, darken(base, 0.5f));
    t.set(7, 23, darken(base, 0.4f));
    line(t, 20, 5, 23, 9, darken(base, 0.35f));
    line(t, 23, 9, 22, 12, darken(base, 0.35f));
    fillRect(t, 3, 3, 2, 2, lighten(base, 0.35f));
    return t;
}

// Each brick is one pixel smaller than its cell, and the mortar filled in first shows through as
// the joint on its right and bottom. Brick sizes should divide 32, or the last row or column will
// not end at the tile edge.
Image bricks(Rgba base, Rgba mortar, int seed, int bw = 16, int bh = 8) {
    Image t(32, 32);
    fillRect(t, 0, 0, 32, 32, mortar);
    for (int r = 0; r < 32 / bh; ++r) {
        // Odd rows move half a brick to the right: 8 pixels for the default width, 16 for a width
        // of 32.
        int off = (r % 2) * bw / 2;
        // One extra brick on each side fills the gaps left by the shift. With width 16, an odd row
        // puts bricks at -8, 8, 24 and 40; the first supplies the half brick at the left edge, and
        // blit has to cut off what falls outside.
        for (int c = -1; c <= 32 / bw; ++c) {
            int x = c * bw + off;
            Rgba b = mix(base, darken(base, 0.3f), hashUnit(c, r, seed) * 0.5f);
            Image one(bw - 1, bh - 1);
            // Drawing into a separate image keeps the bevel whole even where the brick is cut by
            // the tile edge. The seed step of 7 per row exceeds the 6 values c takes for 8-pixel
            // bricks, so no two bricks in a tile share a seed.
            slab(one, 0, 0, bw - 1, bh - 1, b, seed + r * 7 + c, 0.6f);
            blit(t, one, x, r * bh);
        }
    }
    return t;
}

Image goldBlock() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0xe0a838), 66, 0.4f);
    strokeRect(t, 5, 5, 22, 22, hex(0xa06a18));
    fillRect(t, 6, 6, 20, 1, hex(0xfff0b0));
    // Two overlapping bars, 4 x 8 and 8 x 4, form a plus centred on the tile.
    fillRect(t, 14, 12, 4, 8, hex(0xfff0b0));
    fillRect(t, 12, 14, 8, 4, hex(0xfff0b0));
    return t;
}

// A removable wall: a plate marked with a glowing seal and a cracked, dashed rim.
Image sealWall(Rgba tint, int seed, int glyph) {
    // Inside this function tint is the colour parameter and hides the tint() function that marker
    // calls.
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, mix(hex(0x5a5468), tint, 0.2f), seed, 0.7f);
    // Dashes are two pixels on and two off. The period of 4 divides 32, so the dashes run on
    // evenly across walls placed side by side.
    for (int i = 0; i < 32; i += 4) {
        t.set(i, 2, tint);
        t.set(i + 1, 2, tint);
        t.set(i, 29, darken(tint, 0.3f));
        t.set(i + 1, 29, darken(tint, 0.3f));
    }
    Rgba glow1 = lighten(tint, 0.5f);
    // The halo goes down before the glyph so that the bright shape stays sharp on top of it.
    glow(t, 16, 16, 11, withAlpha(tint, 150));
    switch (glyph) {
        case 0:  // ring
            fillRing(t, 16, 16, 5, 7, glow1);
            break;
        case 1:  // diamond
            fillPoly(t, {{16, 8}, {24, 16}, {16, 24}, {8, 16}}, glow1);
            // Filling a smaller diamond with the plain tint leaves only a bright outline of the
            // larger one; the triangle is made the same way.
            fillPoly(t, {{16, 11}, {21, 16}, {16, 21}, {11, 16}}, tint);
            break;
        case 2:  // cross
            fillRect(t, 14, 8, 4, 16, glow1);
            fillRect(t, 8, 14, 16, 4, glow1);
            break;
        default:  // triangle
            fillPoly(t, {{16, 8}, {24, 23}, {8, 23}}, glow1);
            fillPoly(t, {{16, 13}, {20, 21}, {12, 21}}, tint);
            break;
    }
    // Cracks through the seal say this wall can go.
    line(t, 3, 5, 9, 11, darken(tint, 0.6f));
    line(t, 9, 11, 7, 15, darken(tint, 0.6f));
    line(t, 27, 26, 22, 21, darken(tint, 0.6f));
    return t;
}

Image steelPanel(Rgba base, int seed, bool rivets) {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, base, seed, 0.35f);
    if (rivets)
        for (int c = 0; c < 4; ++c) {
            // The remainder picks the column and the quotient the row, so c = 2 gives the lower
            // left rivet at (3, 27). Rivets are 2 pixels wide, so 3 and 27 leave equal margins of
            // 3.
            int x = c % 2 ? 27 : 3, y = c / 2 ? 27 : 3;
            fillRect(t, x, y, 2, 2, lighten(base, 0.5f));
            t.set(x + 1, y + 1, darken(base, 0.5f));
        }
    return t;
}

Image hazard() {
    Image t(32, 32);
    // Hot grate base with warning stripes.
    for (int y = 12; y < 32; ++y)
        for (int x = 0; x < 32; ++x) t.set(x, y, ((x + y) / 5) % 2 ? hex(0x2a2030) : hex(0xf0c020));
    fillRect(t, 0, 12, 32, 2, hex(0xff5020));
    glow(t, 16, 12, 16, rgb(255, 80, 30, 120));
    // A row of steel spikes.
    for (int k = 0; k < 4; ++k) {
        // Each spike is 7 pixels wide in an 8-pixel slot; for k = 1 it runs from 8.5 to 15.5 with
        // its tip at x = 12. The second polygon repaints the right half darker to give it a shaded
        // side.
        Image s(32, 32);
        fillPoly(s, {{k * 8.0f + 0.5f, 12}, {k * 8.0f + 4, 1}, {k * 8.0f + 7.5f, 12}},
                 hex(0xd8dce8));
        fillPoly(s, {{k * 8.0f + 4, 1}, {k * 8.0f + 7.5f, 12}, {k * 8.0f + 4.5f, 12}},
                 hex(0x8088a0));
        blit(t, s, 0, 0);
        t.set(k * 8 + 4, 1, hex(0xff4030));
        t.set(k * 8 + 4, 2, hex(0xff8050));
    }
    return t;
}

// A floating slab: its flat top is the tile's top edge, where the hero's feet rest.
Image steppingStone() {
    Image t(32, 32);
    // The stone is built alone in its own image so that bevel and outline work on its silhouette.
    // The shape starts at pixel 1, which leaves room for the outline at the top and sides.
    Image s(32, 32);
    fillRect(s, 1, 1, 30, 8, hex(0x8a90a8));
    fillPoly(s, {{1, 9}, {31, 9}, {22, 27}, {10, 27}}, hex(0x6a7088));
    bevel(s, 0.35f, 0.35f, 2);
    outline(s, kInk);
    blit(t, s, 0, 0);
    // These two strips follow the blit because the finished stone would otherwise cover them.
    fillRect(t, 2, 1, 28, 1, hex(0xd0d6e8));
    fillRect(t, 1, 9, 30, 1, darken(hex(0x6a7088), 0.3f));
    // A glowing rune: the stone is held up by magic and will drop away.
    fillPoly(t, {{16, 11}, {20, 16}, {16, 21}, {12, 16}}, hex(0x60f0ff));
    fillRect(t, 15, 15, 2, 2, rgb(255, 255, 255));
    for (int k = 0; k < 3; ++k) t.set(10 + k * 6, 29 + k % 2, hex(0x60f0ff));
    return t;
}

Image tower() {
    Image t = bricks(hex(0x6a5a7a), hex(0x2a2030), 226, 8, 8);
    fillRect(t, 12, 8, 8, 14, hex(0x1a1424));
    fillEllipse(t, 16, 9, 4, 3, hex(0x1a1424));
    fillRect(t, 13, 12, 6, 8, hex(0xffc060));
    // The dark bar splits the lit 6-pixel window into two panes, each 2 pixels wide.
    fillRect(t, 15, 12, 2, 8, hex(0x1a1424));
    return t;
}

Image girder() {
    Image t(32, 32);
    Rgba iron = hex(0x8a5040);
    fillRect(t, 0, 0, 32, 32, hex(0x3a2a34));
    // The crossed braces come first so that the top and bottom flanges, 4 pixels high each, cover
    // their ends.
    thickLine(t, 3, 3, 28, 28, 2.0f, iron);
    thickLine(t, 28, 3, 3, 28, 2.0f, iron);
    fillRect(t, 0, 0, 32, 4, iron);
    fillRect(t, 0, 28, 32, 4, iron);
    fillRect(t, 0, 0, 32, 1, lighten(iron, 0.4f));
    fillRect(t, 0, 28, 32, 1, lighten(iron, 0.3f));
    fillRect(t, 0, 31, 32, 1, darken(iron, 0.5f));
    for (int k = 0; k < 4; ++k) t.set(4 + k * 8, 2, hex(0xe0c0a0));
    return t;
}

Image crystal() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0x4a88c0), 259, 0.3f);
    fillPoly(t, {{16, 4}, {26, 14}, {16, 28}, {6, 14}}, hex(0x90e0ff));
    // Only the left half is repainted, in a paler tone, so the gem appears lit from the left.
    fillPoly(t, {{16, 4}, {16, 28}, {6, 14}}, hex(0xc8f4ff));
    line(t, 6, 14, 26, 14, hex(0x4a88c0));
    t.set(11, 9, rgb(255, 255, 255));
    return t;
}

Image stairs() {
    Image t(32, 32);
    // Each half is a full slab with its own light top and dark bottom edge, and that contrast at y
    // = 16 is what reads as a step.
    slab(t, 0, 0, 32, 16, hex(0xc8b48a), 129, 0.6f);
    slab(t, 0, 16, 32, 16, hex(0xb8a47a), 130, 0.6f);
    return t;
}

Image machine(Rgba lamp) {
    Image t = steelPanel(hex(0x4a5468), 205, true);
    // The smaller rectangle on the next line leaves a one-pixel ink frame around the lamp's
    // recess.
    fillRect(t, 8, 8, 16, 16, kInk);
    fillRect(t, 9, 9, 14, 14, hex(0x202838));
    glow(t, 16, 16, 8, withAlpha(lamp, 200));
    fillCircle(t, 16, 16, 3, lighten(lamp, 0.5f));
    return t;
}

Image warning() {
    Image t(32, 32);
    // Adding 64 keeps x - y positive. Integer division rounds toward zero, so without it the
    // differences -5 to 5 would all give 0 and make one stripe 11 pixels wide instead of 6.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t.set(x, y, ((x - y + 64) / 6) % 2 ? hex(0x34302c) : hex(0xd8a828));
    strokeRect(t, 0, 0, 32, 32, kInk);
    fillRect(t, 1, 1, 30, 1, hex(0xf8e0a0));
    return t;
}

// Markers never show in play; in the map viewer they read as labelled debug squares.
Image marker(int code, const char* label, Rgba c) {
    Image t(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t.set(x, y, ((x + y) / 4) % 2 ? withAlpha(c, 200) : rgb(20, 20, 28, 200));
    strokeRect(t, 0, 0, 32, 32, c);
    fillRect(t, 1, 9, 30, 14, rgb(0, 0, 0, 230));
    Image txt = textMask(label, Face::CondBold, 9, true);
    tint(txt, rgb(255, 255, 255), 1.0f);
    // Half the text's own size is subtracted to centre it on the dark band; a label wider than 32
    // pixels would stick out evenly on both sides.
    blit(t, txt, 16 - txt.w / 2, 16 - txt.h / 2);
    Image num = textMask(std::to_string(code), Face::CondBold, 7, true);
    tint(num, c, 1.0f);
    blit(t, num, 2, 25);
    return t;
}

// ---- The floating isles: the hanging triangle reads as a rock island torn from the ground, its
// strokes as roots hanging from it, its scattered tiles as small floating rocks.

// Packed earth and stone in layers, tiling seamlessly: the island's body.
Image islandFill() {
    Image t(32, 32);
    const Rgba dirt = hex(0x7a5436), stone = hex(0x8c8274);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float n = fbm(x / 8.0f, y / 8.0f, 102, 3, 4);
            // Strata: bands of stone through the earth, wavering with the noise.
            const float band = std::sin((y + n * 6.0f) * 0.55f);
            Rgba c = band > 0.55f ? stone : dirt;
            if (n < 0.38f) c = darken(c, 0.28f);
            if (n > 0.66f) c = lighten(c, 0.14f);
            t.set(x, y, c);
        }
    // Pebbles and a root thread running through.
    for (int k = 0; k < 4; ++k) {
        const int x = 3 + int(hashUnit(k, 5, 102) * 24), y = 3 + int(hashUnit(k, 6, 102) * 24);
        fillEllipse(t, x, y, 2.2f, 1.5f, hex(0xa89c8a));
        t.set(x - 1, y - 1, hex(0xd0c4b0));
        t.set(x + 1, y + 1, hex(0x4a3e34));
    }
    thickLine(t, 4, 30, 12, 18, 0.6f, hex(0x4a3020));
    thickLine(t, 12, 18, 11, 9, 0.6f, hex(0x4a3020));
    return t;
}

// The island's crust: dark weathered rock with moss creeping over it and rootlets hanging below.
Image islandEdge() {
    Image t(32, 32);
    const Rgba base = hex(0x5e5a5a);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 32; ++x) {
            const float n = fbm(x / 7.0f, y / 7.0f, 97, 3, 0);
            Rgba c = n < 0.4f ? darken(base, 0.3f) : n > 0.62f ? lighten(base, 0.22f) : base;
            // Moss on the upper part, thinning downwards.
            if (hashUnit(x, y, 97) + n * 0.6f > 0.75f + y * 0.03f) c = y < 6 ? hex(0x6cb848) : hex(0x3e7a34);
            t.set(x, y, c);
        }
    // A ragged lower lip, then rootlets hanging from it with the background showing between.
    for (int x = 0; x < 32; ++x) {
        const int lip = 24 + int(hashUnit(x / 3, 1, 97) * 3);
        for (int y = 26; y < lip && y < 32; ++y) t.set(x, y, darken(base, 0.35f));
    }
    for (int k = 0; k < 5; ++k) {
        const float x = 3 + k * 6.5f + hashUnit(k, 2, 97) * 3;
        const float len = 3 + hashUnit(k, 3, 97) * 5;
        thickLine(t, x, 25, x + (k % 2 ? 1.5f : -1.0f), 25 + len, 0.55f, hex(0x5a3a22));
    }
    fillRect(t, 0, 0, 32, 1, hex(0x8ad060));
    return t;
}

// A root hanging from the island: a twisted strand along the diagonal with rootlets and a few
// leaves; the rest of the cell is open sky.
Image hangingRoot() {
    Image t(32, 32);
    const Rgba bark = hex(0x6a4428), barkLight = hex(0x9a6a40), barkDark = hex(0x3a2414);
    // The strand runs corner to corner, so diagonal neighbours join into one long root.
    for (int i = -1; i <= 33; ++i) {
        const float x = 32.0f - i, y = (float)i;
        const float sway = std::sin(i * 0.4f) * 1.6f;
        fillCircle(t, x + sway, y, 3.3f, barkDark);
        fillCircle(t, x + sway, y, 2.5f, bark);
        t.set(int(x + sway) - 1, int(y), barkLight);
    }
    // Rootlets and leaves.
    const struct {
        float x, y, dx, dy;
    } twigs[] = {{22, 10, 5, 5}, {12, 20, -5, 4}, {26, 6, -4, 6}, {6, 26, 4, 5}};
    for (const auto& w : twigs) {
        thickLine(t, w.x, w.y, w.x + w.dx, w.y + w.dy, 0.5f, bark);
        fillEllipse(t, w.x + w.dx, w.y + w.dy + 1, 2.0f, 1.3f, hex(0x58b040));
        t.set(int(w.x + w.dx) - 1, int(w.y + w.dy), hex(0x9ae070));
    }
    return t;
}

// A small floating rock: grass on top, a rough stone belly tapering down, roots dangling.
Image floatingRock() {
    Image t(32, 32);
    fillPoly(t, {{1, 8}, {31, 8}, {27, 18}, {20, 25}, {12, 25}, {5, 18}}, hex(0x6e6258));
    for (int y = 8; y < 26; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!t.solid(x, y)) continue;
            const float n = fbm(x / 5.0f, y / 5.0f, 291, 2, 0);
            if (n < 0.4f) t.set(x, y, hex(0x4e443c));
            if (n > 0.64f) t.set(x, y, hex(0x8e8272));
        }
    fillRect(t, 0, 4, 32, 5, hex(0x4e9a38));
    for (int x = 0; x < 32; ++x) {
        t.set(x, 3 - int(hashUnit(x, 0, 291) * 2) + 1, hex(0x8ad060));
        if (x % 3 == 0) t.set(x, 9, hex(0x3a7a2c));
    }
    thickLine(t, 14, 25, 13, 30, 0.5f, hex(0x5a3a22));
    thickLine(t, 19, 25, 21, 29, 0.5f, hex(0x5a3a22));
    outline(t, kInk);
    return t;
}

// The temple's roof: rows of clay tiles with rounded lower edges.
Image templeRoof() {
    Image t(32, 32);
    const Rgba clay = hex(0xb8563a), clayLight = hex(0xe0805a), clayDark = hex(0x6a2a20);
    fillRect(t, 0, 0, 32, 32, clayDark);
    for (int r = 0; r < 4; ++r)
        for (int c = -1; c < 5; ++c) {
            const float x = c * 8 + (r % 2) * 4 + 4, y = r * 8 + 3;
            fillEllipse(t, x, y, 3.6f, 4.6f, clay);
            fillRect(t, int(x) - 2, int(y) - 3, 1, 5, clayLight);
        }
    fillRect(t, 0, 0, 32, 1, clayLight);
    return t;
}

// The temple's walls: pale dressed stone with a fluted pilaster down the middle.
Image templeWall() {
    Image t = bricks(hex(0xd8ccb0), hex(0x8a7c64), 36, 16, 8);
    fillRect(t, 12, 0, 8, 32, hex(0xe8e0cc));
    for (int x = 13; x < 20; x += 2) fillRect(t, x, 0, 1, 32, hex(0xb8ac94));
    fillRect(t, 11, 0, 1, 32, hex(0x8a7c64));
    fillRect(t, 20, 0, 1, 32, hex(0x8a7c64));
    return t;
}

// ---- The keep and the ruins.

// Castle masonry: large dressed blocks in offset courses, each block's face shaded from its own
// noise so the wall reads as stone, not as a grid of plates.
Image keepMasonry(Rgba base, int seed, bool studs) {
    Image t(32, 32);
    const Rgba mortar = darken(base, 0.6f);
    fillRect(t, 0, 0, 32, 32, mortar);
    for (int r = 0; r < 2; ++r)
        for (int c = -1; c < 2; ++c) {
            const int x = c * 16 + (r % 2) * 8, y = r * 16;
            const Rgba b = mix(base, darken(base, 0.25f), hashUnit(c + 3, r, seed));
            Image one(15, 15);
            slab(one, 0, 0, 15, 15, b, seed + r * 5 + c, 0.8f);
            blit(t, one, x, y);
        }
    if (studs)
        for (int k = 0; k < 2; ++k) {
            const int x = 7 + k * 16, y = 7 + k * 16;
            fillCircle(t, x, y, 1.6f, hex(0x2a2a30));
            t.set(x - 1, y - 1, hex(0x9a9aa8));
        }
    return t;
}

// Ruined bricks: courses with chipped and missing corners, moss in the joints, a crack.
Image ruinBricks() {
    Image t = bricks(hex(0x505a70), hex(0x1e2230), 98);
    for (int k = 0; k < 3; ++k) {
        const int x = int(hashUnit(k, 7, 98) * 26), y = int(hashUnit(k, 8, 98) * 4) * 8;
        fillRect(t, x, y, 4, 3, hex(0x1e2230));
        t.set(x + 4, y, hex(0x1e2230));
    }
    for (int x = 0; x < 32; ++x)
        for (int y : {7, 15, 23, 31})
            if (hashUnit(x, y, 98) > 0.6f) t.set(x, y, hashUnit(x, y, 99) > 0.5f ? hex(0x4e8a3a) : hex(0x3a6a2e));
    line(t, 19, 0, 22, 6, hex(0x14161e));
    line(t, 22, 6, 20, 13, hex(0x14161e));
    return t;
}

// Cells no layout uses: a plain, muted block, so a stray code still reads as wall.
Image filler(int code) {
    // The code serves as both hash input and seed, so unused cells differ slightly from each other
    // yet look the same on each build.
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, mix(hex(0x6a6a74), hex(0x7a6a5a), hashUnit(code, 0, 9)), code, 0.6f);
    return t;
}

}  // namespace

Image drawTile(int code) {
    switch (code) {
        case TILE_PYRAMID_STONE:
            return bricks(hex(0xd0a860), hex(0x7a5a30), 3);
        case TILE_DOOR_WALL:
            return sealWall(hex(0xff4040), 6, 0);
        case TILE_FRAME:
            return girder();
        case TILE_ROOF:
            return templeRoof();
        case TILE_BRICK:
            return templeWall();
        case TILE_HIGH_DOOR_WALL:
            return sealWall(hex(0xff9020), 38, 1);
        case TILE_IRON_BOSS:
            return marker(45, "IRON", hex(0xff4040));
        case TILE_WHEEL_BOSS:
            return marker(46, "WHEEL", hex(0xff8020));
        case TILE_HIDDEN_WEAPON_ITEM:
            return marker(47, "SECRET", hex(0xc060ff));
        case TILE_KNIFE_ITEM:
            return marker(48, "KNIFE", hex(0x60e0ff));
        case TILE_FLOATING_PLATFORM:
            return goldBlock();
        case TILE_DIAGONAL_STROKE:
            return hangingRoot();
        case TILE_PEN_FLOOR:
            return sealWall(hex(0x40e060), 70, 2);
        case TILE_EDGE_STONE:
            return islandEdge();
        case TILE_SLAB:
            return ruinBricks();
        case TILE_LINTEL:
            return steelPanel(hex(0x6a5a4a), 99, true);
        case TILE_LEDGE:
            return bricks(hex(0x4a6a5a), hex(0x1a2a24), 101, 8, 8);
        case TILE_FILL_STONE:
            return islandFill();
        case TILE_STAIR:
            return stairs();
        case TILE_STEPPING_STONE:
            return steppingStone();
        case TILE_MOAI:
            return marker(141, "MOAI", hex(0xc0c0c0));
        case TILE_PILLAR:
            return bricks(hex(0x6a6078), hex(0x2a2434), 161);
        case TILE_CROSSBEAM:
            return bricks(hex(0x5a6a78), hex(0x222a34), 162, 8, 16);
        case TILE_GATE_BLOCK:
            return sealWall(hex(0xd060ff), 166, 3);
        case TILE_GAMMA:
            return marker(173, "GAMMA", hex(0x40e080));
        case TILE_MALPHAS:
            return marker(174, "MALPH", hex(0xa050e0));
        case TILE_GRENADE:
            return marker(175, "GREN", hex(0x80a040));
        case TILE_WALL:
            return bricks(hex(0x8a7aa0), hex(0x3a3048), 193);
        case TILE_MAIN_BLOCK:
            return keepMasonry(hex(0x5a6070), 194, false);
        case TILE_KEEP_LEDGE:
            return keepMasonry(hex(0x6e7484), 195, false);
        case TILE_OUTER_WALL:
            return bricks(hex(0x4a5468), hex(0x1a1e2a), 196, 32, 8);
        case TILE_KEEP_ROOF:
            return keepMasonry(hex(0x505866), 197, true);
        case TILE_PYRAMID_FILL:
            return bricks(hex(0xe0c070), hex(0x8a6a30), 198, 8, 8);
        case TILE_LAMP:
            return warning();
        case TILE_FLOOR_STUD:
            return machine(hex(0x40ff80));
        case TILE_TOWER:
            return tower();
        case TILE_HAZARD_FLOOR:
            return hazard();
        case TILE_FLOATING_TILE:
            return crystal();
        case TILE_COMMON_BLOCK:
            return commonBlock();
        case TILE_PASS_THROUGH_BLOCK:
            return marker(266, "PASS", hex(0x8090ff));
        case TILE_CUBE:
            return marker(267, "CUBE", hex(0x6070d0));
        case TILE_FLOATING_CRATE:
            return floatingRock();
        case TILE_HEART_ITEM:
            return marker(425, "HEART", hex(0xff6080));
        default:
            return filler(code);
    }
}

namespace {

Image tileset() {
    Image img(kCols * 32, kRows * 32);
    // Codes start at 1, hence the k - 1. Code 265 becomes 264, which is column 8, row 8, and lands
    // at pixel (256, 256).
    for (int k = 1; k <= kCols * kRows; ++k)
        blit(img, drawTile(k), ((k - 1) % kCols) * 32, ((k - 1) / kCols) * 32);
    return img;
}

Image throughBlock() { return drawTile(TILE_COMMON_BLOCK); }

}  // namespace

void addTilePictures(std::vector<Picture>& out) {
    out.push_back({PIC_ZATU0001, tileset});
    out.push_back({PIC_THROUGH_BLOCK, throughBlock});
}
