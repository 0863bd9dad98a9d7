// icons.cpp -- the game's icon: the hero on a night-sky badge ringed by his seven weapons, drawn
// once at 64 x 64 and scaled by whole numbers (up) or averaged (down) to the desktop's sizes.
#include <cmath>

#include "catalog.h"
#include "kit.h"

namespace {

const int kMaster = 64;

// One colour pair per weapon, clockwise from the top: knife, lance, sword, bomb, reflector,
// bow, arrow.
const Rgba kWeaponColours[7][2] = {
    {hex(0xe8ecf4), hex(0x8890a8)}, {hex(0xc0c8d8), hex(0xe83838)}, {hex(0xfff4c0), hex(0xf0c040)},
    {hex(0x505068), hex(0xf08030)}, {hex(0x68c8f8), hex(0x2860c0)}, {hex(0xc08040), hex(0x7a4020)},
    {hex(0xf0f0f0), hex(0x40b060)},
};

const Image& heroPicture() {
    static const Image hero = [] {
        for (const Picture& p : allPictures())
            if (p.id == PIC_STAND_MAN) return p.make();
        return Image(32, 32);
    }();
    return hero;
}

void drawBadge(Image& img) {
    const float c = kMaster / 2.0f;
    fillCircle(img, c, c, 31.5f, kInk);
    // The game's skies: a dithered fall from deep blue to dusk purple.
    for (int y = 0; y < kMaster; ++y)
        for (int x = 0; x < kMaster; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            if (dx * dx + dy * dy > 29.5f * 29.5f) continue;
            float t = clamp01((y - 4) / 56.0f);
            img.set(x, y, bayer(x, y, t) ? hex(0x582c78) : hex(0x1c2a68));
        }
    Rng rng(7);
    for (int i = 0; i < 14; ++i) {
        int x = rng.range(10, 54), y = rng.range(6, 30);
        if (img.get(x, y).a) img.set(x, y, hex(0xfff8d0));
    }
}

// One weapon as a spoke: a shaft from the inner ring and a pointed head at the rim.
void drawSpoke(Image& img, int i) {
    const float c = kMaster / 2.0f;
    float a = -1.5707963f + i * 6.2831853f / 7.0f;
    float ux = std::cos(a), uy = std::sin(a);
    float x0 = c + ux * 17, y0 = c + uy * 17, x1 = c + ux * 23, y1 = c + uy * 23;
    thickLine(img, x0, y0, x1, y1, 1.6f, kWeaponColours[i][1]);
    float px = -uy, py = ux;
    fillPoly(img,
             {{x1 + px * 3.5f, y1 + py * 3.5f},
              {c + ux * 28.5f, c + uy * 28.5f},
              {x1 - px * 3.5f, y1 - py * 3.5f}},
             kWeaponColours[i][0]);
}

Image drawMaster() {
    Image img(kMaster, kMaster);
    drawBadge(img);
    Image spokes(kMaster, kMaster);
    for (int i = 0; i < 7; ++i) drawSpoke(spokes, i);
    bevel(spokes, 0.35f, 0.3f);
    outline(spokes, kInk);
    blit(img, spokes, 0, 0);
    Image hero = heroPicture();
    Image halo(kMaster, kMaster);
    glow(halo, 32, 33, 15, hex(0xfff0a0, 150));
    blit(img, halo, 0, 0);
    blit(img, hero, 16, 16);
    return img;
}

// At 16 pixels the whole figure is a smudge: the badge holds the hero's head alone.
Image drawSmall() {
    const int n = 16;
    const float c = n / 2.0f;
    Image img(n, n);
    fillCircle(img, c, c, 8.0f, kInk);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            if (dx * dx + dy * dy > 6.8f * 6.8f) continue;
            img.set(x, y, bayer(x, y, clamp01((y - 2) / 12.0f)) ? hex(0x582c78) : hex(0x1c2a68));
        }
    Image head(n, n);
    blit(head, heroPicture().crop(6, 1, 16, 13), 1, 2);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            if (dx * dx + dy * dy > 6.8f * 6.8f) head.set(x, y, kClear);
        }
    blit(img, head, 0, 0);
    return img;
}

Image iconOfSize(int size) {
    static const Image master = drawMaster();
    if (size == 16) return drawSmall();
    if (size >= kMaster) {
        Image out(size, size);
        blitScaled(out, master, 0, 0, size / kMaster);
        return out;
    }
    return scaledDown(master, kMaster / size);
}

template <int N>
Image icon() {
    return iconOfSize(N);
}

}  // namespace

void addIconPictures(std::vector<Picture>& out) {
    out.push_back({PIC_SEVENARMS_16, icon<16>});
    out.push_back({PIC_SEVENARMS_32, icon<32>});
    out.push_back({PIC_SEVENARMS_64, icon<64>});
    out.push_back({PIC_SEVENARMS_128, icon<128>});
    out.push_back({PIC_SEVENARMS_192, icon<192>});
    out.push_back({PIC_SEVENARMS_256, icon<256>});
    out.push_back({PIC_SEVENARMS_512, icon<512>});
}
