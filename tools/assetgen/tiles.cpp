// The tileset (32 x 14 cells of 32 pixels, tile code k in cell k - 1) and the pass-through block.
#include <cmath>
#include <string>

#include "catalog.h"
#include "kit.h"
#include "text.h"

namespace {

const int kCols = 32, kRows = 14;

// Speckled fill: base colour broken up by two darker and one lighter noise tone.
void speckle(Image& t, int x0, int y0, int w, int h, Rgba base, int seed, float amount = 1.0f) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            float n = valueNoise(x * 0.35f, y * 0.35f, seed) * 0.6f + hashUnit(x, y, seed) * 0.4f;
            Rgba c = base;
            if (n < 0.28f * amount)
                c = darken(base, 0.22f);
            else if (n > 1 - 0.2f * amount)
                c = lighten(base, 0.15f);
            t.set(x, y, c);
        }
}

// One bevelled slab: light top and left edges, dark bottom and right, dark seam around.
void slab(Image& t, int x, int y, int w, int h, Rgba base, int seed, float rough = 1.0f) {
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

Image bricks(Rgba base, Rgba mortar, int seed, int bw = 16, int bh = 8) {
    Image t(32, 32);
    fillRect(t, 0, 0, 32, 32, mortar);
    for (int r = 0; r < 32 / bh; ++r) {
        int off = (r % 2) * bw / 2;
        for (int c = -1; c <= 32 / bw; ++c) {
            int x = c * bw + off;
            Rgba b = mix(base, darken(base, 0.3f), hashUnit(c, r, seed) * 0.5f);
            Image one(bw - 1, bh - 1);
            slab(one, 0, 0, bw - 1, bh - 1, b, seed + r * 7 + c, 0.6f);
            blit(t, one, x, r * bh);
        }
    }
    return t;
}

Image grassTop() {
    Image t(32, 32);
    speckle(t, 0, 0, 32, 32, hex(0x8a5a34), 35);
    for (int x = 0; x < 32; ++x) {
        int h = 6 + int(hashUnit(x, 0, 35) * 3) - (x % 4 == 1 ? 2 : 0);
        for (int y = 0; y < h; ++y)
            t.set(x, y, y == 0 ? hex(0xa8e060) : y < 3 ? hex(0x6cc040) : hex(0x3e8a30));
        t.set(x, h, hex(0x2a5a24));
    }
    for (int k = 0; k < 4; ++k) t.set(4 + k * 8, 14 + k % 2 * 8, hex(0xc0a080));
    return t;
}

Image earth() {
    Image t(32, 32);
    speckle(t, 0, 0, 32, 32, hex(0x8a5a34), 36);
    for (int k = 0; k < 5; ++k) {
        int x = int(hashUnit(k, 1, 36) * 28) + 2, y = int(hashUnit(k, 2, 36) * 28) + 2;
        fillRect(t, x, y, 3, 2, hex(0xb09078));
        t.set(x, y + 2, hex(0x5a3820));
    }
    return t;
}

Image goldBlock() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0xe0a838), 66, 0.4f);
    strokeRect(t, 5, 5, 22, 22, hex(0xa06a18));
    fillRect(t, 6, 6, 20, 1, hex(0xfff0b0));
    fillRect(t, 14, 12, 4, 8, hex(0xfff0b0));
    fillRect(t, 12, 14, 8, 4, hex(0xfff0b0));
    return t;
}

Image mossDiagonal() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0x58705a), 69);
    for (int k = -32; k < 32; k += 8)
        for (int i = 0; i < 32; ++i) {
            int x = i, y = i + k;
            if (y >= 1 && y < 31 && x >= 1 && x < 31) {
                t.set(x, y, hex(0x3c8a3c));
                t.set(x + 1, y, hex(0x78c060));
            }
        }
    return t;
}

Image rock(Rgba base, int seed, bool rim) {
    Image t(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float n = fbm(x / 10.0f, y / 10.0f, seed, 3, 0);
            Rgba c = n < 0.42f ? darken(base, 0.3f) : n > 0.6f ? lighten(base, 0.2f) : base;
            t.set(x, y, c);
        }
    // Facets: short dark strokes like chisel marks.
    for (int k = 0; k < 6; ++k) {
        int x = int(hashUnit(k, 3, seed) * 26) + 2, y = int(hashUnit(k, 4, seed) * 26) + 2;
        line(t, x, y, x + 4, y + 2, darken(base, 0.45f));
        line(t, x, y - 1, x + 4, y + 1, lighten(base, 0.25f));
    }
    if (rim) {
        strokeRect(t, 0, 0, 32, 32, darken(base, 0.55f));
        fillRect(t, 1, 1, 30, 1, lighten(base, 0.35f));
    }
    return t;
}

// A removable wall: a plate marked with a glowing seal and a cracked, dashed rim.
Image sealWall(Rgba tint, int seed, int glyph) {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, mix(hex(0x5a5468), tint, 0.2f), seed, 0.7f);
    for (int i = 0; i < 32; i += 4) {
        t.set(i, 2, tint);
        t.set(i + 1, 2, tint);
        t.set(i, 29, darken(tint, 0.3f));
        t.set(i + 1, 29, darken(tint, 0.3f));
    }
    Rgba glow1 = lighten(tint, 0.5f);
    glow(t, 16, 16, 11, withAlpha(tint, 150));
    switch (glyph) {
        case 0:  // ring
            fillRing(t, 16, 16, 5, 7, glow1);
            break;
        case 1:  // diamond
            fillPoly(t, {{16, 8}, {24, 16}, {16, 24}, {8, 16}}, glow1);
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

Image crackedRock() {
    Image t = rock(hex(0x8a7a6a), 102, false);
    Rgba seam = hex(0xffa040);
    line(t, 2, 6, 10, 12, seam);
    line(t, 10, 12, 8, 20, seam);
    line(t, 8, 20, 14, 28, seam);
    line(t, 10, 12, 20, 10, seam);
    line(t, 20, 10, 28, 16, seam);
    line(t, 28, 16, 24, 26, seam);
    fillRect(t, 0, 0, 32, 1, hex(0xbaa890));
    fillRect(t, 0, 31, 32, 1, hex(0x4a3a30));
    return t;
}

Image steelPanel(Rgba base, int seed, bool rivets) {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, base, seed, 0.35f);
    if (rivets)
        for (int c = 0; c < 4; ++c) {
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
    Image s(32, 32);
    fillRect(s, 1, 1, 30, 8, hex(0x8a90a8));
    fillPoly(s, {{1, 9}, {31, 9}, {22, 27}, {10, 27}}, hex(0x6a7088));
    bevel(s, 0.35f, 0.35f, 2);
    outline(s, kInk);
    blit(t, s, 0, 0);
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
    fillRect(t, 15, 12, 2, 8, hex(0x1a1424));
    return t;
}

Image girder() {
    Image t(32, 32);
    Rgba iron = hex(0x8a5040);
    fillRect(t, 0, 0, 32, 32, hex(0x3a2a34));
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

Image crate() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0xb07a40), 291, 0.5f);
    strokeRect(t, 3, 3, 26, 26, hex(0x6a4420));
    thickLine(t, 4, 4, 27, 27, 1.3f, hex(0x8a5a30));
    for (int y = 4; y < 28; y += 6) fillRect(t, 4, y, 24, 1, hex(0x9a6634));
    return t;
}

Image crystal() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, hex(0x4a88c0), 259, 0.3f);
    fillPoly(t, {{16, 4}, {26, 14}, {16, 28}, {6, 14}}, hex(0x90e0ff));
    fillPoly(t, {{16, 4}, {16, 28}, {6, 14}}, hex(0xc8f4ff));
    line(t, 6, 14, 26, 14, hex(0x4a88c0));
    t.set(11, 9, rgb(255, 255, 255));
    return t;
}

Image stairs() {
    Image t(32, 32);
    slab(t, 0, 0, 32, 16, hex(0xc8b48a), 129, 0.6f);
    slab(t, 0, 16, 32, 16, hex(0xb8a47a), 130, 0.6f);
    return t;
}

Image machine(Rgba lamp) {
    Image t = steelPanel(hex(0x4a5468), 205, true);
    fillRect(t, 8, 8, 16, 16, kInk);
    fillRect(t, 9, 9, 14, 14, hex(0x202838));
    glow(t, 16, 16, 8, withAlpha(lamp, 200));
    fillCircle(t, 16, 16, 3, lighten(lamp, 0.5f));
    return t;
}

Image warning() {
    Image t(32, 32);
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
    blit(t, txt, 16 - txt.w / 2, 16 - txt.h / 2);
    Image num = textMask(std::to_string(code), Face::CondBold, 7, true);
    tint(num, c, 1.0f);
    blit(t, num, 2, 25);
    return t;
}

// Cells no layout uses: a plain, muted block, so a stray code still reads as wall.
Image filler(int code) {
    Image t(32, 32);
    slab(t, 0, 0, 32, 32, mix(hex(0x6a6a74), hex(0x7a6a5a), hashUnit(code, 0, 9)), code, 0.6f);
    return t;
}

}  // namespace

Image drawTile(int code) {
    switch (code) {
        case 3:
            return bricks(hex(0xd0a860), hex(0x7a5a30), 3);
        case 6:
            return sealWall(hex(0xff4040), 6, 0);
        case 33:
            return girder();
        case 35:
            return grassTop();
        case 36:
            return earth();
        case 38:
            return sealWall(hex(0xff9020), 38, 1);
        case 45:
            return marker(45, "IRON", hex(0xff4040));
        case 46:
            return marker(46, "WHEEL", hex(0xff8020));
        case 47:
            return marker(47, "SECRET", hex(0xc060ff));
        case 48:
            return marker(48, "KNIFE", hex(0x60e0ff));
        case 66:
            return goldBlock();
        case 69:
            return mossDiagonal();
        case 70:
            return sealWall(hex(0x40e060), 70, 2);
        case 97:
            return rock(hex(0x6a7a8a), 97, true);
        case 98:
            return bricks(hex(0x505a70), hex(0x1e2230), 98);
        case 99:
            return steelPanel(hex(0x6a5a4a), 99, true);
        case 101:
            return bricks(hex(0x4a6a5a), hex(0x1a2a24), 101, 8, 8);
        case 102:
            return crackedRock();
        case 129:
            return stairs();
        case 134:
            return steppingStone();
        case 141:
            return marker(141, "MOAI", hex(0xc0c0c0));
        case 161:
            return bricks(hex(0x6a6078), hex(0x2a2434), 161);
        case 162:
            return bricks(hex(0x5a6a78), hex(0x222a34), 162, 8, 16);
        case 166:
            return sealWall(hex(0xd060ff), 166, 3);
        case 173:
            return marker(173, "GAMMA", hex(0x40e080));
        case 174:
            return marker(174, "MALPH", hex(0xa050e0));
        case 175:
            return marker(175, "GREN", hex(0x80a040));
        case 193:
            return bricks(hex(0x8a7aa0), hex(0x3a3048), 193);
        case 194:
            return steelPanel(hex(0x5a6478), 194, true);
        case 195:
            return steelPanel(hex(0x6a7488), 195, false);
        case 196:
            return bricks(hex(0x4a5468), hex(0x1a1e2a), 196, 32, 8);
        case 197:
            return steelPanel(hex(0x505870), 197, true);
        case 198:
            return bricks(hex(0xe0c070), hex(0x8a6a30), 198, 8, 8);
        case 200:
            return warning();
        case 205:
            return machine(hex(0x40ff80));
        case 226:
            return tower();
        case 233:
            return hazard();
        case 259:
            return crystal();
        case 265:
            return commonBlock();
        case 266:
            return marker(266, "PASS", hex(0x8090ff));
        case 267:
            return marker(267, "CUBE", hex(0x6070d0));
        case 291:
            return crate();
        case 425:
            return marker(425, "HEART", hex(0xff6080));
        default:
            return filler(code);
    }
}

namespace {

Image tileset() {
    Image img(kCols * 32, kRows * 32);
    for (int k = 1; k <= kCols * kRows; ++k)
        blit(img, drawTile(k), ((k - 1) % kCols) * 32, ((k - 1) / kCols) * 32);
    return img;
}

Image throughBlock() { return drawTile(265); }

}  // namespace

void addTilePictures(std::vector<Picture>& out) {
    out.push_back({PIC_ZATU0001, tileset});
    out.push_back({PIC_THROUGH_BLOCK, throughBlock});
}
