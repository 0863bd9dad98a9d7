// touch_input.cpp -- the page's touch controls as held actions and latched presses.
#include "platform/touch_input.h"

#include "platform/platform.h"
#include "platform/settings.h"

namespace {

// The bits of the default keys' first slots: jump is Z's, throw is X's; pause gives none (it asks
// the pause itself).
const int32_t kActionBits[kActionCount] = {PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_DOWN, PAD_Z, PAD_X, 0};

int held = 0;     // 1 << action
int pressed = 0;  // since the last take
bool inUse = false;

}  // namespace

void PlatTouchAction(int action, bool down) {
    if (action < 0 || action >= kActionCount) return;
    inUse = true;
    if (down) {
        held |= 1 << action;
        pressed |= 1 << action;
    } else {
        held &= ~(1 << action);
    }
}

int32_t PlatTouchBitsOf(int actions) {
    int32_t bits = 0;
    for (int a = 0; a < kActionCount; ++a)
        if (actions & (1 << a)) bits |= kActionBits[a];
    return bits;
}

int32_t PlatTouchHeldBits() { return PlatTouchBitsOf(held); }

int PlatTouchTakePresses() {
    const int p = pressed;
    pressed = 0;
    return p;
}

bool PlatTouchInUse() { return inUse; }
void PlatTouchSetInUse(bool on) { inUse = on; }

void PlatTouchReleaseAll() {
    held = 0;
    pressed = 0;
}
