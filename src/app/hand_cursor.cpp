// hand_cursor.cpp -- the two-entry menus' choice, confirm and hand rules.
#include "app/hand_cursor.h"

#include "platform/platform.h"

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
        h.x += h.dx;
        if (h.visible) PlatDrawImage(h.x, h.y, image, 1);
        if (h.x >= maxX)
            h.dx = -1;
        else if (h.x <= minX)
            h.dx = +1;
    }
}
