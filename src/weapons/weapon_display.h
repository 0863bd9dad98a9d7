// weapon_display.h -- the HUD of the weapon in hand: its window, the proficiency gauge with its
// level stars, and the reflector's bounce gauges over enemies.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "sprite/actor.h"

// Step 34, after the hearts: the window frame and the picture of the weapon in hand (none for
// the hidden weapon).
void drawWeaponWindow();
// Step 34, after the window: the gauge fill (points toward the next level, full from level 3),
// its frame and one star per level up to three.
void drawProficiencyGauge();
// Step 33, after the enemy life bars, only while the reflector is in hand: each ordinary enemy's
// bounce tally as a bar over its top edge.
void drawBounceGauges(const Actor (&enemies)[kEnemySlots], const uint8_t (&bossFlags)[kEnemySlots],
                      int32_t signOffset);
