// test_kill_effects.cpp -- the drawn aftermath of kills, the LEVEL UP marker, the band banner and
// the throw pose.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_scene.h"
#include "app/kill_effects.h"
#include "app/singletons.h"
#include "core/globals.h"
#include "enemies/enemy_system.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "weapons/weapon_system.h"
#include "weapons/weapon_throw.h"

namespace {

// Runs the kill effects, LEVEL UP marker, band banner and throw pose on the headless platform and
// checks them by the draws it records. A test changes scene state, lets observeKillEffects compare
// it with what it saw last, then draws and counts the result. So a living enemy has to be observed
// once before it is freed, and each draw needs the observing call before it. The scene, its look
// and the singletons are built afresh for each test, while FrameCounter moves on only where a test
// or burstFrame advances it.
class KillEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        const struct {
            const char* file;
            int w, h;
        } pictures[] = {{"graphics/Glow.png", 64, 64},
                        {"graphics/Level_Up.png", 184, 48},
                        {"graphics/Banner_Tutorial.png", 560, 104},
                        {"graphics/Banner_Stage1.png", 560, 104},
                        {"graphics/Banner_Stage2.png", 560, 104},
                        {"graphics/B_bmb.png", 512, 256},
                        {"graphics/Iron_Anime.png", 1024, 512},
                        {"graphics/moai.png", 32, 32},
                        {"graphics/Hero_Throw.png", 96, 96},
                        {"graphics/Stand_Man.png", 32, 32},
                        {"graphics/Lance.png", 32, 8}};
        for (const auto& p : pictures) headlessDefineImage(p.file, p.w, p.h);
        s = std::make_unique<GameSceneState>();
        playerGraphics->skipTutorial = 1;
        FrameCounter = 100;
        setUpGameScene(*s);
        // With the camera at 600, an enemy placed at world x 900 is drawn at screen x 300.
        cameraX = 600.0f;
        cameraY = 0.0f;
        fx().bannerAge = -1;
        observeKillEffects(fx(), *s);  // the scene's first look: nothing to compare yet
        // Cleared again because the first look may itself start a banner, and
        // ANewBandShowsItsOwnBanner expects none until the band changes.
        fx().bannerAge = -1;
    }

    KillEffects& fx() { return s->look.fx; }

    // Observes, draws the bursts and returns the draws they made.
    int burstFrame() {
        // One call is one whole frame: compare, clear, draw, advance. The recorded draws stay
        // until the next clear, so a caller can read them again through headlessDraws after this
        // returns.
        observeKillEffects(fx(), *s);
        headlessClearDraws();
        drawKillBursts(fx());
        ++FrameCounter;
        int n = 0;
        headlessDraws(&n);
        return n;
    }

    // Only sets the slot up. Call burstFrame before freeing the enemy, or there is no living enemy
    // to compare the empty slot with.
    void placeEnemy(int slot, SpriteSheet* sheet, bool boss, int hp) {
        placeActor(s->enemies[slot], sheet, 900, 200);
        s->bossFlags[slot] = boss;
        s->enemyHp[slot] = hp;
    }

    std::unique_ptr<GameSceneState> s;
};

TEST_F(KillEffectsTest, ABossDeathBurstsOverItsBodyForAboutASecondAfterItIsFreed) {
    placeEnemy(3, &enemySystem->ironSheet, true, 75);
    EXPECT_EQ(burstFrame(), 0) << "a living boss starts nothing";
    // A kill is a slot that is freed with its hit points at or below zero; overkill such as -2
    // counts like 0.
    s->enemyHp[3] = -2;
    resetActor(s->enemies[3]);

    int frames = 0, flashes = 0, inside = 0, glows = 0;
    // No burst is live until the first burstFrame notices the death, so f == 0 lets the loop
    // begin. The 200 stops a burst that never ends from hanging the test.
    for (int f = 0; f < 200 && (f == 0 || liveBursts(fx(), BURST_BOSS) > 0); ++f) {
        burstFrame();
        ++frames;
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        for (int i = 0; i < n; ++i) {
            if (d[i].op == HDRAW_BOX && d[i].filled && d[i].w >= 800 && d[i].h >= 600) ++flashes;
            // If the glow picture has no id nothing is counted, and the check for more than 100
            // glows fails instead of passing on other draws.
            if (d[i].image != fx().glow || fx().glow < 0) continue;
            ++glows;
            // Screen x of the body: 900 - 600 = 300 to 556; y 200 to 456.
            const float cx = d[i].x + d[i].w / 2, cy = d[i].y + d[i].h / 2;
            // The centre is tested, not the edges, so a wide glow may spill past the body and
            // still count. The comparison adds 1 or 0.
            inside += cx >= 300 && cx <= 556 && cy >= 200 && cy <= 456;
        }
    }
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 75);
    EXPECT_GT(flashes, 5) << "a white flash in the first frames";
    EXPECT_GT(glows, 100);
    EXPECT_EQ(inside, glows) << "every burst lies over the body";
    EXPECT_EQ(burstFrame(), 0) << "nothing is left once it is over";
}

// Each case frees the same slot with different hit points left. An enemy freed with 1 or 5 left
// has merely gone away and starts nothing; one freed at 0 starts the burst of its own kind.
TEST_F(KillEffectsTest, OnlyAKillStartsABurstAndAnOrdinaryOneIsShort) {
    const struct {
        bool boss;
        int hpWhenFreed;
        int bossBursts, killBursts;
    } cases[] = {{false, 0, 0, 1}, {false, 1, 0, 0}, {true, 5, 0, 0}, {true, 0, 1, 0}};
    for (const auto& c : cases) {
        placeEnemy(7, c.boss ? &enemySystem->ironSheet : &enemySystem->moaiSheet, c.boss, 9);
        burstFrame();
        s->enemyHp[7] = c.hpWhenFreed;
        resetActor(s->enemies[7]);
        burstFrame();
        EXPECT_EQ(liveBursts(fx(), BURST_BOSS), c.bossBursts) << c.boss << " " << c.hpWhenFreed;
        EXPECT_EQ(liveBursts(fx(), BURST_KILL), c.killBursts) << c.boss << " " << c.hpWhenFreed;
        // Starts at 1 because the burstFrame after the reset already drew the burst's first frame.
        int frames = 1;
        // Runs the burst out so that the next case starts with none live.
        while (liveBursts(fx(), BURST_KILL) + liveBursts(fx(), BURST_BOSS) > 0 && frames < 200) {
            burstFrame();
            ++frames;
        }
        if (c.killBursts) {
            EXPECT_LE(frames, 30);
        }
    }
}

TEST_F(KillEffectsTest, ALevelRiseShowsLevelUpOverTheHeroAndALossShowsNothing) {
    // FrameCounter stands still here, so the marker has to age by these calls alone.
    auto markerDraws = [&] {
        observeKillEffects(fx(), *s);
        headlessClearDraws();
        drawLevelUpAndBanner(fx(), *s);
        int n = 0, count = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        for (int i = 0; i < n; ++i) count += d[i].image == fx().levelUpImage;
        return count;
    };
    ASSERT_GE(fx().levelUpImage, 0);
    EXPECT_EQ(markerDraws(), 0);
    weaponSystem->proficiencyLevels[2] += 1;
    int shown = 0;
    // The loop has to be longer than kLevelUpFrames, or the count would be cut short.
    for (int f = 0; f < 200; ++f) shown += markerDraws();
    EXPECT_EQ(shown, kLevelUpFrames);
    weaponSystem->proficiencyLevels[2] -= 1;
    EXPECT_EQ(markerDraws(), 0) << "a level lost on a game over is no level-up";
}

TEST_F(KillEffectsTest, ANewBandShowsItsOwnBanner) {
    auto bannerDrawn = [&](int band) {
        observeKillEffects(fx(), *s);
        headlessClearDraws();
        drawLevelUpAndBanner(fx(), *s);
        int n = 0, count = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        // Counts only the picture of the band asked for, so another band's banner would leave the
        // total at 0.
        for (int i = 0; i < n; ++i) count += d[i].image == fx().bannerImages[band];
        return count;
    };
    ASSERT_GE(fx().bannerImages[2], 0);
    EXPECT_EQ(bannerDrawn(s->band), 0) << "no banner without a band change";
    s->band = 2;
    int shown = 0;
    for (int f = 0; f < 300; ++f) shown += bannerDrawn(2);
    EXPECT_EQ(shown, kBannerFrames);
}

TEST_F(KillEffectsTest, AThrowSwingsTheArmForAFewFramesInTheWeaponsStyle) {
    Actor& hero = s->playerActors[0];
    placeActor(hero, &playerGraphics->standSheet, 640, 300);
    // An arbitrary birth frame, so that a pose that failed to give it back would show.
    hero.birthFrame = 37;
    s->playerState.dead = 0;
    const struct {
        int32_t kind;
        int style;
    } cases[] = {{Knife, 0}, {Lance, 1}, {Sword, 1}, {Bomb, 0}, {Bow, 2}};
    // The style is the row of the pose picture and the swing frame its column, three to a row. A
    // Bow has style 2, so its cells are 6 to 8, and cell 7 is cut from x 32, y 64.
    for (const auto& c : cases) {
        weaponSystem->currentKind = c.kind;
        // The lance sheet serves for every kind, so the style can only come from currentKind.
        placeActor(s->thrownWeapons[2], &weaponSystem->lanceSheet, 650, 300);
        int previous = -1, frames = 0;
        for (int f = 0; f < 20; ++f) {
            const int cell = throwPoseCell(*s);
            if (cell >= 0) {
                ++frames;
                EXPECT_EQ(cell / 3, c.style) << c.kind;
                EXPECT_GE(cell, previous) << "the swing runs forward";
                previous = cell;
            }
            // The pose is lent for the drawing alone; endThrowPose must follow before anything
            // else reads the hero's sheet or birth frame.
            const ThrowPoseLend lend = beginThrowPose(*s);
            headlessClearDraws();
            drawActors(s->playerActors);
            endThrowPose(*s, lend);
            EXPECT_EQ(hero.sheet, &playerGraphics->standSheet) << "the rules' pose comes back";
            EXPECT_EQ(hero.birthFrame, 37);
            int n = 0;
            const HeadlessDraw* d = headlessDraws(&n);
            ASSERT_EQ(n, 1);
            EXPECT_EQ(d[0].image == s->look.throwPose.image, cell >= 0);
            if (cell >= 0) {
                EXPECT_EQ(d[0].srcX, cell % 3 * 32);
                EXPECT_EQ(d[0].srcY, cell / 3 * 32);
            }
            ++FrameCounter;
        }
        EXPECT_EQ(frames, kThrowPoseFrames) << c.kind;
        EXPECT_EQ(previous % 3, 2) << "the swing reaches its last frame";
        // Empties the slot so the next case's weapon is a new throw.
        resetActor(s->thrownWeapons[2]);
    }
    hero.sheet = &playerGraphics->damageSheet;
    placeActor(s->thrownWeapons[0], &weaponSystem->lanceSheet, 650, 300);
    EXPECT_EQ(throwPoseCell(*s), -1) << "a hurt hero keeps his hurt pose";
}

}  // namespace
