// weapon_system.h -- the weapon kinds and the WeaponSystem singleton: weapon sheets, weapon in
// hand, charge, proficiency.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "enemies/enemy_system.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"

enum WeaponKind : int32_t {
    Knife = 0,
    Lance = 1,
    Sword = 2,
    Bomb = 3,
    Heart = 4,
    Reflector = 5,
    Bow = 6,
    Secret = 7,
};

struct WeaponSystem : EnemySystem {
    SpriteSheet lanceSheet, knifeSheet, swordSheet, swordBeamSheet, bombSheet, reflectorSheet,
        arrowSheet, secretSheet, smallBlastSheet, bigBlastSheet, hitSparkSheet, chargingSheet,
        chargedSheet, barrierSheet;
    int32_t currentKind = Lance;
    uint8_t bombCooling = 0;
    uint8_t reflectLock[kEnemySlots] = {};
    int32_t bounceCount[kEnemySlots] = {};
    uint8_t bombCharged = 0;
    uint8_t arrowUnguided[kThrownSlots] = {};
    int32_t itemImages[6] = {};
    int32_t proficiencyPoints = 0;
    int32_t weaponWindowImage = 0;
    int32_t proficiencyLevels[7] = {};
    int32_t currentLevel = 0;
    int32_t gaugeImage = 0;
    int32_t gaugeFullImage = 0;
    int32_t gaugeFrameImage = 0;
    int32_t starImage = 0;
    int32_t bossKills = 0;
    uint8_t bombLaunched = 0;
    float bombPrevY = 0.0f;
    uint8_t bombThrown = 0;
    uint8_t bombAirborne = 0;
    uint8_t enemyHitLock[kEnemySlots] = {};
    int32_t reflectorPower = 0;
    int32_t chargeCounters[3] = {};
    uint8_t charged = 0;
};

extern WeaponSystem* weaponSystem;

// Index of a held kind in proficiencyLevels (the heart has none, so the slots after it shift
// down); -1 for the heart and for anything that is no kind.
int proficiencySlot(int32_t kind);

// The game scene's arrays the weapon passes write: thrown weapons and the damage each deals,
// effects (hit sparks at the thrown slot's index, the charge marker, the reflector field),
// explosions of kills (at the killing slot's index), and the shared sounds.
struct WeaponActors {
    Actor (&thrownWeapons)[kThrownSlots];
    int32_t (&slotDamage)[kThrownSlots];
    Actor (&effects)[kEffectSlots];
    Actor (&explosions)[kExplosionSlots];
    const SoundBank& soundBank;
};

// Loads the weapon sheets and images and resets the per-band weapon state; frees every thrown
// weapon. At scene set-up and after each finished stage clear.
void setUpWeapons(Actor (&thrownWeapons)[kThrownSlots]);
// The game-over penalty: every weapon but the hidden one drops a proficiency level.
void loseProficiencyOnGameOver();
