// game_scene.h -- the state of the scene that plays the stages, owned while a game is in progress.
#pragma once

#include <cstdint>

#include "app/globals.h"
#include "app/sound_bank.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"
#include "world/stage_events.h"
#include "world/stage_map.h"

const int kPlayerSlots = 10;
const int kActorSlots = 100;

struct GameSceneState {
    SceneFunction entered;
    int32_t band;
    uint8_t stageSetupPending;
    uint8_t stageCleared;
    uint8_t playerAirborne;
    uint8_t hurt;
    uint8_t invulnerable;
    uint8_t pendingDamage;
    uint8_t dead;
    int32_t hearts;
    float prevY;
    int32_t deathTimeMs;
    int32_t input, prevInput;
    uint8_t upHeld, downHeld;
    int32_t throwCooldown;
    int32_t speedBonus;
    int32_t tintPulse;
    int32_t backgroundOffset, signOffset;
    int32_t musicHandle;

    Actor playerActors[kPlayerSlots];
    Actor thrownWeapons[5];
    Actor enemies[kActorSlots];
    Actor enemyShots[kActorSlots];
    Actor effects[kActorSlots];
    Actor explosions[kActorSlots];
    Actor items[kActorSlots];
    Actor blockActors[kBlockSlots];

    int32_t enemyHp[kActorSlots];
    int32_t enemyCentreX[kActorSlots];
    int32_t enemyCentreY[kActorSlots];
    uint8_t bossFlags[kActorSlots];
    int32_t itemKinds[kActorSlots];
    uint8_t itemActive[kActorSlots];
    int32_t slotDamage[5];

    SpriteSheet runSheet, deathSheet, deadSheet, bombBlastSheet, largeBombBlastSheet,
        heartItemSheet, knifeItemSheet, lanceItemSheet, swordItemSheet, bombItemSheet,
        reflectorItemSheet, bowItemSheet;
    SoundBank soundBank;
    Tileset tileset;
    StageMap map;
};

// The running game scene's state, for tools that trace it; null while no game scene runs.
extern const GameSceneState* activeGameScene;

// One frame of play; exposed so that tests can step a scene without its loop.
void setUpGameScene(GameSceneState& s);
bool gameSceneFrame(GameSceneState& s);
// After a finished stage clear has moved to the next band: what the new band starts afresh.
// Effects (the barrier among them), explosions, the throw cool-down and the music carry over.
void restartWorld(GameSceneState& s);
