// title_scene.cpp -- the first screen: the sliding, breathing title, the fading start prompt, skip.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frame_loop.h"
#include "app/game_state.h"
#include "app/globals.h"
#include "app/menu.h"
#include "app/menu_draw.h"
#include "app/menu_text.h"
#include "app/records.h"
#include "app/scenes.h"
#include "app/time_attack.h"
#include "app/title_choice.h"
#include "core/angles.h"
#include "core/picture_manifest.h"
#include "platform/band_data.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/touch_input.h"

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
    bool pad = false;        // the prompts name the controller's buttons
    bool musicLate = false;  // its file has not arrived yet (the browser's data packages)
    // The prompts as text when the bindings or the controller's family are not what the
    // pictures show; empty when the pictures are right.
    char startText[48] = "", skipText[64] = "";
    char optionsText[32] = "";
    char recordsText[32] = "";  // empty until a band has been cleared
    bool openRecords = false;   // back from a time attack: its records screen again
    TitleChoice choice;  // CONTINUE / NEW GAME in the prompt's place when there is a save
};

const int kHintCell = 2;
const int kOptionsX = 14, kOptionsY = 578;  // the options hint, bottom left
const int kRecordsX = 250;                  // the records hint beside it

// Played by touch, the prompts ask for taps: the start and skip words in the block font.
void tapPrompts(TitleState& s) {
    std::snprintf(s.startText, sizeof s.startText, "TAP TO START");
    std::snprintf(s.skipText, sizeof s.skipText, "TAP TO SKIP");
    std::snprintf(s.optionsText, sizeof s.optionsText, "TAP: OPTIONS");
    if (s.recordsText[0]) std::snprintf(s.recordsText, sizeof s.recordsText, "TAP: RECORDS");
}

// The prompts' words for the bindings in force, and whether the pictures already say them.
void choosePrompts(TitleState& s) {
    char start[32], skip[40], back[16];
    menuActionNames(ACTION_THROW, s.pad, start, sizeof start);
    menuActionNames(ACTION_JUMP, s.pad, skip, sizeof skip);
    const bool pictured = s.pad ? PlatPadFamily() == PAD_FAMILY_XBOX && !std::strcmp(start, "A")
                                : !std::strcmp(start, "X");
    const bool skipPictured =
        s.pad ? PlatPadFamily() == PAD_FAMILY_XBOX && !std::strcmp(skip, "B / Y / START")
              : !std::strcmp(skip, "Z / C / SPACE");
    s.startText[0] = s.skipText[0] = 0;
    if (!pictured) std::snprintf(s.startText, sizeof s.startText, "PRESS %s", start);
    if (!skipPictured) std::snprintf(s.skipText, sizeof s.skipText, "SKIP: %s", skip);
    PlatBindingName(true, 4, back, sizeof back);  // the controller's Back
    std::snprintf(s.optionsText, sizeof s.optionsText, "%s: OPTIONS", s.pad ? back : "O");
    s.recordsText[0] = 0;
    for (const BandRecord& r : records.band)
        if (r.cleared) std::snprintf(s.recordsText, sizeof s.recordsText, "%s: RECORDS",
                                     s.pad ? "RB" : "R");
    if (PlatTouchInUse()) tapPrompts(s);
}

bool recordsAsked(const TitleState& s) {
    if (!s.recordsText[0]) return false;
    const MenuInput in = PlatMenuInput();
    if (in.presses & MENU_RECORDS) return true;
    return (in.presses & MENU_CLICK) && in.pointerY >= kOptionsY - 6 && in.pointerX >= kRecordsX &&
           in.pointerX < kRecordsX + 200;
}

bool optionsAsked() {
    const MenuInput in = PlatMenuInput();
    if (in.presses & MENU_OPTIONS) return true;
    return (in.presses & MENU_CLICK) && in.pointerY >= kOptionsY - 6 && in.pointerX >= 0 &&
           in.pointerX < kOptionsX + 200;
}

// A tap (or a click) on the picture, off the hints, skips the introduction, then starts; on the
// CONTINUE / NEW GAME choice it takes the row it lands on (the panel of title_choice.cpp).
int32_t tapAsPress(TitleState& s) {
    const MenuInput in = PlatMenuInput();
    if (!(in.presses & MENU_CLICK) || in.pointerX < 0 || optionsAsked() || recordsAsked(s))
        return 0;
    if (s.pressAlpha != kPromptFull) return PAD_SPACE;
    if (s.choice.offered) {
        if (in.pointerX < 238 || in.pointerX > 562 || in.pointerY < 364 || in.pointerY > 470)
            return 0;
        s.choice.chosen = in.pointerY < 416 ? 0 : 1;
    }
    return PAD_X;
}

// The title's music, at the start or, in the browser, once its package has arrived: a browser
// plays nothing before the first tap anyway.
void startMusic(TitleState& s) {
    s.musicLate = !PlatBandDataReady(kMenuData);
    if (s.musicLate) return;
    s.music = PlatLoadSound("sound\\Title_Vell02.wav", 3);
    PlatPlaySound(s.music, PLAY_LOOP);
    PlatSetVolume(kMusicVolume, s.music);
}

void drawCentred(const char* text, int y, int cell) {
    menuDrawShadowed(text, 400 - menuTextWidth(text, cell) / 2, y - kGlyphH * cell / 2, cell, cell,
                     PlatColor(255, 240, 176));
}

bool titleFrame(void* p) {
    TitleState& s = *(TitleState*)p;
    const int32_t input = PlatReadInput();
    const int32_t tap = tapAsPress(s);
    const int32_t pressed = (input & ~s.prevInput) | tap;
    if (titleChoiceStep(s.choice, input | tap, s.prevInput & ~tap, s.pressAlpha == kPromptFull)) {
        PlatStopSound(s.music);
        return false;
    }
    if ((pressed & PAD_X) && s.pressAlpha == kPromptFull && !s.choice.offered) {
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
    if (s.choice.offered)
        titleChoiceDraw(s.choice);
    else if (s.startText[0])
        drawCentred(s.startText, 400, 4);
    else
        PlatDrawImageRotated(400, 400, 1.0, 0.0, s.startPrompt, 1, 0);
    PlatSetBlend(0, 0);
    if (s.titleY > kTitleRestY && s.titleFrames > kSlideAfterFrames) s.titleY -= 1;
    if (s.pressAlpha < kPromptFull && s.titleFrames > kFadeAfterFrames) s.pressAlpha += 1;
    if (s.pressAlpha < kPromptFull && s.skipText[0])
        menuDrawShadowed(s.skipText, 780 - menuTextWidth(s.skipText, kHintCell), 560, kHintCell, 1,
                         PlatColor(240, 240, 255));
    else if (s.pressAlpha < kPromptFull)
        PlatDrawImageRotated(610, 560, 1.0, 0.0, s.skipHint, 1, 0);
    menuDrawShadowed(s.optionsText, kOptionsX, kOptionsY, kHintCell, 1, PlatColor(200, 200, 230));
    if (s.recordsText[0])
        menuDrawShadowed(s.recordsText, kRecordsX, kOptionsY, kHintCell, 1,
                         PlatColor(200, 200, 230));
    s.titleFrames += 1;
    s.prevInput = input;
    if (s.musicLate) startMusic(s);
    if (optionsAsked()) {
        frameLoopOpenMenu(SCREEN_OPTIONS);
        s.prevInput = ~0;  // a key held on closing the options does not act on the title
    } else if (s.openRecords || recordsAsked(s)) {
        frameLoopOpenMenu(SCREEN_RECORDS);
        s.openRecords = false;
        s.prevInput = ~0;
    }
    choosePrompts(s);  // the options may have changed the bindings
    return true;
}

}  // namespace

bool TitleScene() {
    SceneFunction entered = currentScene;
    TitleState s;
    if (timeAttackEndAtTitle()) {
        // Back from a time attack: the title at rest, its records screen open again.
        resetGameState();
        currentScene = entered;
        s.openRecords = true;
        s.titleY = kTitleRestY;
        s.pressAlpha = kPromptFull;
    }
    s.background = PlatLoadImage(pictureFile(PIC_STAGE_1));
    s.title = PlatLoadImage(pictureFile(PIC_TITLE02));
    // The pictures name the buttons of the device at hand, chosen once.
    const bool pad = PlatPadCount() > 0;
    s.pad = pad;
    choosePrompts(s);
    titleChoiceStart(s.choice);
    s.startPrompt =
        PlatLoadImage(pad ? pictureFile(PIC_PRESS_A_BUTTON) : pictureFile(PIC_PRESS_X_KEY));
    s.skipHint = PlatLoadImage(pad ? pictureFile(PIC_SKIP_B_BUTTON) : pictureFile(PIC_SKIP_KEY));
    startMusic(s);
    runFrameLoop("title", titleFrame, &s);
    if (currentScene == GameScene) PlatStopSound(s.music);  // a time attack begins
    return currentScene != entered;
}
