// game_over_scene.cpp -- the screen after a game over: Continue in the band of the death, or Exit.
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/hand_cursor.h"
#include "app/scenes.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "platform/touch_input.h"

namespace {

// Offers two entries and turns the choice into what the entry's scene chain does next.
// GameOverScene loads the pictures and sounds into one state record and hands it to the shared
// frame loop, which passes it to gameOverFrame each frame. Continue changes currentScene and Exit
// leaves it alone; comparing it with the scene entered gives the return value that keeps the chain
// running or ends it.
const int32_t kHandMinX = 60;
const int32_t kHandMaxX = 80;
const int kConfirmWaitMs = 250;  // lets the OK sound be heard before the next screen

struct GameOverState {
    int32_t selection;
    HandCursor handCursors[2];
    int32_t prevInput;
    int32_t background, headingImage, continueImage, exitImage, handImage, okImage, selectImage;
    int32_t cursorSound, okSound, music;
};

bool gameOverFrame(void* p) {
    GameOverState& s = *(GameOverState*)p;
    const int32_t input = PlatReadInput();
    if (moveMenuChoice(input, s.prevInput, s.selection)) {
        PlatPlaySound(s.cursorSound, PLAY_ONCE);
        showChosenHand(s.handCursors, s.selection);
    }
    // A tap selects and confirms at once, so it sets the selection before the choice below reads
    // it. A key or button confirms whatever is already selected.
    const int tapped = tappedMenuEntry(200, 400);
    if (tapped >= 0) s.selection = tapped;
    if (tapped >= 0 || menuConfirmHeld(input)) {
        PlatPlaySound(s.okSound, PLAY_ONCE);
        if (s.selection == 0) {
            PlatStopSound(s.music);
            PlatWaitMs(kConfirmWaitMs);
            currentScene = GameScene;
        } else {
            // currentScene stays: the entry sees no next scene and the program ends.
            PlatWaitMs(kConfirmWaitMs);
        }
        return false;
    }
    PlatDrawImageStretched(0, 0, kScreenWidth, kScreenHeight, s.background, 0);
    PlatDrawImageRotated(400, 72, 0.8, 0.0, s.headingImage, 1, 0);
    // The words start at x 150 and stand 20 pixels above their pictures' centres.
    drawMenuEntry(s.continueImage, 400, 200, s.selection == 0, s.selectImage, 110, 560, 180);
    drawMenuEntry(s.exitImage, 400, 400, s.selection == 1, s.selectImage, 110, 560, 380);
    if (PlatTouchInUse())
        drawTapHint(660, 560);
    else
        PlatDrawImageRotated(660, 560, 1.0, 0.0, s.okImage, 1, 0);
    swingHands(s.handCursors, kHandMinX, kHandMaxX, s.handImage);
    // Saved last, because moveMenuChoice needs the previous frame's input beside the current one.
    s.prevInput = input;
    return true;
}

}  // namespace

bool GameOverScene() {
    SceneFunction entered = currentScene;
    GameOverState s = {};
    s.background = PlatLoadImage(pictureFile(PIC_MENU_BACKDROP));
    s.headingImage = PlatLoadImage(pictureFile(PIC_GAMEOVER));
    s.continueImage = PlatLoadImage(pictureFile(PIC_CONTINUE_2));
    s.exitImage = PlatLoadImage(pictureFile(PIC_EXIT_2));
    s.handImage = PlatLoadImage(pictureFile(PIC_HAND02));
    s.selectImage = PlatLoadImage(pictureFile(PIC_MENU_SELECT));
    s.okImage =
        PlatLoadImage(PlatPadCount() > 0 ? pictureFile(PIC_OK_B_BUTTON) : pictureFile(PIC_OK_KEY));
    s.cursorSound = PlatLoadSound("sound\\Cursor.wav", 3);
    s.okSound = PlatLoadSound("sound\\OK.wav", 3);
    s.music = PlatLoadSound("sound\\GameOver_BGM.mp3", 3);
    PlatPlaySound(s.music, PLAY_LOOP);
    s.selection = 0;
    // One hand per entry, 50 pixels above the entries' y of 200 and 400, both starting at the left
    // end of the swing.
    s.handCursors[0] = {kHandMinX, 150, 0, 1};
    s.handCursors[1] = {kHandMinX, 350, 0, 0};
    s.prevInput = 0;
    runFrameLoop("gameover", gameOverFrame, &s);
    // Still equal after Exit, Escape or a closed window, which ends the program; different after
    // Continue or the overlay's quit to title.
    return currentScene != entered;
}
