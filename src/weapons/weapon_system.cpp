// weapon_system.cpp -- the weapon sheets and images, and the weapon state kept between bands.
#include "weapons/weapon_system.h"

#include <cstring>

#include "core/picture_manifest.h"
#include "platform/platform.h"

namespace {

// The fourteen weapon sheets in building order.
const SheetRow<WeaponSystem> kWeaponSheets[] = {
    // sheet                          picture (file and cells), loop sound, frame time,
    //                                hit box x/y/w/h, loops
    {&WeaponSystem::lanceSheet, {PIC_LANCE, nullptr, 1, 12, 0, 8, 8, 0}},
    {&WeaponSystem::knifeSheet, {PIC_KNIFE, nullptr, 1, 12, 0, 8, 8, 0}},
    {&WeaponSystem::swordSheet, {PIC_SWORD, "sound\\Sword.wav", 1, 0, 0, 96, 77, 1}},
    {&WeaponSystem::swordBeamSheet, {PIC_SWORD_BEAM, nullptr, 1, 12, 0, 8, 8, 3}},
    {&WeaponSystem::bombSheet, {PIC_BOMB02, "sound\\bomb_fire02.wav", 10, 0, 0, 0, 0, 1}},
    {&WeaponSystem::reflectorSheet,
     {PIC_REFLECTOR03, "sound\\magic-reflection1.mp3", 3, 42, 46, 90, 91, 1}},
    {&WeaponSystem::arrowSheet, {PIC_ARROW02, nullptr, 1, 12, 0, 8, 7, 0}},
    {&WeaponSystem::secretSheet, {PIC_HIMITU, nullptr, 3, 22, 25, 23, 23, 0}},
    {&WeaponSystem::smallBlastSheet, {PIC_BMB02, nullptr, 1, 0, 0, 0, 0, 1}},
    {&WeaponSystem::bigBlastSheet, {PIC_B_BMB, nullptr, 5, 0, 0, 0, 0, 3}},
    {&WeaponSystem::hitSparkSheet, {PIC_EFFECT_HIT, nullptr, 2, 0, 0, 0, 0, 1}},
    {&WeaponSystem::chargingSheet,
     {PIC_CHARGE_EFFECT02, "sound\\magic-charge01.wav", 3, 0, 0, 0, 0, 0}},
    {&WeaponSystem::chargedSheet, {PIC_CHARGE_OK03, "sound\\Charge_OK.wav", 1, 0, 0, 0, 0, 1}},
    {&WeaponSystem::barrierSheet, {PIC_BLUE_BARRIER_2, nullptr, 3, 16, 16, 32, 32, 0}},
};

// Weapon-window pictures of the six kinds that have one, in itemImages order.
const PictureId kItemPictures[6] = {
    PIC_KNIFE_ITEM, PIC_LANCE_ITEM,     PIC_SWORD_ITEM02,
    PIC_BOMB_ITEM,  PIC_REFLECTOR_ITEM, PIC_BOW_ITEM,
};

}  // namespace

// Knife to Bomb keep their numbers 0 to 3. Past the heart each number drops by one: Reflector 5
// gives 4, Bow 6 gives 5 and Secret 7 gives 6, the last index of proficiencyLevels. The slot
// column of kWeaponNames holds the same mapping, so the two must change together.
int proficiencySlot(int32_t kind) {
    if (kind < Knife || kind > Secret || kind == Heart) return -1;
    return kind < Heart ? kind : kind - 1;
}

// The kind in hand, the proficiency points and the levels are left alone here, so they carry over
// from one band to the next.
void setUpWeapons(Actor (&thrownWeapons)[kThrownSlots]) {
    WeaponSystem& w = *weaponSystem;
    buildSheets(w, kWeaponSheets);
    for (Actor& a : thrownWeapons) resetActor(a);
    w.bombCooling = 0;
    std::memset(w.reflectLock, 0, sizeof w.reflectLock);
    std::memset(w.bounceCount, 0, sizeof w.bounceCount);
    // While this flag is set, an uncharged bomb throw leaves slotDamage[4] as it is, so a stale
    // flag would give the next plain bomb the 30 of a charged one instead of its 15.
    w.bombCharged = 0;
    w.reflectorPower = 0;
    // updateChargeAndThrow returns before it clears the counters while the stage is cleared, so a
    // count can survive until here. Kept, it would pass for a released button and throw a weapon
    // unasked.
    std::memset(w.chargeCounters, 0, sizeof w.chargeCounters);
    w.charged = 0;
    std::memset(w.arrowUnguided, 0, sizeof w.arrowUnguided);
    w.weaponWindowImage = PlatLoadImage(pictureFile(PIC_TOVAK_WINDOW3));
    // Index k equals proficiencySlot for Knife to Bow. Secret's slot 6 lies past the end of
    // itemImages.
    for (int k = 0; k < 6; ++k) w.itemImages[k] = PlatLoadImage(pictureFile(kItemPictures[k]));
    w.gaugeImage = PlatLoadImage(pictureFile(PIC_PRO_GAUGE));
    w.gaugeFullImage = PlatLoadImage(pictureFile(PIC_PRO_GAUGE_FULL));
    w.gaugeFrameImage = PlatLoadImage(pictureFile(PIC_PRO_GAUGE_OUT));
    w.starImage = PlatLoadImage(pictureFile(PIC_STAR));
    w.bombPrevY = 0.0f;
    w.bossKills = 0;
    w.bombLaunched = 0;
    w.bombThrown = 0;
    w.bombAirborne = 0;
    std::memset(w.enemyHitLock, 0, sizeof w.enemyHitLock);
}
