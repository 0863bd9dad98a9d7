// frame_loop.cpp -- the frame loop shared by every scene, and the pause that holds it.
#include "app/frame_loop.h"

#include <cstring>

#include "app/globals.h"
#include "app/pause_overlay.h"
#include "app/tool_hooks.h"
#include "platform/platform.h"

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

bool pausedAfter(bool paused, int request) {
    if (request == PAUSE_TOGGLE) return !paused;
    if (request == PAUSE_HOLD) return true;
    return paused;
}

}  // namespace

void runFrameLoop(const char* sceneName, FrameBody body, void* scene) {
    runningSceneName = sceneName;
    const bool pausable = scenePauses(sceneName);
    bool paused = false;
    if (PlatFlip() == 0) {
        for (;;) {
            if (PlatPumpMessages() != 0) break;
            if (pausable) {
                bool wasPaused = paused;
                paused = pausedAfter(paused, PlatPauseRequest());
                // Held: no clear and no body, so the last picture stays and FrameCounter with it.
                if (paused != wasPaused) PlatPauseSounds(paused);
                if (paused) {
                    if (PlatKeyDown(KEY_ESCAPE)) break;
                    if (!wasPaused) drawPauseOverlay();
                    if (PlatFlip() != 0) break;
                    continue;
                }
            }
            if (PlatClearScreen() != 0) break;
            if (PlatKeyDown(KEY_ESCAPE)) break;
            bool goOn = body(scene);
            noteFrameBodyRan();
            if (!goOn) break;
            FrameCounter += 1;
            if (PlatFlip() != 0) break;
        }
    }
    if (paused) PlatPauseSounds(0);
    runningSceneName = nullptr;
}
