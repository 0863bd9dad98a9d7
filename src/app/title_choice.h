// title_choice.h -- CONTINUE or NEW GAME on the title, in the start prompt's place, when a
// player's game finds a save.
#pragma once

#include <cstdint>

#include "app/save_game.h"

struct TitleChoice {
    bool offered = false;      // a save was found: the two choices stand in for the start prompt
    int32_t chosen = 0;        // 0 CONTINUE, 1 NEW GAME
    bool enterWasDown = true;  // Enter still held from before the title counts only once let go
    int32_t cursorSound = -1, okSound = -1;
    SaveGame save;
};

// At the title's start: reads the save (a player's game only) and loads the choice's sounds.
void titleChoiceStart(TitleChoice& c);
// One title frame: up and down move the choice, throw or Enter takes it once `ready` (when the
// start prompt would work). Taking it sets currentScene (CONTINUE: the game scene in the saved
// band with the saved weapons; NEW GAME: the tutorial prompt) and returns true.
bool titleChoiceStep(TitleChoice& c, int32_t input, int32_t prevInput, bool ready);
// The two choices where the start prompt stands, the chosen one lit; under the blend in force.
void titleChoiceDraw(const TitleChoice& c);
