// title_scene.cpp -- the first screen: the stage-1 background with the title picture.
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "platform/platform.h"

namespace {

struct TitleState {
    int32_t background;
    int32_t title;
};

bool titleFrame(void* p) {
    TitleState& s = *(TitleState*)p;
    PlatDrawImage(0, 0, s.background, 0);
    PlatDrawImageRotated(400, 300, 1.0, 0.0, s.title, 1, 0);
    return true;
}

}  // namespace

bool TitleScene() {
    SceneFunction entered = currentScene;
    TitleState s;
    s.background = PlatLoadImage("graphics/Stage_1.png");
    s.title = PlatLoadImage("graphics/Title02.png");
    runFrameLoop("title", titleFrame, &s);
    return currentScene != entered;
}
