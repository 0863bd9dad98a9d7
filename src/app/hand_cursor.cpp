// hand_cursor.cpp -- the two-entry menus' choice, confirm and hand rules.
#include "app/hand_cursor.h"

#include "app/menu_text.h"
#include "platform/menu_input.h"
#include "platform/platform.h"

namespace {
const int kTapReachY = 70;  // half the height a tap counts for, around an entry's centre
const int kTapMinX = 80, kTapMaxX = 720;
}  // namespace

int tappedMenuEntry(int y0, int y1) {
    const MenuInput in = PlatMenuInput();
    if (!(in.presses & MENU_CLICK) || in.pointerX < kTapMinX || in.pointerX > kTapMaxX) return -1;
    if (in.pointerY >= y0 - kTapReachY && in.pointerY <= y0 + kTapReachY) return 0;
    if (in.pointerY >= y1 - kTapReachY && in.pointerY <= y1 + kTapReachY) return 1;
    return -1;
}

void drawTapHint(int cx, int cy) {
    const char* text = "TAP TO CHOOSE";
    const int cell = 2;
    menuDrawShadowed(text, cx - menuTextWidth(text, cell) / 2, cy - kGlyphH * cell / 2, cell, 1,
                     PlatColor(255, 240, 176));
}

// Holds the rules a two-entry menu runs frame by frame: newly pressed directions change the
// selection, the selection decides which hand is visible, and the hands move as they are drawn.
// moveMenuChoice touches only the selection, so showChosenHand has to follow it before swingHands,
// or the old hand is drawn.
bool moveMenuChoice(int32_t input, int32_t prevInput, int32_t& selection) {
    const int32_t pressed = input & ~prevInput;
    if (pressed & PAD_DOWN) selection = (selection + 1) % 2;
    if (pressed & PAD_UP) selection = (selection + 1) % 2;
    return (pressed & (PAD_DOWN | PAD_UP)) != 0;
}

bool menuConfirmHeld(int32_t input) {
    return (input & (PAD_Z | PAD_C | PAD_SPACE)) != 0 || PlatKeyDown(KEY_ENTER);
}

void showChosenHand(HandCursor (&hands)[2], int32_t selection) {
    hands[0].visible = selection == 0;
    hands[1].visible = selection == 1;
}

void swingHands(HandCursor (&hands)[2], int32_t minX, int32_t maxX, int32_t image) {
    for (HandCursor& h : hands) {
        // The hidden hand moves too, so hands started alike stay in step when the choice changes.
        h.x += h.dx;
        if (h.visible) PlatDrawImage(h.x, h.y, image, 1);
        if (h.x >= maxX)
            h.dx = -1;
        else if (h.x <= minX)
            h.dx = +1;
    }
}

void drawMenuEntry(int32_t image, int cx, int cy, bool chosen, int32_t bandImage, int x1, int x2,
                   int bandY) {
    const int kBandHalf = 32, kDim = 140;
    if (chosen) PlatDrawImageStretched(x1, bandY - kBandHalf, x2, bandY + kBandHalf, bandImage, 1);
    if (!chosen) PlatSetBrightness(kDim, kDim, kDim + 20);
    PlatDrawImageRotated(cx, cy, 1.0, 0.0, image, 1, 0);
    PlatSetBrightness(255, 255, 255);
}
