// bosses.h -- the Iron's and the Wheel's branches of the enemy passes (used by enemy_passes.cpp).
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "sprite/actor.h"

// The Wheel's speed (pixels per frame) and turn (degrees per frame) for its hit points.
struct WheelPhase {
    int32_t speed;
    int32_t turn;
};
WheelPhase wheelPhase(int32_t hp);

// What the attack pass hands a boss in slot i: the shot slot it may fill and the frame's random
// number (0 to 49).
struct BossAttack {
    int slot;
    int freeShot;
    int random;
};

void ironAttack(const BossAttack& a, const Actor& iron, const Actor& player,
                Actor (&enemyShots)[kShotSlots], Actor (&effects)[kEffectSlots],
                const SoundBank& soundBank);
void wheelAttack(const BossAttack& a, const Actor& wheel, const Actor& player,
                 Actor (&enemyShots)[kShotSlots], const SoundBank& soundBank, int32_t hp);
void steerWheel(int slot, Actor& wheel, int32_t hp);
// Movement sound every period frames near the screen, and the death cry once the hit points run
// out (also for a freed slot; never in the ending band).
void bossSounds(int slot, const Actor& boss, int band, const SoundBank& soundBank, int32_t hp);
