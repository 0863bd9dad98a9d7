// test_scene_look.cpp -- the drawing-only touches: hit flash and broken heart, charged throws, the
// Iron's stance, the HUD panels, the ending's thanks and the lit menu entry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_scene.h"
#include "app/hand_cursor.h"
#include "app/scene_look.h"
#include "app/singletons.h"
#include "core/globals.h"
#include "enemies/enemy_system.h"
#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_hits.h"
#include "recording.h"
#include "weapons/weapon_system.h"

namespace {

class SceneLookTest : public ::testing::Test {
protected:
    // The order matters: the singletons must exist before their fields are set, and the pictures
    // must be defined before setUpGameScene, so that the scene finds them when it asks for its
    // images.
    void SetUp() override {
        headlessStart();
        createSingletons();
        definePictures({PIC_KORRIN, PIC_STAND_MAN, PIC_JAMP_MAN, PIC_DAMAGE_MAN,
                        PIC_DAMAGE_MAN_FLASH, PIC_HEART_BROKEN, PIC_GLOW, PIC_HUD_LIFE,
                        PIC_HUD_ARMS, PIC_THANKS, PIC_IRON_ANIME, PIC_KNIFE, PIC_LANCE});
        s = std::make_unique<GameSceneState>();
        weaponSystem->charged = 0;
        playerGraphics->skipTutorial = 1;
        playerGraphics->invulnerableTimer = 75;
        playerGraphics->hurtTimer = 15;
        FrameCounter = 500;
        setUpGameScene(*s);
    }

    void frame() {
        PlatClearScreen();
        gameSceneFrame(*s);
        ++FrameCounter;
    }

    // Draws of a picture in the frame drawn last.
    std::vector<HeadlessDraw> drawsOf(int32_t image) {
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        std::vector<HeadlessDraw> out;
        // Boxes are recorded with an image below 0. Without the second test, a picture that failed
        // to load would match them and seem to have been drawn.
        for (int i = 0; i < n; ++i)
            if (d[i].image == image && image >= 0) out.push_back(d[i]);
        return out;
    }

    // Full-screen boxes drawn see-through: the red wash of a hit.
    int washes() {
        int n = 0, count = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        // Each condition adds 0 or 1. A box counts when it covers at least 800 by 600, is filled
        // and see-through and has the colour of the wash.
        for (int i = 0; i < n; ++i)
            count += d[i].image < 0 && d[i].filled && d[i].blendMode == 1 && d[i].w >= 800 &&
                     d[i].h >= 600 && d[i].colour == PlatColor(255, 40, 40);
        return count;
    }

    std::unique_ptr<GameSceneState> s;
};

TEST_F(SceneLookTest, AHitFlashesTheHeroWhiteWashesTheScreenAndBreaksTheLostHeart) {
    frame();
    // drawsOf finds nothing for a negative id, so without this check a missing picture would make
    // the empty results below look right.
    ASSERT_GE(s->look.heroFlash, 0);
    EXPECT_TRUE(drawsOf(s->look.heroFlash).empty());
    EXPECT_TRUE(drawsOf(s->look.brokenHeart).empty());
    EXPECT_EQ(washes(), 0);

    postPlayerHit(s->playerState);
    int flashes = 0, washFrames = 0;
    for (int t = 0; t < 20; ++t) {
        frame();
        ASSERT_EQ(s->playerState.hearts, 5);
        // The count runs from 0 in the frame that takes the hit up to 13, then goes back to -1,
        // which stands for no recent hit.
        EXPECT_EQ(framesSinceHit(s->playerState), t < 14 ? t : -1) << t;
        // The blink leaves the hero out while the timer is even. The white figure fills just those
        // frames, so of the first eight it appears in four, which is the total checked at the end.
        const bool hidden = playerGraphics->invulnerableTimer % 2 == 0;
        const size_t flash = drawsOf(s->look.heroFlash).size();
        // White only while the hit is fresh, and only where the blink would show nothing.
        EXPECT_EQ(flash, t < 8 && hidden ? 1u : 0u) << t;
        flashes += (int)flash;
        washFrames += washes();
        const std::vector<HeadlessDraw> halves = drawsOf(s->look.brokenHeart);
        if (t < 14) {
            ASSERT_EQ(halves.size(), 2u) << t;
            // The sixth heart splits: its halves move apart from x 192 as the frames pass.
            EXPECT_EQ(halves[0].srcX, 0);
            EXPECT_EQ(halves[1].srcX, 32);
            // The halves start one pixel apart from the heart's place on either side and move a
            // pixel per frame: x 191 and 193 at t 0, 178 and 206 at t 13.
            EXPECT_EQ(halves[0].x, 192 - 1 - t);
            EXPECT_EQ(halves[1].x, 192 + 1 + t);
        } else {
            EXPECT_TRUE(halves.empty()) << t;
        }
    }
    EXPECT_EQ(flashes, 4);
    EXPECT_EQ(washFrames, 5);
}

TEST_F(SceneLookTest, AGoldHeartBreaksGold) {
    // Hearts beyond the sixth are drawn in gold over the first row, so the ninth lies on the
    // third, at 32 * 3 = 96. In the first frame its left half is one pixel further left, at 95.
    s->playerState.hearts = 9;
    postPlayerHit(s->playerState);
    frame();
    const std::vector<HeadlessDraw> halves = drawsOf(s->look.brokenHeart);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].srcX, 64) << "gold left half";
    EXPECT_EQ(halves[0].x, 32 * 3 - 1) << "the ninth heart is drawn over the third";
}

TEST_F(SceneLookTest, ChargedThrowsAreToldFromWhatTheThrowLeft) {
    WeaponSystem& w = *weaponSystem;
    // No single number settles it for all weapons. Damage 4 fits both a charged lance at level 0
    // and a plain one at level 2, and only the speeds, 12 and 8, differ. The two arrows fly
    // equally fast but differ in damage and in the unguided mark. The free slot carries the
    // numbers of a charged knife, yet without a sheet it must not count as a throw.
    const struct {
        const char* name;
        SpriteSheet* sheet;
        int slot;
        float vx, vy;
        int32_t damage;
        uint8_t unguided;
        bool charged;
    } cases[] = {
        {"knife", &w.knifeSheet, 1, 10, 0, 1, 0, false},
        {"charged knife", &w.knifeSheet, 1, 20, 0, 2, 0, true},
        {"lance at level 0", &w.lanceSheet, 2, 6, 0, 2, 0, false},
        {"charged lance at level 0", &w.lanceSheet, 2, 12, 0, 4, 0, true},
        // Uncharged at level 2 it deals what a charged throw deals at level 0.
        {"lance at level 2", &w.lanceSheet, 2, 0, -8, 4, 0, false},
        {"charged lance at level 3 upward", &w.lanceSheet, 3, 0, -18, 10, 0, true},
        {"arrow", &w.arrowSheet, 0, -15, 0, 1, 0, false},
        {"charged arrow", &w.arrowSheet, 0, -15, 0, 5, 1, true},
        {"swing", &w.swordSheet, 0, 0, 0, 4, 0, false},
        {"charged swing", &w.swordSheet, 0, 0, 0, 8, 0, true},
        {"bomb", &w.bombSheet, 4, 3, 0, 15, 0, false},
        {"charged bomb", &w.bombSheet, 4, 3, 0, 30, 0, true},
        {"free slot", nullptr, 1, 20, 0, 2, 0, false},
    };
    for (const auto& c : cases) {
        Actor thrown[kThrownSlots];
        int32_t damage[kThrownSlots] = {};
        thrown[c.slot].sheet = c.sheet;
        thrown[c.slot].vx = c.vx;
        thrown[c.slot].vy = c.vy;
        damage[c.slot] = c.damage;
        w.arrowUnguided[c.slot] = c.unguided;
        EXPECT_EQ(thrownCharged(thrown, damage, c.slot), c.charged) << c.name;
        // The slots just outside the array, on either side, must answer false instead of being
        // looked up.
        EXPECT_FALSE(thrownCharged(thrown, damage, -1));
        EXPECT_FALSE(thrownCharged(thrown, damage, kThrownSlots));
        // The actors and damages are new for each row, but this mark lives in the shared weapon
        // system. Left set, it would carry over into a later row that uses the same slot.
        w.arrowUnguided[c.slot] = 0;
    }
}

TEST_F(SceneLookTest, TheIronIsDrawnOnItsFloorAndKeepsItsPlace) {
    Actor& iron = s->enemies[0];
    placeActor(iron, &enemySystem->ironSheet, 900, 0);
    iron.y = 224.75f;  // a value that moving up and back by 24 could round
    cameraX = 700.0f;
    cameraY = 0.0f;
    headlessClearDraws();
    drawEnemiesStanding(*s);
    std::vector<HeadlessDraw> lifted = drawsOf(enemySystem->ironSheet.image);
    EXPECT_EQ(iron.y, 224.75f) << "the rules' position comes back exactly";

    // The expected picture comes from a copy that really stands 24 higher and goes through the
    // plain drawing. The two draws must agree, although the scene's own actor has kept its y.
    Actor plain[kEnemySlots];
    plain[0] = iron;
    plain[0].y -= 24.0f;
    headlessClearDraws();
    drawActors(plain);
    std::vector<HeadlessDraw> expected = drawsOf(enemySystem->ironSheet.image);
    ASSERT_EQ(lifted.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(lifted[0].x, expected[0].x);
    EXPECT_EQ(lifted[0].y, expected[0].y);
    resetActor(iron);
}

TEST_F(SceneLookTest, PanelsLieUnderTheHudAndThanksShowOnlyPastTheLastLetter) {
    frame();
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    int panels = -1, firstHeart = -1;
    // The list is in drawing order, so a smaller index lies underneath. The first panel draw is
    // compared with the first heart, since a heart drawn before the panel would be covered.
    for (int i = 0; i < n; ++i) {
        if (d[i].image == s->look.hudLife && panels < 0) panels = i;
        if (d[i].image == playerGraphics->heartImage && firstHeart < 0) firstHeart = i;
    }
    ASSERT_GE(panels, 0);
    ASSERT_GE(firstHeart, 0);
    EXPECT_LT(panels, firstHeart);
    EXPECT_EQ(drawsOf(s->look.hudArms).size(), 1u);
    EXPECT_TRUE(drawsOf(s->look.thanks).empty());

    // Band and position must both fit: in band 5 the thanks are absent at 4700 and present at
    // 4800, and in band 4 they are absent even at 4800.
    const struct {
        int band;
        float x;
        size_t shown;
    } cases[] = {{5, 4700.0f, 0}, {5, 4800.0f, 1}, {4, 4800.0f, 0}};
    for (const auto& c : cases) {
        s->band = c.band;
        s->playerActors[0].x = c.x;
        headlessClearDraws();
        drawThanks(*s);
        EXPECT_EQ(drawsOf(s->look.thanks).size(), c.shown) << c.band << " " << c.x;
    }
}

TEST_F(SceneLookTest, APanelOverAnItemLetsItShowThrough) {
    cameraX = 1000.0f;
    cameraY = 0.0f;
    const struct {
        float x, y;
        // Clear means that no item lies under the panel, so the panel is drawn solid. It does not
        // mean see-through.
        bool lifePanelClear, armsPanelClear;
    } cases[] = {{1100, 30, false, true},   // under the life panel
                 {1400, 40, true, false},   // under the weapon panel
                 {1300, 200, true, true},   // in the open
                 {1240, 10, true, true}};   // just right of the life panel
    // Item places are in the world and the panels are fixed to the screen. With the camera at
    // 1000, the item at 1100 shows at 100, under the life panel, and the one at 1240 shows at 240,
    // just past its edge.
    for (const auto& c : cases) {
        placeActor(s->items[5], &s->heartItemSheet, (int)c.x, (int)c.y);
        headlessClearDraws();
        drawHudPanels(*s);
        for (int32_t image : {s->look.hudLife, s->look.hudArms}) {
            const std::vector<HeadlessDraw> d = drawsOf(image);
            ASSERT_EQ(d.size(), 1u);
            const bool clear = image == s->look.hudLife ? c.lifePanelClear : c.armsPanelClear;
            // Mode 0 is the solid drawing and mode 1 the see-through one, whose strength must then
            // be below 160. Both panels are checked for each item, so one must not fade because of
            // an item under the other.
            EXPECT_EQ(d[0].blendMode, clear ? 0 : 1) << c.x << " " << c.y;
            if (!clear) {
                EXPECT_LT(d[0].blendParam, 160);
            }
        }
        resetActor(s->items[5]);
    }
}

TEST(MenuEntryTest, TheChosenEntryStandsOnALitBandAndTheOtherIsDimmed) {
    headlessStart();
    definePictures({PIC_YES, PIC_MENU_SELECT});
    const int32_t word = PlatLoadImage(pictureFile(PIC_YES));
    const int32_t band = PlatLoadImage(pictureFile(PIC_MENU_SELECT));
    for (bool chosen : {true, false}) {
        headlessClearDraws();
        drawMenuEntry(word, 400, 350, chosen, band, 196, 526, 350);
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        // The chosen entry makes two draws, band and word, and the other makes the word alone. The
        // word is therefore the last draw in both cases.
        ASSERT_EQ(n, chosen ? 2 : 1);
        const HeadlessDraw& w = d[n - 1];
        EXPECT_EQ(w.image, word) << "the word is drawn last, over its band";
        EXPECT_EQ(w.brightR, chosen ? 255 : 140);
        if (chosen) {
            EXPECT_EQ(d[0].image, band);
            EXPECT_EQ(d[0].x, 196);
            // The band reaches from its left edge at 196 to its right edge at 526, which gives the
            // width of 330.
            EXPECT_EQ(d[0].w, 330);
        }
    }
}

}  // namespace
