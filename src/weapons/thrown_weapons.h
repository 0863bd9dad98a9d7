// thrown_weapons.h -- weapons in flight: tiles, hits on enemies, kills and their rewards, the
// arrow's steering, leaving the screen, and the bomb's arc and landing.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "sprite/actor.h"
#include "weapons/item_slots.h"
#include "weapons/weapon_system.h"
#include "world/stage_map.h"

// The game scene's enemy arrays and per-enemy tables the weapons hit.
struct EnemyTargets {
    Actor (&enemies)[kEnemySlots];
    int32_t (&enemyHp)[kEnemySlots];
    const int32_t (&enemyCentreX)[kEnemySlots];
    const int32_t (&enemyCentreY)[kEnemySlots];
    uint8_t (&bossFlags)[kEnemySlots];
    Actor (&enemyShots)[kShotSlots];
};

// What else a hit pass reads or decides: the band a boss kill may clear (never once the player
// is dead), the blast sheets, the player (for the reflector) and the items kills drop.
struct HitContext {
    // Read.
    int band;
    uint8_t dead;
    const Actor& player;
    SpriteSheet* bombBlastSheet;
    SpriteSheet* largeBombBlastSheet;
    // Written: the boss kill that clears the band sets stageClearedOut; kills drop items.
    uint8_t& stageClearedOut;
    ItemSlots& items;
};

// Knives, lances, arrows and returned projectiles stop at the first solid tile they touch.
void weaponsVersusTiles(WeaponActors& w, const StageMap& map, int band);
// Every thrown slot against every live enemy: damage, kills, rewards and each kind's rules.
void weaponsVersusEnemies(EnemyTargets& t, WeaponActors& w, HitContext& h);
// A guided arrow in thrown slot j turns toward enemy slot i when that enemy is on screen; part
// of the bow's rules in weaponsVersusEnemies.
void steerArrow(int j, int i, EnemyTargets& t, WeaponActors& w);
// Frees every weapon more than 32 pixels outside the screen.
void removeOffscreenWeapons(Actor (&thrownWeapons)[kThrownSlots]);
// The bomb in slot 0: its launch on a throw trigger and its fall.
void updateBombArc(Actor (&thrownWeapons)[kThrownSlots], int32_t input, int32_t prevInput);
// The bomb in slot 0 against walls, ceilings and floors.
void bombVersusTiles(const StageMap& map, Actor (&thrownWeapons)[kThrownSlots], int band);
