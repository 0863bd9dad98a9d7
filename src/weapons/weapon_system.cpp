// weapon_system.cpp -- the weapon sheets and images, and the weapon state kept between bands.
#include "weapons/weapon_system.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// The fourteen weapon sheets in building order.
const SheetRow<WeaponSystem> kWeaponSheets[] = {
    // sheet                          file, loop sound, cell w/h, columns, frames, frame time,
    //                                hit box x/y/w/h, loops
    {&WeaponSystem::lanceSheet, {"graphics/Lance.png", nullptr, 32, 8, 1, 1, 1, 12, 0, 8, 8, 0}},
    {&WeaponSystem::knifeSheet, {"graphics/Knife.png", nullptr, 32, 8, 1, 1, 1, 12, 0, 8, 8, 0}},
    {&WeaponSystem::swordSheet,
     {"graphics/Sword.png", "sound\\Sword.wav", 96, 77, 5, 10, 1, 0, 0, 96, 77, 1}},
    {&WeaponSystem::swordBeamSheet,
     {"graphics/Sword_Beam.png", nullptr, 32, 8, 1, 4, 1, 12, 0, 8, 8, 3}},
    {&WeaponSystem::bombSheet,
     {"graphics/Bomb02.png", "sound\\bomb_fire02.wav", 32, 32, 5, 10, 10, 0, 0, 0, 0, 1}},
    {&WeaponSystem::reflectorSheet,
     {"graphics/Reflector03.png", "sound\\magic-reflection1.mp3", 175, 175, 5, 10, 3, 42, 46, 90,
      91, 1}},
    {&WeaponSystem::arrowSheet, {"graphics/Arrow02.png", nullptr, 32, 7, 1, 1, 1, 12, 0, 8, 7, 0}},
    {&WeaponSystem::secretSheet,
     {"graphics/Himitu.png", nullptr, 64, 96, 8, 16, 3, 22, 25, 23, 23, 0}},
    {&WeaponSystem::smallBlastSheet,
     {"graphics/bmb02.png", nullptr, 16, 16, 4, 8, 1, 0, 0, 0, 0, 1}},
    {&WeaponSystem::bigBlastSheet,
     {"graphics/B_bmb.png", nullptr, 128, 128, 4, 8, 5, 0, 0, 0, 0, 3}},
    {&WeaponSystem::hitSparkSheet,
     {"graphics/effect_hit.png", nullptr, 64, 64, 5, 10, 2, 0, 0, 0, 0, 1}},
    {&WeaponSystem::chargingSheet,
     {"graphics/Charge_Effect02.png", "sound\\magic-charge01.wav", 64, 64, 10, 10, 3, 0, 0, 0, 0,
      0}},
    {&WeaponSystem::chargedSheet,
     {"graphics/Charge_OK03.png", "sound\\Charge_OK.wav", 64, 64, 5, 20, 1, 0, 0, 0, 0, 1}},
    {&WeaponSystem::barrierSheet,
     {"graphics/Blue_Barrier_2.png", nullptr, 64, 64, 5, 10, 3, 16, 16, 32, 32, 0}},
};

// Weapon-window pictures of the six kinds that have one, in itemImages order.
const char* const kItemImageFiles[6] = {
    "graphics/Knife_Item.png", "graphics/Lance_Item.png",     "graphics/Sword_Item02.png",
    "graphics/Bomb_Item.png",  "graphics/Reflector_Item.png", "graphics/Bow_Item.png",
};

}  // namespace

// Knife to Bomb keep 0 to 3, Reflector 5 becomes 4, Bow 6 becomes 5 and Secret 7 becomes 6, the
// last of the seven levels. Callers must test for -1 before indexing.
int proficiencySlot(int32_t kind) {
    if (kind < Knife || kind > Secret || kind == Heart) return -1;
    return kind < Heart ? kind : kind - 1;
}

// Leaves currentKind, currentLevel, proficiencyPoints and proficiencyLevels alone, so the weapon
// in hand and its progress carry over. weaponSystem must already point to an object.
void setUpWeapons(Actor (&thrownWeapons)[kThrownSlots]) {
    WeaponSystem& w = *weaponSystem;
    buildSheets(w, kWeaponSheets);
    for (Actor& a : thrownWeapons) resetActor(a);
    w.bombCooling = 0;
    // Locks and tallies belong to enemy slots, not to enemies. A tally of 2 left behind would get
    // the next enemy in that slot hurled at its first bounce.
    std::memset(w.reflectLock, 0, sizeof w.reflectLock);
    std::memset(w.bounceCount, 0, sizeof w.bounceCount);
    w.bombCharged = 0;
    w.reflectorPower = 0;
    // A count of 1 or more with its button up is taken as a release and triggers a throw, so old
    // counts must not survive.
    std::memset(w.chargeCounters, 0, sizeof w.chargeCounters);
    w.charged = 0;
    std::memset(w.arrowUnguided, 0, sizeof w.arrowUnguided);
    w.weaponWindowImage = PlatLoadImage("graphics/Tovak_Window3.png");
    // The order is shared with the window's table of kinds, where Reflector is picture 4 and Bow
    // picture 5.
    for (int k = 0; k < 6; ++k) w.itemImages[k] = PlatLoadImage(kItemImageFiles[k]);
    w.gaugeImage = PlatLoadImage("graphics/Pro_Gauge.png");
    w.gaugeFullImage = PlatLoadImage("graphics/Pro_Gauge_Full.png");
    w.gaugeFrameImage = PlatLoadImage("graphics/Pro_Gauge_Out.png");
    w.starImage = PlatLoadImage("graphics/Star.png");
    w.bombPrevY = 0.0f;
    // One boss killed in a band that needs two does not count toward the next pair.
    w.bossKills = 0;
    w.bombLaunched = 0;
    // Left set, this would switch off the tile test and, with the bomb in hand and slot 0 empty,
    // start a blast without a throw.
    w.bombThrown = 0;
    w.bombAirborne = 0;
    // A lock left closed would keep the slot's next enemy from taking damage until the rules of
    // the kind in hand open it.
    std::memset(w.enemyHitLock, 0, sizeof w.enemyHitLock);
}
