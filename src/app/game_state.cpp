// game_state.cpp -- the one reset, save and restore of the game's lasting state.
#include "app/game_state.h"

#include <cstring>

#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/singletons.h"
#include "platform/backend.h"
#include "weapons/item_timers.h"

bool resetGameState() {
    if (!createSingletons()) return false;
    *playerGraphics = PlayerGraphics();
    *weaponSystem = WeaponSystem();
    *enemySystem = EnemySystem();
    *scenery = Scenery();
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    *endSequence = EndSequence();
    endSequence->savedBand = 0;
    *tutorialPrompt = TutorialPrompt();
    resetGameSceneRecord();
    resetGameClock();
    FrameCounter = 0;
    cameraX = 0.0f;
    cameraY = 0.0f;
    currentScene = nullptr;
    // The random state is left alone: it is the platform's, seeded as the run was started.
    return true;
}

void saveGlobalState(GlobalState& out) {
    out.player = *playerGraphics;
    out.weapons = *weaponSystem;
    out.enemies = *enemySystem;
    out.scenery = *scenery;
    std::memcpy(out.itemTimers, itemTimers, sizeof out.itemTimers);
    out.ending = *endSequence;
    out.prompt = *tutorialPrompt;
    out.frameCounter = FrameCounter;
    out.cameraX = cameraX;
    out.cameraY = cameraY;
    out.scene = currentScene;
    out.random = PlatRandomState();
}

void loadGlobalState(const GlobalState& in) {
    *playerGraphics = in.player;
    *weaponSystem = in.weapons;
    *enemySystem = in.enemies;
    *scenery = in.scenery;
    std::memcpy(itemTimers, in.itemTimers, sizeof in.itemTimers);
    *endSequence = in.ending;
    *tutorialPrompt = in.prompt;
    FrameCounter = in.frameCounter;
    cameraX = in.cameraX;
    cameraY = in.cameraY;
    currentScene = in.scene;
    PlatSetRandomState(in.random);
}
