// bindings.cpp -- the bindings compiled into the bits each key and button gives the game.
#include "platform/bindings.h"

#include <SDL.h>

#include <cstring>

#include "platform/platform.h"

static_assert(kBindingKeys == SDL_NUM_SCANCODES, "one entry per scancode");
static_assert(kBindingButtons == SDL_CONTROLLER_BUTTON_MAX, "one entry per button");

const int kSpareJumpKey = SDL_SCANCODE_SPACE;
const int kSpareJumpButton = SDL_CONTROLLER_BUTTON_START;

namespace {

// The bit of each action's slot: the bits today's default keys give.
const int32_t kSlotBits[kActionCount][kBindSlots] = {
    {PAD_LEFT, PAD_LEFT}, {PAD_RIGHT, PAD_RIGHT}, {PAD_UP, PAD_UP}, {PAD_DOWN, PAD_DOWN},
    {PAD_Z, PAD_C},       {PAD_X, PAD_X},         {0, 0},
};

// Keys and buttons that are no action and give a bit of their own whatever is bound.
const struct {
    int key;
    int32_t bit;
} kFixedKeys[] = {
    {SDL_SCANCODE_A, PAD_A},
    {SDL_SCANCODE_W, PAD_W},
    {SDL_SCANCODE_ESCAPE, PAD_ESC},
};
const struct {
    int button;
    int32_t bit;
} kFixedButtons[] = {
    {SDL_CONTROLLER_BUTTON_X, PAD_A},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_W},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_ESC},
};

bool boundAnywhere(const Settings& s, bool pad, int code) {
    for (int a = 0; a < kActionCount; ++a)
        if (settingsBindingSlot(s, pad, a, code) >= 0) return true;
    return false;
}

}  // namespace

void bindingsCompile(const Settings& s, BindingTable& t) {
    std::memset(&t, 0, sizeof t);
    for (const auto& f : kFixedKeys) t.keyBits[f.key] |= f.bit;
    for (const auto& f : kFixedButtons) t.buttonBits[f.button] |= f.bit;
    if (!boundAnywhere(s, false, kSpareJumpKey)) t.keyBits[kSpareJumpKey] |= PAD_SPACE;
    if (!boundAnywhere(s, true, kSpareJumpButton)) t.buttonBits[kSpareJumpButton] |= PAD_SPACE;
    for (int a = 0; a < kActionCount; ++a)
        for (int i = 0; i < kBindSlots; ++i) {
            const int key = s.keys[a][i];
            if (key > 0 && key < kBindingKeys) {
                t.keyBits[key] |= kSlotBits[a][i];
                if (a == ACTION_PAUSE) t.keyPauses[key] = true;
            }
            const int button = s.pad[a][i];
            if (button >= 0 && button < kBindingButtons) {
                t.buttonBits[button] |= kSlotBits[a][i];
                if (a == ACTION_PAUSE) t.buttonPauses[button] = true;
            }
        }
}
