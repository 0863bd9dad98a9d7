// game_state.h -- every piece of the game's state that outlives a frame, in one list: reset to how
// the program starts, saved and restored as a whole (tests, bots and the soak runner use these).
#pragma once

#include <cstdint>

#include "app/end_sequence.h"
#include "app/globals.h"
#include "app/tutorial_prompt.h"
#include "enemies/enemy_system.h"
#include "player/player_graphics.h"
#include "weapons/item_slots.h"
#include "weapons/weapon_system.h"
#include "world/scenery.h"

// The process-wide part: the seven singletons, the frame counter, the camera, the scene chain and
// the random state. The running scene's own record (GameSceneState) is saved beside it.
struct GlobalState {
    PlayerGraphics player;
    WeaponSystem weapons;
    EnemySystem enemies;
    Scenery scenery;
    int32_t itemTimers[kItemSlots];
    EndSequence ending;
    TutorialPrompt prompt;
    int32_t frameCounter;
    float cameraX, cameraY;
    SceneFunction scene;
    uint32_t random;
};

// Creates the singletons if they are missing and puts every piece of state back to how the
// program starts, the game scene's record included; the random state stays as the platform has
// it. False when memory ran out.
bool resetGameState();

// Copies out and back in; loading writes into the same singletons, so pointers into them (actors'
// sheets) stay valid.
void saveGlobalState(GlobalState& out);
void loadGlobalState(const GlobalState& in);
