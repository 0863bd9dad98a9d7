// slot_counts.h -- the size of every fixed actor array and per-slot table of the game scene.
#pragma once

// Slot i of every per-enemy table is the same enemy as enemies[i]; likewise for items and
// thrown weapons.
const int kPlayerSlots = 10;
const int kThrownSlots = 5;
const int kEnemySlots = 100;
const int kShotSlots = 100;
const int kEffectSlots = 100;
const int kExplosionSlots = 100;
const int kItemSlots = 100;
const int kBlockSlots = 500;

// Effect slots with a fixed use: the barrier, the charge marker and the reflector field.
const int kBarrierEffectSlot = 97;
const int kChargeEffectSlot = 98;
const int kReflectorEffectSlot = 99;
static_assert(kReflectorEffectSlot < kEffectSlots, "fixed effect slots lie inside effects");
