// enemy_passes.h -- the per-frame enemy passes, in the order the game frame runs them.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"
#include "world/stage_map.h"

// Right after spawning: Gammas shoot, Irons charge and fire beams, Wheels fire bursts. Draws one
// PlatRandom number per call. An enemy that finds no free shot slot waits, its timer held.
void updateEnemyAttacks(Actor (&enemyShots)[kShotSlots], const Actor (&enemies)[kEnemySlots],
                        const Actor& player, Actor (&effects)[kEffectSlots],
                        const SoundBank& soundBank, const int32_t (&enemyHp)[kEnemySlots]);

// Before the weapons' hits: a Grenade found freed, whatever freed it, explodes in explosions[99].
void explodeDeadGrenades(const Actor (&enemies)[kEnemySlots], Actor (&explosions)[kExplosionSlots],
                         SpriteSheet* bombBlastSheet);

// After the update pass: enemies that left the screen downwards or upwards, and shots that left
// it on any side, are freed (their positions kept).
void cullEnemiesAndShots(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]);

// Walkers wake as the camera nears, Gammas follow the player, Wheels circle, Grenades rest
// between hops; ordinary enemies face the way they walk.
void steerEnemies(Actor (&enemies)[kEnemySlots], const uint8_t (&bossFlags)[kEnemySlots],
                  const int32_t (&enemyHp)[kEnemySlots], const Actor& player);

// After the player's tile pass: walls, floors and falls of the walkers, the Grenade's hops,
// movement sounds and the bosses' death cries. In a band's first frame it then takes the enemy
// markers out of the map, after their own walkers have met them.
void updateEnemyPhysics(StageMap& map, Actor (&enemies)[kEnemySlots], int band,
                        const SoundBank& soundBank, const int32_t (&enemyHp)[kEnemySlots],
                        uint8_t playerAirborne);

// After every actor is drawn: a red life bar in an olive frame along the top of each enemy.
void drawEnemyLifeBars(const Actor (&enemies)[kEnemySlots], int32_t signOffset,
                       const int32_t (&enemyHp)[kEnemySlots]);
