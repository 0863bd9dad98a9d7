// reflector.h -- the reflector field's rules for one enemy slot: following the player, returning
// enemy shots, knocking enemies back and hurling them.
#pragma once

#include "weapons/thrown_weapons.h"

// The reflector's case of kindHitRules, for enemy slot i; runs once per (thrown slot, live enemy)
// pair while the reflector is in hand.
void reflectorRules(int i, EnemyTargets& t, WeaponActors& w, HitContext& h);
