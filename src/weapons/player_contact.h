// player_contact.h -- what hurts the player by touch: enemies, enemy shots and bomb blasts, and
// the barrier that takes such a hit instead.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "player/player_state.h"
#include "sprite/actor.h"
#include "sprite/sprite_sheet.h"

// The player as the contact and blast passes see him, with the barrier that may shield him.
struct HitTarget {
    const Actor& player;
    PlayerState& state;
    Actor& barrier;  // effects slot kBarrierEffectSlot; free when no barrier is up
    const SoundBank& soundBank;
    uint8_t stageCleared;
};

// The sheets that make a thrown slot or an explosion a blast.
struct BlastSheets {
    const SpriteSheet* bombBlast;
    const SpriteSheet* largeBombBlast;
};

// Step 12 of the frame, while the player is not invulnerable: every enemy and enemy shot that
// touches him posts a hit, or breaks the barrier when one is up. Nothing hurts in band 0.
void contactVersusPlayer(const Actor (&enemies)[kEnemySlots], const Actor (&enemyShots)[kShotSlots],
                         int band, HitTarget& target);

// Right after, while the player is still not invulnerable: the player's own bomb blast (thrown
// slot 4) and a grenade's blast (explosion slot 99) hurt him in every band.
void blastVersusPlayer(const Actor (&thrownWeapons)[kThrownSlots],
                       const Actor (&explosions)[kExplosionSlots], const BlastSheets& blasts,
                       HitTarget& target);
