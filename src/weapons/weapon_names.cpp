// weapon_names.cpp -- one table of the kinds' names and slots, in WeaponKind order.
#include "weapons/weapon_names.h"

#include <cstring>

// Turns a weapon kind's number into its name and back by position in one table, so the rows must
// keep the WeaponKind order.
const WeaponName kWeaponNames[kWeaponKinds] = {
    {"knife", 0},  {"lance", 1},     {"sword", 2}, {"bomb", 3},
    {"heart", -1}, {"reflector", 4}, {"bow", 5},   {"secret", 6},
};

const char* weaponKindName(int32_t kind) {
    return kind >= 0 && kind < kWeaponKinds ? kWeaponNames[kind].name : nullptr;
}

int32_t weaponKindByName(const char* name, int length) {
    // Without the equal-length test, the single byte "s" would match "sword".
    const size_t n = length >= 0 ? (size_t)length : std::strlen(name);
    for (int k = 0; k < kWeaponKinds; ++k)
        if (std::strlen(kWeaponNames[k].name) == n && !std::strncmp(kWeaponNames[k].name, name, n))
            return k;
    return -1;
}
