// player_contact.cpp -- enemies, enemy shots and blasts against the player and his barrier.
#include "weapons/player_contact.h"

#include "player/player_hits.h"

namespace {

const int kTutorialBand = 0;
const int kBombBlastSlot = 4;
const int kGrenadeBlastSlot = 99;
static_assert(kBombBlastSlot < kThrownSlots && kGrenadeBlastSlot < kExplosionSlots,
              "blast slots lie inside their arrays");

bool canBeHurt(const HitTarget& t) { return !t.state.dead && !t.stageCleared; }

// One thing touching the player: a hit when no barrier is up, the barrier broken when it touches
// the barrier. The barrier breaking makes the player invulnerable, so nothing later in the same
// pass gets through: the barrier shields the whole hit, not just the first toucher.
void touch(const Actor& thing, HitTarget& t) {
    if (actorsOverlap(thing, t.player) && !t.barrier.sheet && !t.state.invulnerable)
        postPlayerHit(t.state);
    if (actorsOverlap(thing, t.barrier)) absorbHitWithBarrier(t.state, t.barrier, t.soundBank);
}

}  // namespace

void contactVersusPlayer(const Actor (&enemies)[kEnemySlots], const Actor (&enemyShots)[kShotSlots],
                         int band, HitTarget& target) {
    static_assert(kEnemySlots == kShotSlots, "enemies and their shots are visited side by side");
    if (!canBeHurt(target) || band == kTutorialBand) return;
    for (int k = 0; k < kEnemySlots; ++k) {
        touch(enemies[k], target);
        touch(enemyShots[k], target);
    }
}

void blastVersusPlayer(const Actor (&thrownWeapons)[kThrownSlots],
                       const Actor (&explosions)[kExplosionSlots], const BlastSheets& blasts,
                       HitTarget& target) {
    if (!canBeHurt(target)) return;
    const Actor& bomb = thrownWeapons[kBombBlastSlot];
    if (bomb.sheet && (bomb.sheet == blasts.bombBlast || bomb.sheet == blasts.largeBombBlast))
        touch(bomb, target);
    const Actor& grenade = explosions[kGrenadeBlastSlot];
    if (grenade.sheet && grenade.sheet == blasts.bombBlast) touch(grenade, target);
}
