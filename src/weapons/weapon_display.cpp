// weapon_display.cpp -- drawing the weapon window, the proficiency gauge and the bounce gauges.
#include "weapons/weapon_display.h"

#include "core/globals.h"
#include "platform/platform.h"
#include "weapons/weapon_system.h"

namespace {

// The window picture of each kind, as an index into itemImages; -1 leaves the window empty.
const int kWindowImageOfKind[] = {
    0,   // Knife
    1,   // Lance
    2,   // Sword
    3,   // Bomb
    -1,  // Heart, never in hand
    4,   // Reflector
    5,   // Bow
    -1,  // Secret
};
const int kKindCount = sizeof kWindowImageOfKind / sizeof kWindowImageOfKind[0];

const int kWindowX = 375, kWindowY = 30;
const int kWeaponX = 388, kWeaponY = 42;

const int kGaugeX = 450, kGaugeY = 30, kGaugeBottom = 45;
const int kGaugeFrameX = 445, kGaugeFrameY = 25;
const int kFullGaugeLevel = 3;
// One star per level up to three, 20 pixels apart under the gauge.
const int kStarX = 450, kStarY = 55, kStarStep = 20, kMaxStars = 3;

const int kBounceBarWidth = 32;
const int kBouncesToHurl = 3;

}  // namespace

void drawWeaponWindow() {
    const WeaponSystem& w = *weaponSystem;
    PlatDrawImage(kWindowX, kWindowY, w.weaponWindowImage, 1);
    if (w.currentKind < 0 || w.currentKind >= kKindCount) return;
    const int image = kWindowImageOfKind[w.currentKind];
    if (image >= 0) PlatDrawImage(kWeaponX, kWeaponY, w.itemImages[image], 1);
}

void drawProficiencyGauge() {
    const WeaponSystem& w = *weaponSystem;
    if (w.currentLevel < kFullGaugeLevel)
        PlatDrawImageStretched(kGaugeX, kGaugeY, kGaugeX + (w.proficiencyPoints * 15) / 2,
                               kGaugeBottom, w.gaugeImage, 1);
    else
        PlatDrawImage(kGaugeX, kGaugeY, w.gaugeFullImage, 1);
    PlatDrawImage(kGaugeFrameX, kGaugeFrameY, w.gaugeFrameImage, 1);
    for (int star = 0; star < kMaxStars && star < w.currentLevel; ++star)
        PlatDrawImage(kStarX + kStarStep * star, kStarY, w.starImage, 1);
}

void drawBounceGauges(const Actor (&enemies)[kEnemySlots], const uint8_t (&bossFlags)[kEnemySlots],
                      int32_t signOffset) {
    const WeaponSystem& w = *weaponSystem;
    if (w.currentKind != Reflector) return;
    const int32_t fill = PlatColor(0, 200, 0), outline = PlatColor(128, 0, 128);
    for (int i = 0; i < kEnemySlots; ++i) {
        const Actor& e = enemies[i];
        if (!e.sheet || bossFlags[i]) continue;
        // signOffset is minus the camera's x, so this is the enemy's screen x.
        const int x0 = (int)e.x + (int)cameraX + 2 * signOffset;
        const int y0 = (int)e.y;
        PlatDrawBox(x0, y0 + 5, x0 + (w.bounceCount[i] * kBounceBarWidth) / kBouncesToHurl, y0 + 10,
                    fill, 1);
        PlatDrawBox(x0, y0 + 5, x0 + kBounceBarWidth, y0 + 10, outline, 0);
    }
}
