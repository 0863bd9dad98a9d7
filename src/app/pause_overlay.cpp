// pause_overlay.cpp -- the menu over a held scene, on the last picture dimmed once.
#include "app/pause_overlay.h"

#include "app/menu_draw.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "platform/player_settings.h"

namespace {

const int kDimAlpha = 150;  // how much of the black wash covers the picture

}  // namespace

// Clears `dimmed` along with opening the menu, so a reused Overlay washes the new held picture on
// its next overlayFrame.
void overlayOpen(Overlay& o, int root) {
    menuOpen(o.menu, root);
    o.dimmed = false;
}

OverlayOutcome overlayFrame(Overlay& o, bool opened, bool escapePressed) {
    // The wash is translucent and the buffer keeps its picture, so drawing it on every held frame
    // would darken the scene step by step to black.
    if (!o.dimmed) {
        PlatSetBlend(1, kDimAlpha);
        PlatDrawBox(0, 0, kScreenWidth, kScreenHeight, PlatColor(0, 0, 0), 1);
        PlatSetBlend(0, 0);
        o.dimmed = true;
    }
    MenuInput in = PlatMenuInput();
    if (opened) in.presses = in.queued = 0;
    const bool onPause = o.menu.depth == 1 && menuTop(o.menu) == SCREEN_PAUSE;
    // Deeper screens, and a menu that is capturing, get Escape through menuUpdate like any other
    // input.
    if (escapePressed && onPause && !o.menu.capturing) {
        if (!PlatSettings().value[SET_CONFIRM_QUIT]) return OverlayOutcome::Quit;
        // Reopening makes the pause screen the root again, so cursors[0] is its cursor; the
        // made-up OK press then lands on the last item, and this first menuUpdate's outcome is
        // dropped.
        menuOpen(o.menu, SCREEN_PAUSE);
        MenuInput quit = {};
        quit.presses = MENU_OK;
        quit.pointerX = quit.pointerY = -1;
        o.menu.cursors[0] = menuScreen(SCREEN_PAUSE).count - 1;  // QUIT, which asks
        menuUpdate(o.menu, quit);
        // The same Escape can also arrive as MENU_BACK; left in, the menuUpdate below would take
        // it as an answer to the question just opened.
        in.presses &= ~MENU_BACK;
    }
    switch (menuUpdate(o.menu, in)) {
        case MenuOutcome::Resume:
        case MenuOutcome::Closed:
            return OverlayOutcome::Resume;
        case MenuOutcome::QuitToTitle:
            return OverlayOutcome::QuitToTitle;
        case MenuOutcome::Quit:
            return OverlayOutcome::Quit;
        case MenuOutcome::TimeAttack:
            return OverlayOutcome::TimeAttack;
        case MenuOutcome::Stay:
            break;
    }
    menuDraw(o.menu);
    return OverlayOutcome::Stay;
}
