// pause_overlay.cpp -- what a paused game shows: the last picture dimmed, with "PAUSED" over it.
#include "app/pause_overlay.h"

#include "core/screen.h"
#include "platform/platform.h"

namespace {

const int kDimAlpha = 150;  // how much of the black wash covers the picture
const int kCell = 6;        // screen pixels per letter pixel
const int kShadow = 3;      // offset of the dark copy under the letters

const int kGlyphW = 5, kGlyphH = 7;
const int kLetters = 6;
const char* const kGlyphs[kLetters][kGlyphH] = {
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
};

// One letter, each row's runs of set pixels as one box.
void drawGlyph(const char* const* rows, int x, int y, int32_t colour) {
    for (int r = 0; r < kGlyphH; ++r)
        for (int c = 0; c < kGlyphW;) {
            if (rows[r][c] != '#') {
                ++c;
                continue;
            }
            int end = c;
            while (end < kGlyphW && rows[r][end] == '#') ++end;
            PlatDrawBox(x + c * kCell, y + r * kCell, x + end * kCell, y + (r + 1) * kCell, colour,
                        1);
            c = end;
        }
}

void drawWord(int x, int y, int32_t colour) {
    for (int i = 0; i < kLetters; ++i)
        drawGlyph(kGlyphs[i], x + i * (kGlyphW + 1) * kCell, y, colour);
}

}  // namespace

void drawPauseOverlay() {
    PlatSetBlend(1, kDimAlpha);
    PlatDrawBox(0, 0, kScreenWidth, kScreenHeight, PlatColor(0, 0, 0), 1);
    PlatSetBlend(0, 0);
    const int w = (kLetters * (kGlyphW + 1) - 1) * kCell, h = kGlyphH * kCell;
    const int x = (kScreenWidth - w) / 2, y = (kScreenHeight - h) / 2;
    drawWord(x + kShadow, y + kShadow, PlatColor(10, 6, 24));
    drawWord(x, y, PlatColor(255, 240, 176));
}
