// player_hits.h -- the hit protocol: posting a hit, and the barrier taking one instead.
#pragma once

#include "core/sound_bank.h"
#include "player/player_state.h"
#include "sprite/actor.h"

// The tile pass takes a posted hit off the hearts later in the same frame.
void postPlayerHit(PlayerState& p);
// The barrier (effects slot kBarrierEffectSlot) takes a hit instead of the hearts: it breaks with
// a sound and leaves the player invulnerable, neither hurt nor a heart poorer.
void absorbHitWithBarrier(PlayerState& p, Actor& barrier, const SoundBank& soundBank);
