// weapon_names.cpp -- one table of the kinds' names, in WeaponKind order.
#include "weapons/weapon_names.h"

#include <cstring>

namespace {

const char* const kNames[kWeaponKinds] = {"knife", "lance",     "sword", "bomb",
                                          "heart", "reflector", "bow",   "secret"};

}  // namespace

const char* weaponKindName(int32_t kind) {
    return kind >= 0 && kind < kWeaponKinds ? kNames[kind] : nullptr;
}

int32_t weaponKindByName(const char* name) {
    for (int k = 0; k < kWeaponKinds; ++k)
        if (!std::strcmp(kNames[k], name)) return k;
    return -1;
}
