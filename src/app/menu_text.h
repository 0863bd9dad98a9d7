// menu_text.h -- the block letters the pause overlay and the menus write with: a 5 x 7 pixel
// font drawn as boxes, so it needs no picture and scales by whole screen pixels.
#pragma once

#include <cstdint>

const int kGlyphW = 5, kGlyphH = 7;

// Screen pixels a string of `cell`-sized letters takes across.
int menuTextWidth(const char* s, int cell);
// Writes s from (x, y), upper case; a letter the font lacks is a hollow box. Returns the x
// after it. Leaves the blend mode as it found it.
int menuDrawText(const char* s, int x, int y, int cell, int32_t colour);
// The same with a dark copy offset by `shadow` pixels below it.
int menuDrawShadowed(const char* s, int x, int y, int cell, int shadow, int32_t colour);
