// test_weapons_in_scene.cpp -- the weapon and health passes inside the real game frame: a throw
// flies, a boss kill clears the band (never after death), hearts are drawn, lifetimes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/invariants.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "options.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "weapons/weapon_system.h"

namespace {

class SceneWeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        *weaponSystem = WeaponSystem();
        playerGraphics->skipTutorial = 0;
        endSequence->savedBand = 2;
        s = std::make_unique<GameSceneState>();
        FrameCounter = 700;
        setUpGameScene(*s);
        frame(0);
    }

    void frame(int32_t input) {
        headlessSetInput(input);
        PlatClearScreen();
        headlessClearDraws();
        gameSceneFrame(*s);
        ++FrameCounter;
    }

    // A boss just in front of the player, in the lance's path.
    void placeBoss() {
        placeActor(s->enemies[10], &weaponSystem->secretSheet, 190, 420);
        s->enemyHp[10] = 1;
        s->bossFlags[10] = 1;
        placeActor(s->enemies[11], &weaponSystem->secretSheet, 600, 100);
        s->enemyHp[11] = 30;
    }

    std::unique_ptr<GameSceneState> s;
};

TEST_F(SceneWeaponTest, LanceThrownInPlayFliesAndHeartsAreDrawn) {
    frame(PAD_X);
    ASSERT_EQ(s->thrownWeapons[0].sheet, &weaponSystem->lanceSheet);
    EXPECT_EQ(s->slotDamage[0], 2);
    float x = s->thrownWeapons[0].x;
    frame(0);
    EXPECT_EQ(s->thrownWeapons[0].x, x + 6.0f);
    int n = 0, hearts = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    for (int i = 0; i < n; ++i) hearts += d[i].image == playerGraphics->heartImage;
    EXPECT_EQ(hearts, 6);
}

TEST_F(SceneWeaponTest, BossKillInPlayClearsTheBand) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    placeBoss();
    frame(PAD_X);
    for (int k = 0; k < 20 && !s->stageCleared; ++k) frame(0);
    EXPECT_EQ(s->stageCleared, 1);
    EXPECT_EQ(s->enemies[11].sheet, nullptr);
    EXPECT_EQ(s->explosions[0].sheet, &weaponSystem->bigBlastSheet);
}

// A weapon still in flight when the player dies must not clear the band: with both flags set
// neither end sequence would run and the game would never end.
TEST_F(SceneWeaponTest, WeaponInFlightAfterDeathKillsTheBossWithoutClearing) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    frame(PAD_X);
    s->playerState.dead = 1;
    s->playerState.hearts = 0;
    placeBoss();
    for (int k = 0; k < 20; ++k) frame(0);
    EXPECT_EQ(s->enemies[10].sheet, nullptr) << "the boss was hit and died";
    EXPECT_EQ(s->stageCleared, 0);
    EXPECT_NE(s->enemies[11].sheet, nullptr);
}

// A hit taken in the frame of the clearing kill is posted before the kill and taken off the
// hearts after it. The kill wins: a cleared band hurts nobody, so the last heart stays and the
// clear runs on instead of a death with a clear behind it.
TEST_F(SceneWeaponTest, HitInTheFrameOfTheClearingKillTakesNoHeart) {
    placeBoss();
    const Actor& player = s->playerActors[0];
    placeActor(s->enemies[12], &weaponSystem->secretSheet, (int)player.x, (int)player.y);
    s->enemyHp[12] = 30;
    const CellRect boss = actorHitBox(s->enemies[10]);
    placeActor(s->thrownWeapons[0], &weaponSystem->lanceSheet, boss.x - 12, boss.y);
    s->slotDamage[0] = 2;
    s->playerState.hearts = 1;
    frame(0);
    EXPECT_EQ(s->stageCleared, 1);
    EXPECT_EQ(s->playerState.dead, 0);
    EXPECT_EQ(s->playerState.hearts, 1);
    int frames = 1;
    while (s->band == 2 && frames < 1000) {
        frame(0);
        ++frames;
    }
    EXPECT_EQ(s->band, 3);
    EXPECT_EQ(frames, 661);
    EXPECT_EQ(s->playerState.hearts, 6);
}

TEST_F(SceneWeaponTest, WeaponAnimationsLastTheirFrames) {
    const WeaponSystem& w = *weaponSystem;
    const struct {
        const SpriteSheet* sheet;
        int frames;
    } cases[] = {{&w.swordSheet, 10},          {&w.swordBeamSheet, 12}, {&w.bombSheet, 100},
                 {&w.reflectorSheet, 30},      {&w.bigBlastSheet, 120}, {&w.smallBlastSheet, 8},
                 {&w.hitSparkSheet, 20},       {&w.chargedSheet, 20},   {&s->bombBlastSheet, 40},
                 {&s->largeBombBlastSheet, 40}};
    for (const auto& c : cases) {
        EXPECT_FALSE(isAnimationFinished(*c.sheet, c.frames - 1)) << c.frames;
        EXPECT_TRUE(isAnimationFinished(*c.sheet, c.frames)) << c.frames;
    }
    EXPECT_FALSE(isAnimationFinished(w.chargingSheet, 100000)) << "the marker loops";
}

// Until items change the weapon in play, replays can start with any held kind and level.
TEST(ReplayWeaponOptions, KindAndLevel) {
    const char* good[] = {"replay", "--frames", "5", "--weapon", "7", "--level=12"};
    ReplayOptions o;
    std::string error;
    ASSERT_TRUE(parseReplayArgs(6, good, o, error)) << error;
    EXPECT_EQ(o.weapon, 7);
    EXPECT_EQ(o.level, 12);
    const std::vector<std::vector<const char*>> bad = {
        {"replay", "--frames", "5", "--weapon", "4"},  // the heart is never held
        {"replay", "--frames", "5", "--weapon", "8"},
        {"replay", "--frames", "5", "--level", "100"},
        {"replay", "--frames", "5", "--level", "x"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(parseReplayArgs((int)args.size(), args.data(), o, error)) << args[4];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
