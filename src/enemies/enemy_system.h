// enemy_system.h -- the enemy kinds and the EnemySystem singleton: enemy sheets and per-slot enemy
// state.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"

enum EnemyKind : int32_t {
    Moai = 0,
    Cube = 1,
    Iron = 2,
    Wheel = 3,
    Gamma = 4,
    Malphas = 5,
    Grenade = 6,
};

struct EnemySystem {
    PlayerSheets playerSheets;  // nothing reads these; the end sequence uses its own copy
    SpriteSheet moaiSheet, cubeSheet, gammaSheet, malphasSheet, grenadeSheet, grenadeJumpSheet,
        ironSheet, wheelSheet, ironBulletSheet, wheelShotSheet, gammaShotSheet, ironChargeSheet;
    int32_t wheelAngle[kEnemySlots] = {};
    int32_t attackTimer[kEnemySlots] = {};
    uint8_t attackPending[kEnemySlots] = {};
    uint8_t jumping[kEnemySlots] = {};
    float jumpScratchY[kEnemySlots] = {};
    float previousY[kEnemySlots] = {};
    int32_t groundFrames[kEnemySlots] = {};
    uint8_t grenadeGone[kEnemySlots] = {};
    uint8_t deathChecked[kEnemySlots] = {};
    int32_t soundTimer[kEnemySlots] = {};
    uint8_t deathCryPlayed[kEnemySlots] = {};
    int32_t kind[kEnemySlots] = {};
};

extern EnemySystem* enemySystem;

// Frees every enemy and enemy shot and resets the per-enemy state; loads the enemy sheets. At
// scene set-up and after each finished stage clear.
void resetEnemies(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]);
