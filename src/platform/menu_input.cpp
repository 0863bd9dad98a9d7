// menu_input.cpp -- presses by meaning for the menus, binding capture and key and button names.
#include "platform/menu_input.h"

#include <SDL.h>

#include <cstdio>

#include "platform/player_settings.h"

namespace {

// Turns raw key, button, mouse and touch events into menu presses that last for one pump.
// PlatMenuInputBeginPump must run before the pump's events are fed in; each event then gathers its
// bits and hands them to press, and the menus read a copy through PlatMenuInput. While a binding
// is being captured, keys and buttons go to the capture and touches are dropped. The last device
// and the pad family outlive the pump, as they choose which names to show.
MenuInput input = {0, -1, -1, false, {}, 0};
bool lastPad = false;
int family = PAD_FAMILY_XBOX;
int capture = kCaptureCancelled;  // kCaptureWaiting while capturing
bool capturePad = false;

const struct {
    int scancode;
    int press;
} kMenuKeys[] = {
    {SDL_SCANCODE_UP, MENU_UP},       {SDL_SCANCODE_DOWN, MENU_DOWN},
    {SDL_SCANCODE_LEFT, MENU_LEFT},   {SDL_SCANCODE_RIGHT, MENU_RIGHT},
    {SDL_SCANCODE_RETURN, MENU_OK},   {SDL_SCANCODE_KP_ENTER, MENU_OK},
    {SDL_SCANCODE_ESCAPE, MENU_BACK}, {SDL_SCANCODE_O, MENU_OPTIONS},
    {SDL_SCANCODE_R, MENU_RECORDS},
};
const struct {
    int button;
    int press;
} kMenuButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, MENU_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, MENU_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, MENU_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, MENU_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, MENU_OK},
    {SDL_CONTROLLER_BUTTON_B, MENU_BACK},
    {SDL_CONTROLLER_BUTTON_BACK, MENU_BACK | MENU_OPTIONS},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, MENU_RECORDS},
};
// Indexed by action. The last three give no press, so a key bound to one of them does nothing in
// the menus unless the fixed tables above list it too.
const int kBoundPress[kActionCount] = {MENU_LEFT, MENU_RIGHT, MENU_UP, MENU_DOWN, 0, 0, 0};

// Face buttons by position (SDL's a b x y are bottom, right, left, top), per family.
const char* const kFaceNames[3][4] = {
    {"A", "B", "X", "Y"},
    {"CROSS", "CIRCLE", "SQUARE", "TRIANGLE"},
    {"B", "A", "Y", "X"},
};
// Indexed by family, then by SDL button number. The first four are blank because PlatBindingName
// takes those from kFaceNames.
const char* const kOtherButtons[3][SDL_CONTROLLER_BUTTON_MAX] = {
    {"",      "",      "",        "",        "BACK",    "GUIDE",   "START",
     "LS",    "RS",    "LB",      "RB",      "UP",      "DOWN",    "LEFT",
     "RIGHT", "SHARE", "PADDLE1", "PADDLE2", "PADDLE3", "PADDLE4", "TOUCHPAD"},
    {"",      "",    "",        "",        "SHARE",   "PS",      "OPTIONS",
     "L3",    "R3",  "L1",      "R1",      "UP",      "DOWN",    "LEFT",
     "RIGHT", "MIC", "PADDLE1", "PADDLE2", "PADDLE3", "PADDLE4", "TOUCHPAD"},
    {"",      "",        "",        "",        "MINUS",   "HOME",    "PLUS",
     "LS",    "RS",      "L",       "R",       "UP",      "DOWN",    "LEFT",
     "RIGHT", "CAPTURE", "PADDLE1", "PADDLE2", "PADDLE3", "PADDLE4", "TOUCHPAD"},
};

void upper(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
}

void press(int bits);

}  // namespace

MenuInput PlatMenuInput() { return input; }

void PlatCaptureBinding(bool pad) {
    capture = kCaptureWaiting;
    capturePad = pad;
}

// Reading does not clear the result; it stays until the next capture or cancel. SDL's key and
// button codes are not negative, so they cannot be mistaken for the two special states.
int PlatCapturedBinding() { return capture; }
void PlatCancelCapture() { capture = kCaptureCancelled; }
bool PlatLastDeviceIsPad() { return lastPad; }
int PlatPadFamily() { return family; }

void PlatBindingName(bool pad, int code, char* out, int cap) {
    if (cap <= 0) return;
    if (pad) {
        const int f = family >= 0 && family < 3 ? family : 0;
        if (code >= 0 && code < 4)
            std::snprintf(out, cap, "%s", kFaceNames[f][code]);
        else if (code >= 4 && code < SDL_CONTROLLER_BUTTON_MAX)
            std::snprintf(out, cap, "%s", kOtherButtons[f][code]);
        else
            std::snprintf(out, cap, "-");
        return;
    }
    // Scancode 0 is SDL's unknown key and means an empty slot here, whereas button 0 above is a
    // real button.
    if (code <= 0 || code >= SDL_NUM_SCANCODES) {
        std::snprintf(out, cap, "-");
        return;
    }
    // Going through the keycode gives the name under the current keyboard layout; a key without
    // one falls back to its scancode name.
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode((SDL_Scancode)code));
    if (!name || !*name) name = SDL_GetScancodeName((SDL_Scancode)code);
    std::snprintf(out, cap, "%s", name && *name ? name : "?");
    upper(out);
}

namespace {

void press(int bits) {
    if (!bits) return;
    input.presses |= bits;
    // With 16 entries queued, further presses still show in presses but lose their place in the
    // order.
    if (input.queued < kMenuQueue) input.queue[input.queued++] = bits;
}

}  // namespace

void PlatMenuInputBeginPump() {
    // The pointer position is kept, since a mouse at rest sends no event to restore it.
    input.presses = 0;
    input.queued = 0;
    input.pointerMoved = false;
}

void PlatMenuInputKey(int scancode) {
    lastPad = false;
    if (capture == kCaptureWaiting) {
        // Escape cancels either kind of capture. Any other key pressed while a button is awaited
        // is swallowed and the wait goes on.
        if (scancode == SDL_SCANCODE_ESCAPE)
            capture = kCaptureCancelled;
        else if (!capturePad)
            capture = scancode;
        return;
    }
    int bits = 0;
    for (const auto& k : kMenuKeys)
        if (k.scancode == scancode) bits |= k.press;
    const Settings& s = PlatSettings();
    // Bits are merged before press, so an arrow key also bound to its own direction queues one
    // entry and moves once.
    for (int a = 0; a < kActionCount; ++a)
        if (settingsBindingSlot(s, false, a, scancode) >= 0) bits |= kBoundPress[a];
    press(bits);
}

void PlatMenuInputButton(int button) {
    lastPad = true;
    if (capture == kCaptureWaiting) {
        // When a button is awaited, B is bound like the rest; when a key is awaited, B cancels and
        // other buttons are swallowed.
        if (capturePad)
            capture = button;
        else if (button == SDL_CONTROLLER_BUTTON_B)
            capture = kCaptureCancelled;
        return;
    }
    int bits = 0;
    for (const auto& b : kMenuButtons)
        if (b.button == button) bits |= b.press;
    const Settings& s = PlatSettings();
    for (int a = 0; a < kActionCount; ++a)
        if (settingsBindingSlot(s, true, a, button) >= 0) bits |= kBoundPress[a];
    press(bits);
}

void PlatMenuInputPointer(int x, int y, bool moved, bool clicked) {
    input.pointerX = x;
    input.pointerY = y;
    if (moved) input.pointerMoved = true;
    if (clicked) press(MENU_CLICK);
}

void PlatMenuInputTouch(int actions) {
    static const int kTouchPress[kActionCount] = {MENU_LEFT, MENU_RIGHT, MENU_UP,  MENU_DOWN,
                                                  MENU_OK,   0,          MENU_BACK};
    if (capture == kCaptureWaiting) return;  // a binding is a key or a button, never a touch
    // Each touched action queues its own entry: bits 0 and 4 together give MENU_LEFT, then
    // MENU_OK. Action 5 maps to 0, which press ignores.
    for (int a = 0; a < kActionCount; ++a)
        if (actions & (1 << a)) {
            lastPad = false;
            press(kTouchPress[a]);
        }
}

void PlatMenuInputPadFamily(int f) { family = f; }
