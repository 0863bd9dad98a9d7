// game_scene.h -- the state of the scene that plays the stages, owned while a game is in progress.
#pragma once

#include <cstdint>

#include "app/globals.h"
#include "app/scene_look.h"
#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "player/player_state.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"
#include "weapons/item_slots.h"
#include "world/stage_events.h"
#include "world/stage_map.h"

struct GameSceneState {
    SceneFunction entered;
    int32_t band;
    uint8_t stageSetupPending;
    uint8_t stageCleared;
    PlayerState playerState;
    int32_t tintPulse;
    int32_t backgroundOffset, signOffset;
    int32_t musicHandle;

    Actor playerActors[kPlayerSlots];
    Actor thrownWeapons[kThrownSlots];
    Actor enemies[kEnemySlots];
    Actor enemyShots[kShotSlots];
    Actor effects[kEffectSlots];
    Actor explosions[kExplosionSlots];
    Actor items[kItemSlots];
    Actor blockActors[kBlockSlots];

    int32_t enemyHp[kEnemySlots];
    int32_t enemyCentreX[kEnemySlots];
    int32_t enemyCentreY[kEnemySlots];
    uint8_t bossFlags[kEnemySlots];
    int32_t itemKinds[kItemSlots];
    uint8_t itemActive[kItemSlots];
    int32_t slotDamage[kThrownSlots];

    SpriteSheet runSheet, deathSheet, deadSheet, bombBlastSheet, largeBombBlastSheet,
        heartItemSheet, knifeItemSheet, lanceItemSheet, swordItemSheet, bombItemSheet,
        reflectorItemSheet, bowItemSheet;
    SoundBank soundBank;
    SceneLook look;  // drawing only
    Tileset tileset;
    StageMap map;
};

static_assert(kThrownSlots == 5, "five weapons can be in flight at once");
static_assert(sizeof(GameSceneState::enemyHp) / sizeof(int32_t) == kEnemySlots &&
                  sizeof(GameSceneState::bossFlags) == kEnemySlots,
              "per-enemy tables are indexed like enemies");

// Clears the record the game scene runs on, as at program start (part of resetGameState).
void resetGameSceneRecord();

// One frame of play; exposed so that tests can step a scene without its loop.
void setUpGameScene(GameSceneState& s);
bool gameSceneFrame(GameSceneState& s);
// After a finished stage clear has moved to the next band: what the new band starts afresh.
// Effects (the barrier among them), explosions, the throw cool-down and the music carry over.
void restartWorld(GameSceneState& s);
// The scene's item arrays and sheets as the item passes take them.
ItemSlots itemSlotsOf(GameSceneState& s);
