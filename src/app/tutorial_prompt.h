// tutorial_prompt.h -- the TutorialPrompt singleton: the state of the "play the tutorial?" menu.
#pragma once

#include <cstdint>

#include "app/hand_cursor.h"
#include "sprite/sprite_sheet.h"

struct TutorialPrompt : PlayerSheets {
    int32_t promptImage = 0;
    int32_t yesImage = 0;
    int32_t noImage = 0;
    int32_t handImage = 0;
    int32_t okImage = 0;
    int32_t backgroundImage = 0;
    int32_t selectImage = 0;
    int32_t cursorSound = 0;
    int32_t okSound = 0;
    int32_t music = 0;
    HandCursor handCursors[2];
    int32_t selection = 0;
    int32_t input = 0;
    int32_t prevInput = 0;
};

extern TutorialPrompt* tutorialPrompt;
