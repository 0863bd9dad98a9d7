// weapon_names.h -- the weapon kinds by the names the player's files use.
#pragma once

#include <cstdint>

const int kWeaponKinds = 8;  // Knife .. Secret

// "knife" .. "secret"; null for anything that is no kind.
const char* weaponKindName(int32_t kind);
// The kind of a name, or -1.
int32_t weaponKindByName(const char* name);
