// game_scene.cpp -- the scene that plays the stages.
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "platform/platform.h"

namespace {

bool gameFrame(void*) { return true; }

}  // namespace

bool GameScene() {
    SceneFunction entered = currentScene;
    cameraX = cameraY = 0.0f;
    runFrameLoop("game", gameFrame, nullptr);
    PlatReleaseAllImages();
    PlatReleaseAllSounds();
    return currentScene != entered;
}
