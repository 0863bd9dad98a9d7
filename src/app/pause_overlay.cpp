// pause_overlay.cpp -- what a paused game shows: the last picture dimmed, "PAUSED" and its keys.
#include "app/pause_overlay.h"

#include "core/screen.h"
#include "platform/platform.h"

namespace {

const int kDimAlpha = 150;  // how much of the black wash covers the picture
const int kBigCell = 6;     // screen pixels per letter pixel of the heading
const int kSmallCell = 3;   // and of the key lines
const int kShadow = 3;      // offset of the dark copy under the heading

const int kGlyphW = 5, kGlyphH = 7;

// Block letters: only those the overlay writes. A space advances without drawing.
struct Glyph {
    char c;
    const char* rows[kGlyphH];
};
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
};

const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// One letter, each row's runs of set pixels as one box.
void drawGlyph(const Glyph& g, int x, int y, int cell, int32_t colour) {
    for (int r = 0; r < kGlyphH; ++r)
        for (int c = 0; c < kGlyphW;) {
            if (g.rows[r][c] != '#') {
                ++c;
                continue;
            }
            int end = c;
            while (end < kGlyphW && g.rows[r][end] == '#') ++end;
            PlatDrawBox(x + c * cell, y + r * cell, x + end * cell, y + (r + 1) * cell, colour, 1);
            c = end;
        }
}

int textWidth(const char* s, int cell) {
    int n = 0;
    while (s[n]) ++n;
    return n > 0 ? (n * (kGlyphW + 1) - 1) * cell : 0;
}

// Returns the x after the text.
int drawText(const char* s, int x, int y, int cell, int32_t colour) {
    for (; *s; ++s, x += (kGlyphW + 1) * cell)
        if (const Glyph* g = glyphOf(*s)) drawGlyph(*g, x, y, cell, colour);
    return x;
}

// An action and its keys on one centred line: "ACTION:  KEYS".
void drawKeyLine(const char* action, const char* keys, int y) {
    const int gap = 2 * (kGlyphW + 1) * kSmallCell;
    const int w = textWidth(action, kSmallCell) + gap + textWidth(keys, kSmallCell);
    const int x = (kScreenWidth - w) / 2;
    const int32_t shade = PlatColor(10, 6, 24);
    drawText(action, x + 2, y + 2, kSmallCell, shade);
    drawText(keys, x + textWidth(action, kSmallCell) + gap + 2, y + 2, kSmallCell, shade);
    drawText(action, x, y, kSmallCell, PlatColor(240, 240, 255));
    drawText(keys, x + textWidth(action, kSmallCell) + gap, y, kSmallCell, PlatColor(255, 216, 96));
}

}  // namespace

void drawPauseOverlay() {
    PlatSetBlend(1, kDimAlpha);
    PlatDrawBox(0, 0, kScreenWidth, kScreenHeight, PlatColor(0, 0, 0), 1);
    PlatSetBlend(0, 0);
    const int w = textWidth("PAUSED", kBigCell), h = kGlyphH * kBigCell;
    const int x = (kScreenWidth - w) / 2, y = (kScreenHeight - h) / 2 - 40;
    drawText("PAUSED", x + kShadow, y + kShadow, kBigCell, PlatColor(10, 6, 24));
    drawText("PAUSED", x, y, kBigCell, PlatColor(255, 240, 176));
    drawKeyLine("RESUME:", "P / PAUSE / PAD BACK", y + h + 40);
    drawKeyLine("QUIT:", "ESC", y + h + 40 + 2 * kGlyphH * kSmallCell);
}
