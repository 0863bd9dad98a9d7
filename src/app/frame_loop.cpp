// frame_loop.cpp -- the frame loop shared by every scene, and the pause that holds it.
#include "app/frame_loop.h"

#include <cstring>

#include "app/globals.h"
#include "app/pause_overlay.h"
#include "app/record_watch.h"
#include "app/scenes.h"
#include "app/time_attack.h"
#include "app/tool_hooks.h"
#include "platform/platform.h"
#include "platform/player_settings.h"

// Runs a scene's body once per presented frame, or the menu overlay in its place while the scene
// is held. Each turn pumps messages, decides whether a menu opens or closes, then either steps the
// overlay or clears the screen, runs the body and counts the frame; turns that go on end in a
// flip. Two requests outlive a single call: askedMenu, which a body sets and the next turn takes,
// and quitToTitleAsked, which stays set until the entry reads it after the scene has returned.
const char* runningSceneName = nullptr;

namespace {

// Only play pauses: the menus wait for the player anyway.
const char* const kPausingScenes[] = {"game"};

bool scenePauses(const char* name) {
    if (!name) return false;
    for (const char* s : kPausingScenes)
        if (!std::strcmp(s, name)) return true;
    return false;
}

int askedMenu = -1;
bool quitToTitleAsked = false;

}  // namespace

bool frameLoopTakeQuitToTitle() {
    const bool asked = quitToTitleAsked;
    quitToTitleAsked = false;
    return asked;
}

void frameLoopOpenMenu(int screen) { askedMenu = screen; }

void runFrameLoop(const char* sceneName, FrameBody body, void* scene) {
    runningSceneName = sceneName;
    const bool pausable = scenePauses(sceneName);
    // Held: no clear and no body, so the last picture stays and FrameCounter with it.
    bool held = false;
    bool soundsHeld = false;
    bool escapeWasDown = false;
    bool escapeSpent = false;  // the Escape that closed a menu quits nothing until let go
    Overlay overlay;
    // Drops a request left over from an earlier scene, which would otherwise open its menu over
    // this one.
    askedMenu = -1;
    if (PlatFlip() == 0) {
        for (;;) {
            if (PlatPumpMessages() != 0) break;
            const int request = pausable ? PlatPauseRequest() : PAUSE_NONE;
            const bool escapeDown = PlatKeyDown(KEY_ESCAPE) != 0;
            const bool escapePressed = escapeDown && !escapeWasDown;
            escapeWasDown = escapeDown;
            if (!escapeDown) escapeSpent = false;
            const bool asks = PlatSettings().value[SET_CONFIRM_QUIT] != 0;
            int root = -1;
            // One menu opens at a time, in this order: the platform's pause, the menu a body asked
            // for, then the quit question. A request that loses is dropped below, not kept for
            // later.
            if (!held && request != PAUSE_NONE) root = SCREEN_PAUSE;
            if (!held && root < 0 && askedMenu >= 0) root = askedMenu;
            if (!held && root < 0 && asks && escapePressed) root = SCREEN_QUIT_ASK;
            askedMenu = -1;
            if (root >= 0) {
                held = true;
                overlayOpen(overlay, root);
                soundsHeld = pausable;  // play holds its sounds; the title's music goes on
                if (soundsHeld) PlatPauseSounds(1);
            } else if (held && request == PAUSE_TOGGLE && pausable && !overlay.menu.capturing) {
                held = false;
            }
            if (held) {
                // The press that opened the menu is not passed on as a press, so the Escape that
                // raises the quit question cannot also answer it in the same turn.
                const OverlayOutcome o =
                    overlayFrame(overlay, root >= 0, root < 0 && escapePressed);
                if (o == OverlayOutcome::Quit) break;
                if (o == OverlayOutcome::TimeAttack) {
                    timeAttackBegin(overlay.menu.chosenBand);
                    break;
                }
                if (o == OverlayOutcome::QuitToTitle) {
                    currentScene = TitleScene;
                    quitToTitleAsked = true;
                    break;
                }
                if (o == OverlayOutcome::Stay) {
                    if (PlatFlip() != 0) break;
                    continue;
                }
                held = false;
                // The turn goes on to the Escape check below, which looks at the key being down,
                // not at a new press. Without this mark, closing a menu with Escape would end the
                // scene at once.
                escapeSpent = escapeDown;
            }
            if (soundsHeld && !held) {
                PlatPauseSounds(0);
                soundsHeld = false;
            }
            if (PlatClearScreen() != 0) break;
            if (escapeDown && !asks && !escapeSpent) break;
            bool goOn = body(scene);
            noteFrameBodyRan();
            timeAttackNoteBody();
            watchRecordsAnyBody(sceneName);
            if (!goOn) break;
            FrameCounter += 1;
            if (PlatFlip() != 0) break;
        }
    }
    // A break taken while the menu is up skips the resume above, so the sounds are let go here for
    // the next scene.
    if (soundsHeld) PlatPauseSounds(0);
    runningSceneName = nullptr;
}
