// hand_cursor.h -- the bobbing hand and the choice rules shared by the two-entry menus.
#pragma once

#include <cstdint>

struct HandCursor {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    uint8_t visible = 0;
};

// Down and then Up, each newly pressed, step the choice between 0 and 1, so both in one frame
// cancel out. Returns whether either was pressed: the cursor sound plays even then.
bool moveMenuChoice(int32_t input, int32_t prevInput, int32_t& selection);
// Z, C, Space or Enter held, not newly pressed: a button still down from the screen before
// confirms at once.
bool menuConfirmHeld(int32_t input);
// The entry a tap (or click) of this pump landed on: 0 near the first entry's centre height y0, 1
// near the second's y1, -1 for none. Played by touch, the OK hint reads as taps (drawTapHint).
int tappedMenuEntry(int y0, int y1);
// "TAP TO CHOOSE" centred on (cx, cy) in the block font: the OK hint while touch is in use.
void drawTapHint(int cx, int cy);
// Shows only the hand beside the chosen entry.
void showChosenHand(HandCursor (&hands)[2], int32_t selection);
// Moves each hand a pixel, draws the visible one, and turns it at minX and maxX.
void swingHands(HandCursor (&hands)[2], int32_t minX, int32_t maxX, int32_t image);
// A menu entry's picture centred on (cx, cy). The chosen one stands over a lit band spanning
// band x1..x2 and bandY +- 32; the other is dimmed.
void drawMenuEntry(int32_t image, int cx, int cy, bool chosen, int32_t bandImage, int x1, int x2,
                   int bandY);
