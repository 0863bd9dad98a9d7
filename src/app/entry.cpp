// entry.cpp -- the program entry: screen mode, platform start, the scene chain, shutdown.
#include "app/entry.h"

#include "core/screen.h"
#include "platform/platform.h"

int gameEntry(SceneFunction firstScene) {
    PlatSetScreenMode(kScreenWidth, kScreenHeight, 32, 60);
    PlatSetWindowed(1);
    // A platform that cannot start is reported as a failure, not as a clean exit.
    if (PlatInit() != 0) return 1;
    PlatSetDrawTarget(PLAT_BACK_BUFFER);
    currentScene = firstScene;
    while (currentScene && currentScene()) {
    }
    PlatEnd();
    return 0;
}
