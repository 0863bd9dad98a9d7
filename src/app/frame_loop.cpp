// frame_loop.cpp -- the frame loop shared by every scene.
#include "app/frame_loop.h"

#include "app/globals.h"
#include "platform/platform.h"

void runFrameLoop(FrameBody body, void* scene) {
    if (PlatFlip() != 0) return;
    for (;;) {
        if (PlatPumpMessages() != 0) return;
        if (PlatClearScreen() != 0) return;
        if (PlatKeyDown(KEY_ESCAPE)) return;
        if (!body(scene)) return;
        FrameCounter += 1;
        if (PlatFlip() != 0) return;
    }
}
