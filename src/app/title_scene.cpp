// title_scene.cpp -- the first screen: the sliding, breathing title, the fading start prompt, skip.
#include <cmath>

#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "core/angles.h"
#include "core/picture_manifest.h"
#include "platform/platform.h"

namespace {

const int32_t kTitleStartY = 300;
const int32_t kTitleRestY = 180;
const int32_t kSlideAfterFrames = 180;
const int32_t kFadeAfterFrames = 360;
const int32_t kPromptFull = 256;  // one past opaque: the start button works from here
const int kMusicVolume = 200;
// Degrees to radians through single-precision pi, as the breathing was tuned with.

struct TitleState {
    int32_t titleY = kTitleStartY;  // centre of the title picture; x is always 400
    double titleScale = 1.0;
    double titleDegrees = 0.0;  // phase of the breathing
    int32_t pressAlpha = 0;     // opacity of the start prompt
    int32_t titleFrames = 0;
    int32_t prevInput = 0;
    int32_t background = -1, title = -1, startPrompt = -1, skipHint = -1, music = -1;
};

bool titleFrame(void* p) {
    TitleState& s = *(TitleState*)p;
    const int32_t input = PlatReadInput();
    const int32_t pressed = input & ~s.prevInput;
    if ((pressed & PAD_X) && s.pressAlpha == kPromptFull) {
        PlatStopSound(s.music);
        currentScene = TutorialPromptScene;
        return false;
    }
    if (pressed & (PAD_SPACE | PAD_Z | PAD_C)) {
        s.titleY = kTitleRestY;
        s.pressAlpha = kPromptFull;
    }
    PlatDrawImage(0, 0, s.background, 0);
    PlatDrawImageRotated(400, s.titleY, s.titleScale, 0.0, s.title, 1, 0);
    s.titleDegrees += 1.0;
    s.titleScale -= std::sin(s.titleDegrees * kDegreesToRadians) / 200.0;
    PlatSetBlend(1, s.pressAlpha);
    PlatDrawImageRotated(400, 400, 1.0, 0.0, s.startPrompt, 1, 0);
    PlatSetBlend(0, 0);
    if (s.titleY > kTitleRestY && s.titleFrames > kSlideAfterFrames) s.titleY -= 1;
    if (s.pressAlpha < kPromptFull && s.titleFrames > kFadeAfterFrames) s.pressAlpha += 1;
    if (s.pressAlpha < kPromptFull) PlatDrawImageRotated(610, 560, 1.0, 0.0, s.skipHint, 1, 0);
    s.titleFrames += 1;
    s.prevInput = input;
    return true;
}

}  // namespace

bool TitleScene() {
    SceneFunction entered = currentScene;
    TitleState s;
    s.background = PlatLoadImage(pictureFile(PIC_STAGE_1));
    s.title = PlatLoadImage(pictureFile(PIC_TITLE02));
    // The pictures name the buttons of the device at hand, chosen once.
    const bool pad = PlatPadCount() > 0;
    s.startPrompt =
        PlatLoadImage(pad ? pictureFile(PIC_PRESS_A_BUTTON) : pictureFile(PIC_PRESS_X_KEY));
    s.skipHint = PlatLoadImage(pad ? pictureFile(PIC_SKIP_B_BUTTON) : pictureFile(PIC_SKIP_KEY));
    s.music = PlatLoadSound("sound\\Title_Vell02.wav", 3, -1);
    PlatPlaySound(s.music, PLAY_LOOP, 1);
    PlatSetVolume(kMusicVolume, s.music);
    runFrameLoop("title", titleFrame, &s);
    return currentScene != entered;
}
