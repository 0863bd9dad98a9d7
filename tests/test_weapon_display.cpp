// test_weapon_display.cpp -- the weapon window, the proficiency gauge and stars, the bounce gauges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/singletons.h"
#include "core/globals.h"
#include "headless.h"
#include "platform/platform.h"
#include "weapons/weapon_display.h"
#include "weapons/weapon_system.h"

namespace {

// Calls the weapon window, proficiency gauge and bounce gauge functions against the headless
// platform, which logs draws, and checks the logged images, positions and sizes in drawing order.
// SetUp gives weaponSystem pretend pictures of known size; a test then sets the kind, level,
// points or bounce tallies there and draws. These settings live in shared globals, so TearDown
// puts them back for the next test.
class WeaponDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        // The weapon set-up loads these in the game; pretend pictures keep the test on its own.
        WeaponSystem& w = *weaponSystem;
        // The order matters: the window test looks pictures up by these positions, with the bow
        // directly after the reflector at 5.
        const char* items[6] = {"t/knife.png", "t/lance.png", "t/sword.png",
                                "t/bomb.png",  "t/refl.png",  "t/bow.png"};
        for (int i = 0; i < 6; ++i) w.itemImages[i] = image(items[i], 32, 32);
        w.weaponWindowImage = image("t/window.png", 58, 58);
        w.gaugeImage = image("t/gauge.png", 150, 15);
        w.gaugeFullImage = image("t/full.png", 150, 15);
        w.gaugeFrameImage = image("t/frame.png", 160, 25);
        w.starImage = image("t/star.png", 18, 18);
        saved = w.currentKind;
        cameraX = 0.0f;
    }
    void TearDown() override {
        WeaponSystem& w = *weaponSystem;
        w.currentKind = saved;
        w.currentLevel = 0;
        w.proficiencyPoints = 0;
        for (int32_t& b : w.bounceCount) b = 0;
        cameraX = 0.0f;
    }

    // The size is registered before the load, so the path needs no picture file behind it.
    static int32_t image(const char* path, int w, int h) {
        headlessDefineImage(path, w, h);
        return PlatLoadImage(path);
    }

    // Clears the log first, so the result holds the draws of this one call. It returns a copy,
    // which stays valid when the log is next cleared.
    std::vector<HeadlessDraw> drawn(void (*draw)()) {
        headlessClearDraws();
        draw();
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        return std::vector<HeadlessDraw>(d, d + n);
    }

    int32_t saved = Lance;
};

TEST_F(WeaponDisplayTest, TheWindowShowsTheWeaponInHandAndStaysEmptyForTheHiddenOne) {
    WeaponSystem& w = *weaponSystem;
    const struct {
        int32_t kind;
        int picture;  // index into itemImages, -1 for none
    } cases[] = {{Knife, 0},     {Lance, 1}, {Sword, 2},  {Bomb, 3},
                 {Reflector, 4}, {Bow, 5},   {Secret, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        w.currentKind = c.kind;
        std::vector<HeadlessDraw> d = drawn(drawWeaponWindow);
        // The hidden weapon has no picture, so only the window itself is drawn. This must stop the
        // test on a mismatch, because d[1] is read below.
        ASSERT_EQ(d.size(), c.picture < 0 ? 1u : 2u);
        EXPECT_EQ(d[0].image, w.weaponWindowImage);
        EXPECT_EQ(d[0].x, 375.0f);
        EXPECT_EQ(d[0].y, 30.0f);
        if (c.picture < 0) continue;
        EXPECT_EQ(d[1].image, w.itemImages[c.picture]);
        // The picture sits 13 right of and 12 below the window's corner at 375, 30. With a
        // 58-pixel window and a 32-pixel picture, 13 is the exact middle across.
        EXPECT_EQ(d[1].x, 388.0f);
        EXPECT_EQ(d[1].y, 42.0f);
    }
}

// Twenty points fill the 150-pixel gauge, so the width is points * 150 / 20 with the fraction
// dropped: 7 points give 52.5, drawn as 52. From level 3 the full picture replaces the fill
// whatever the points, and the stars stop at three even at level 7.
TEST_F(WeaponDisplayTest, GaugeWidthFollowsThePointsBelowLevelThreeAndStarsFollowTheLevel) {
    WeaponSystem& w = *weaponSystem;
    const struct {
        int32_t level, points;
        int fillWidth;  // -1: the full gauge instead
        int stars;
    } cases[] = {
        {0, 0, 0, 0},    {0, 7, 52, 0}, {1, 1, 7, 1},   {2, 19, 142, 2},
        {2, 20, 150, 2}, {3, 0, -1, 3}, {7, 13, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " points " + std::to_string(c.points));
        w.currentLevel = c.level;
        w.proficiencyPoints = c.points;
        std::vector<HeadlessDraw> d = drawn(drawProficiencyGauge);
        // A fill of no width is not drawn at all.
        const size_t fill = c.fillWidth == 0 ? 0 : 1;
        ASSERT_EQ(d.size(), fill + 1 + c.stars);
        if (fill) {
            EXPECT_EQ(d[0].image, c.fillWidth > 0 ? w.gaugeImage : w.gaugeFullImage);
            EXPECT_EQ(d[0].w, c.fillWidth > 0 ? (float)c.fillWidth : 150.0f);
            EXPECT_EQ(d[0].h, 15.0f);
            EXPECT_EQ(d[0].x, 450.0f);
            EXPECT_EQ(d[0].y, 30.0f);
        }
        // The frame follows the fill, so its index is 0 or 1. It is 10 pixels larger each way than
        // the gauge and starts 5 pixels up and left of it.
        EXPECT_EQ(d[fill].image, w.gaugeFrameImage);
        EXPECT_EQ(d[fill].x, 445.0f);
        EXPECT_EQ(d[fill].y, 25.0f);
        for (int i = 0; i < c.stars; ++i) {
            EXPECT_EQ(d[fill + 1 + i].image, w.starImage);
            EXPECT_EQ(d[fill + 1 + i].x, 450.0f + 20.0f * i);
            EXPECT_EQ(d[fill + 1 + i].y, 55.0f);
        }
    }
}

TEST_F(WeaponDisplayTest, BounceGaugesSitOverOrdinaryEnemiesWhileTheReflectorIsInHand) {
    WeaponSystem& w = *weaponSystem;
    SpriteSheet sheet;
    Actor enemies[kEnemySlots];
    uint8_t bossFlags[kEnemySlots] = {};
    placeActor(enemies[4], &sheet, 0, 0);
    // The fractions are set after placing, to show that the gauge drops them: 700.9 becomes 700,
    // less the scroll of 500 gives 200, and 300.7 + 5 becomes 305.
    enemies[4].x = 700.9f;
    enemies[4].y = 300.7f;
    w.bounceCount[4] = 1;
    placeActor(enemies[9], &sheet, 900, 200);
    w.bounceCount[9] = 3;
    placeActor(enemies[12], &sheet, 1000, 100);  // a boss: no gauge
    bossFlags[12] = 1;
    // The camera and the sign offset describe the same scroll of 500 with opposite signs; keep
    // them in step when changing either.
    cameraX = 500.0f;
    const int32_t signOffset = -500;

    w.currentKind = Lance;
    headlessClearDraws();
    drawBounceGauges(enemies, bossFlags, signOffset);
    int n = 0;
    headlessDraws(&n);
    EXPECT_EQ(n, 0);

    w.currentKind = Reflector;
    headlessClearDraws();
    drawBounceGauges(enemies, bossFlags, signOffset);
    const HeadlessDraw* d = headlessDraws(&n);
    // Two draws, bar then outline, for each of the enemies in slots 4 and 9. The bar grows by
    // thirds of 32 pixels, rounded down: a tally of 1 gives 10, a tally of 3 gives 32.
    ASSERT_EQ(n, 4);
    // Tally 1: a 10-pixel green bar in a 32-pixel purple outline, 5 to 10 below the top edge.
    EXPECT_EQ(d[0].op, HDRAW_BOX);
    EXPECT_EQ(d[0].filled, 1);
    EXPECT_EQ(d[0].colour, PlatColor(0, 200, 0));
    EXPECT_EQ(d[0].x, 200.0f);
    EXPECT_EQ(d[0].y, 305.0f);
    EXPECT_EQ(d[0].w, 10.0f);
    EXPECT_EQ(d[0].h, 5.0f);
    EXPECT_EQ(d[1].filled, 0);
    EXPECT_EQ(d[1].colour, PlatColor(128, 0, 128));
    EXPECT_EQ(d[1].x, 200.0f);
    EXPECT_EQ(d[1].w, 32.0f);
    // Tally 3: full.
    EXPECT_EQ(d[2].x, 400.0f);
    EXPECT_EQ(d[2].w, 32.0f);
}

}  // namespace
