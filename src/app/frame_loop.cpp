// frame_loop.cpp -- the frame loop shared by every scene.
#include "app/frame_loop.h"

#include "app/globals.h"
#include "platform/platform.h"

const char* runningSceneName = nullptr;
void (*afterFrameBody)() = nullptr;

void runFrameLoop(const char* sceneName, FrameBody body, void* scene) {
    runningSceneName = sceneName;
    if (PlatFlip() == 0) {
        for (;;) {
            if (PlatPumpMessages() != 0) break;
            if (PlatClearScreen() != 0) break;
            if (PlatKeyDown(KEY_ESCAPE)) break;
            bool goOn = body(scene);
            if (afterFrameBody) afterFrameBody();
            if (!goOn) break;
            FrameCounter += 1;
            if (PlatFlip() != 0) break;
        }
    }
    runningSceneName = nullptr;
}
