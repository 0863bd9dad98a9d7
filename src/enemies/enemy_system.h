// enemy_system.h -- the enemy kinds and the EnemySystem singleton: enemy sheets, per-slot enemy
// state, the reset for each band and the spawning from map markers.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"
#include "world/stage_map.h"

enum EnemyKind : int32_t {
    Moai = 0,
    Cube = 1,
    Iron = 2,
    Wheel = 3,
    Gamma = 4,
    Malphas = 5,
    Grenade = 6,
};
const int kEnemyKindCount = 7;

struct EnemySystem {
    PlayerSheets playerSheets;  // nothing reads these; the end sequence uses its own copy
    SpriteSheet moaiSheet, cubeSheet, gammaSheet, malphasSheet, grenadeSheet, grenadeJumpSheet,
        ironSheet, wheelSheet, ironBulletSheet, wheelShotSheet, gammaShotSheet, ironChargeSheet;
    int32_t wheelAngle[kEnemySlots] = {};      // Wheel: heading in whole degrees, only increased
    int32_t attackTimer[kEnemySlots] = {};     // Gamma, Wheel: frames toward the next attack
    uint8_t attackPending[kEnemySlots] = {};   // Wheel: burst this frame; Iron: charge under way
    uint8_t jumping[kEnemySlots] = {};         // Grenade: in a hop
    float jumpScratchY[kEnemySlots] = {};      // Grenade: y at the start of a hop step
    float previousY[kEnemySlots] = {};         // Grenade: y before the last hop step
    int32_t groundFrames[kEnemySlots] = {};    // Grenade: frames on ground since the last hop
    uint8_t grenadeGone[kEnemySlots] = {};     // Grenade: found dead, its explosion is due
    uint8_t deathChecked[kEnemySlots] = {};    // the dead-grenade check of the slot is finished
    int32_t soundTimer[kEnemySlots] = {};      // Gamma, Iron, Wheel: frames since the last sound
    uint8_t deathCryPlayed[kEnemySlots] = {};  // Iron, Wheel
    int32_t kind[kEnemySlots] = {};
    // The band's enemy markers are read but still in the map: the walkers' first tile test sees
    // them, and the same pass then takes them out before anything is drawn.
    uint8_t markersPending = 0;
};

extern EnemySystem* enemySystem;

// One row per EnemyKind, in kind order.
struct EnemyKindInfo {
    TileCode mapCode;                 // the marker that places it
    SpriteSheet EnemySystem::*sheet;  // what it shows when placed
    int32_t hitPoints;                // at placing; also the full life bar
    int32_t centreX, centreY;         // half the cell: where homing weapons aim
    bool boss;                        // sets bossFlags
    int32_t barWidth;                 // life bar width, as wide as the cell
};
extern const EnemyKindInfo kEnemyKinds[kEnemyKindCount];

// The kind whose marker code this is, or -1.
int enemyKindOfMarker(TileCode code);

// The Iron keeps its charge effect in effects[kIronChargeEffectBase + slot]; the weapons own
// effects 0 to 4 and the fixed slots from kBarrierEffectSlot on.
const int kIronChargeEffectBase = 5;
const int kIronChargeSlotLimit = kBarrierEffectSlot - kIronChargeEffectBase;  // slots below 92
static_assert(kIronChargeSlotLimit == 92, "an Iron in slot 92 or above has no charge effect");

// How far up and left of a 32-pixel box a blast cell starts so that it is centred on the box: the
// 128-pixel bomb and Grenade blast, and the 192-pixel large bomb blast.
const int kBlastOffset = (128 - 32) / 2;
const int kLargeBlastOffset = (192 - 32) / 2;

// Frees every enemy and enemy shot and resets the per-enemy state (kind excepted); loads the
// enemy sheets. At scene set-up and after each finished stage clear.
void resetEnemies(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]);

// Every frame, after the item markers and before any other enemy pass; acts only in a band's
// first frame: every enemy marker of the band, in scan order, fills slots 0, 1, 2 ... Clears
// stageSetupPending and returns the number placed.
int spawnEnemies(int band, uint8_t& stageSetupPending, const StageMap& map,
                 int32_t (&enemyHp)[kEnemySlots], Actor (&enemies)[kEnemySlots],
                 uint8_t (&bossFlags)[kEnemySlots], int32_t (&enemyCentreX)[kEnemySlots],
                 int32_t (&enemyCentreY)[kEnemySlots]);

// Sets every enemy marker cell of the band to 0.
void removeEnemyMarkers(StageMap& map, int band);
