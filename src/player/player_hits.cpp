// player_hits.cpp -- posting hits and breaking the barrier.
#include "player/player_hits.h"

#include "platform/platform.h"

// takePlayerDamage looks at pendingDamage only while hurt is set, so both go up together.
void postPlayerHit(PlayerState& p) { p.hurt = p.invulnerable = p.pendingDamage = 1; }

void absorbHitWithBarrier(PlayerState& p, Actor& barrier, const SoundBank& soundBank) {
    PlatPlaySound(soundBank.sounds[SND_BARRIER_OFF], PLAY_ONCE);
    p.invulnerable = 1;
    // With no sheet, the next hazard hit goes to postPlayerHit.
    barrier.sheet = nullptr;
}
