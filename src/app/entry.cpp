// entry.cpp -- the program entry: platform start, the scene chain, shutdown.
#include "app/entry.h"

#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/game_state.h"
#include "app/scenes.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "weapons/weapon_system.h"

int gameEntry(SceneFunction firstScene) {
    // A platform that cannot start is reported as a failure, not as a clean exit.
    if (PlatInit() != 0) return 1;
    currentScene = firstScene;
    while (currentScene && currentScene()) {
        // Quitting to the title forgets the game left: levels, points, the band to continue.
        if (frameLoopTakeQuitToTitle()) {
            if (!resetGameState()) break;
            currentScene = TitleScene;
        }
    }
    PlatEnd();
    return 0;
}

SceneFunction movieStartScene(int band, int weapon, int level) {
    if (weapon >= 0) weaponSystem->currentKind = weapon;
    if (level >= 0) {
        int slot = proficiencySlot(weaponSystem->currentKind);
        if (slot >= 0) weaponSystem->proficiencyLevels[slot] = level;
    }
    if (band < 0) return TitleScene;
    // As a continue does: the band comes from savedBand, not from the tutorial choice.
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    return GameScene;
}
