// weapon_throw.h -- charging the weapon in hand, proficiency levels, and throwing it.
#pragma once

#include <cstdint>

#include "player/player_state.h"
#include "weapons/weapon_system.h"

// The three throw buttons, in chargeCounters order: X, A and W.
const int32_t kThrowButtons[3] = {0x20, 0x80, 0x800};

// Frames a throw button must be held alone to complete a charge of the kind at a level; 0 when
// the kind cannot be charged (the hidden weapon, a knife at level 10 or more, no kind at all).
int32_t chargeThreshold(int32_t kind, int32_t level);

// Once per frame of play, right after the player's controls: counts the throw buttons, shows the
// charge marker and flash, turns points into levels, and throws on a press or a release.
void updateChargeAndThrow(PlayerState& p, const Actor& player, uint8_t stageCleared,
                          WeaponActors& w);
