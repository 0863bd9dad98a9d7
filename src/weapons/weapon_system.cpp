// weapon_system.cpp -- the weapon sheets and images, and the weapon state kept between bands.
#include "weapons/weapon_system.h"

void setUpWeapons(Actor (&thrownWeapons)[kThrownSlots]) {
    for (Actor& a : thrownWeapons) resetActor(a);
}

void loseProficiencyOnGameOver() {}
