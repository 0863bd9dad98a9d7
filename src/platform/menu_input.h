// menu_input.h -- what the menus read: presses by meaning, the pointer, a binding being captured,
// and the names of keys and buttons as the device in use shows them.
#pragma once

enum MenuPress : int {
    MENU_UP = 1 << 0,
    MENU_DOWN = 1 << 1,
    MENU_LEFT = 1 << 2,
    MENU_RIGHT = 1 << 3,
    MENU_OK = 1 << 4,
    MENU_BACK = 1 << 5,
    MENU_CLICK = 1 << 6,    // the left mouse button, at pointerX, pointerY
    MENU_OPTIONS = 1 << 7,  // O, or the controller's Back: the title opens the options with it
    MENU_RECORDS = 1 << 8,  // R, or the controller's right shoulder: the title's records
};

const int kMenuQueue = 16;  // presses of one pump kept in their order

struct MenuInput {
    int presses;             // MenuPress bits pressed during the last pump
    int pointerX, pointerY;  // in picture pixels, -1 when outside it
    bool pointerMoved;       // during the last pump
    // Each key or button press of the pump, in order (two Downs in one pump move twice).
    int queue[kMenuQueue];
    int queued;
};

// The arrows, Enter and Escape, the d-pad, A, B and Back always answer, whatever is bound; the
// bound directions answer too.
MenuInput PlatMenuInput();

// The next key (pad false) or controller button (pad true) pressed is kept as a binding instead
// of reaching the menus; Escape (for a key) or the pad's B (for a button) cancels. Until then
// PlatCapturedBinding answers kCaptureWaiting.
void PlatCaptureBinding(bool pad);
const int kCaptureWaiting = -2;
const int kCaptureCancelled = -3;
int PlatCapturedBinding();
void PlatCancelCapture();

// Whether the last device the player pressed anything on was a controller.
bool PlatLastDeviceIsPad();
enum PadFamily : int { PAD_FAMILY_XBOX, PAD_FAMILY_PLAYSTATION, PAD_FAMILY_NINTENDO };
// The family of the controller in use, by SDL_GameControllerGetType; Xbox when unknown.
int PlatPadFamily();
// A key's name (SDL_GetKeyName) or a button's by the family's glyphs ("A", "CROSS"), upper case;
// "-" for an empty slot.
void PlatBindingName(bool pad, int code, char* out, int cap);

// Fed by the backend's events (and by tests).
void PlatMenuInputBeginPump();
void PlatMenuInputKey(int scancode);
void PlatMenuInputButton(int button);
void PlatMenuInputPointer(int x, int y, bool moved, bool clicked);
// Touch controls pressed (1 << BindAction): the d-pad moves, jump confirms and pause goes back, as
// the arrows, Enter and Escape do.
void PlatMenuInputTouch(int actions);
void PlatMenuInputPadFamily(int family);
