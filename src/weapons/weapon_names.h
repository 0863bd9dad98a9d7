// weapon_names.h -- the weapon kinds by the names the player's files use (saves, records), with
// each kind's proficiency slot; a table of its own so that file parsers link nothing else.
#pragma once

#include <cstdint>

struct WeaponName {
    const char* name;
    int32_t slot;  // in WeaponSystem::proficiencyLevels; -1 for the heart, which has no level
};
const int kWeaponKinds = 8;  // Knife .. Secret
extern const WeaponName kWeaponNames[kWeaponKinds];

// "knife" .. "secret"; null for anything that is no kind.
const char* weaponKindName(int32_t kind);
// The kind of a name (the first `length` bytes of it when length >= 0), or -1.
int32_t weaponKindByName(const char* name, int length = -1);
