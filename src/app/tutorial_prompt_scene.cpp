// tutorial_prompt_scene.cpp -- the menu between title and game: play the tutorial band or not.
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/hand_cursor.h"
#include "app/scenes.h"
#include "app/tutorial_prompt.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "platform/band_data.h"
#include "platform/platform.h"
#include "platform/touch_input.h"
#include "player/player_graphics.h"

namespace {

// Runs the yes/no menu that decides whether the tutorial is played. TutorialPromptScene loads
// pictures and sounds into the shared tutorialPrompt object, resets its state, and lets
// runFrameLoop call promptFrame for each frame. A confirmed choice goes into
// playerGraphics->skipTutorial and currentScene becomes GameScene. Both tutorialPrompt and
// playerGraphics must point to live objects by then.
const int32_t kHandMinX = 150;
const int32_t kHandMaxX = 170;
const int kMusicVolume = 64;
const int kConfirmWaitMs = 250;  // lets the OK sound be heard before the game loads

bool promptFrame(void*) {
    TutorialPrompt& t = *tutorialPrompt;
    // Last frame's input has to be saved before the new read overwrites it; otherwise the two
    // would be equal and no change could be seen.
    t.prevInput = t.input;
    t.input = PlatReadInput();
    if (moveMenuChoice(t.input, t.prevInput, t.selection)) {
        PlatPlaySound(t.cursorSound, PLAY_ONCE);
        showChosenHand(t.handCursors, t.selection);
    }
    // 350 and 500 are the heights at which YES and NO are drawn below, so moving an entry means
    // changing both places.
    const int tapped = tappedMenuEntry(350, 500);
    if (tapped >= 0) t.selection = tapped;
    if (tapped >= 0 || menuConfirmHeld(t.input)) {
        PlatPlaySound(t.okSound, PLAY_ONCE);
        PlatStopSound(t.music);
        PlatWaitMs(kConfirmWaitMs);
        // Entry 0 is YES and entry 1 is NO, so only NO skips the tutorial.
        playerGraphics->skipTutorial = t.selection == 1;
        currentScene = GameScene;
        return false;
    }
    PlatDrawImageStretched(0, 0, kScreenWidth, kScreenHeight, t.backgroundImage, 0);
    PlatDrawImageRotated(400, 200, 1.0, 0.0, t.promptImage, 1, 0);
    // The words start at x 236, right of the hand.
    drawMenuEntry(t.yesImage, 400, 350, t.selection == 0, t.selectImage, 196, 526, 350);
    drawMenuEntry(t.noImage, 400, 500, t.selection == 1, t.selectImage, 196, 526, 500);
    if (PlatTouchInUse())
        drawTapHint(660, 560);
    else
        PlatDrawImageRotated(660, 560, 1.0, 0.0, t.okImage, 1, 0);
    swingHands(t.handCursors, kHandMinX, kHandMaxX, t.handImage);
    return true;
}

}  // namespace

bool TutorialPromptScene() {
    SceneFunction entered = currentScene;
    TutorialPrompt& t = *tutorialPrompt;
    PlatAwaitBandData(kMenuData);
    t.promptImage = PlatLoadImage(pictureFile(PIC_TUTRIALING));
    t.yesImage = PlatLoadImage(pictureFile(PIC_YES));
    t.noImage = PlatLoadImage(pictureFile(PIC_NO));
    t.handImage = PlatLoadImage(pictureFile(PIC_HAND02));
    t.selectImage = PlatLoadImage(pictureFile(PIC_MENU_SELECT));
    t.okImage =
        PlatLoadImage(PlatPadCount() > 0 ? pictureFile(PIC_OK_B_BUTTON) : pictureFile(PIC_OK_KEY));
    t.backgroundImage = PlatLoadImage(pictureFile(PIC_MENU_BACKDROP));
    t.cursorSound = PlatLoadSound("sound\\Cursor.wav", 3);
    t.okSound = PlatLoadSound("sound\\OK.wav", 3);
    t.music = PlatLoadSound("sound\\Tutrial_Select.wav", 3);
    PlatPlaySound(t.music, PLAY_LOOP);
    PlatSetVolume(kMusicVolume, t.music);
    t.handCursors[0] = {kHandMinX, 325, 0, 1};
    t.handCursors[1] = {kHandMinX, 475, 0, 0};
    // The singleton outlives the scene, so a second visit would otherwise begin with the old
    // choice and input.
    t.selection = 0;
    t.input = 0;
    t.prevInput = 0;
    runFrameLoop("prompt", promptFrame, nullptr);
    return currentScene != entered;
}
