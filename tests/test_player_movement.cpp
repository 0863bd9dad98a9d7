// test_player_movement.cpp -- the player's jump arc, walls, ceilings, landing, facing and jump
// presses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/globals.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_step.h"
#include "recording.h"
#include "world/stage_map.h"

namespace {

const int kBand = 1;

// A band with a floor, the left wall every band has, and whatever a test adds.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        defineHeroPictures();
        headlessDefineSound("sound/Jump.mp3");
        map = std::make_unique<StageMap>();
        std::memset(map->cells, 0, sizeof map->cells);
        for (int c = 0; c < kMapColumns; ++c) set(15, c);
        for (int r = 0; r < kBandRows; ++r) set(r, 0);
        runSheet = buildSheet({PIC_KORRIN, nullptr, 3, 0, 0, 30, 32, 0});
        bank.sounds[SND_JUMP] = PlatLoadSound("sound\\Jump.mp3", 3);
        FrameCounter = 100;
        setUpPlayer(*playerGraphics, player, &runSheet, prevY);
    }

    void set(int row, int col, int32_t code = 265) {
        map->cells[(kBand * kBandRows + row) * kMapColumns + col] = code;
    }

    // One frame as the game scene runs the player's part of it.
    void step(int32_t bits) {
        const PlayerStepContext context = {&runSheet, &bank, 0};
        stepPlayerAlone(ps, actors, bits, 0, context, *map, kBand);
        ++FrameCounter;
    }

    int jumps() { return countPlays(); }

    std::unique_ptr<StageMap> map;
    SpriteSheet runSheet;
    SoundBank bank = {};
    PlayerState ps;
    Actor actors[kPlayerSlots];
    Actor& player = actors[0];
    float& prevY = ps.prevY;
    uint8_t& airborne = ps.playerAirborne;
};

TEST_F(PlayerTest, JumpArcRisesTo298AndLandsOnThe48thStep) {
    step(0);
    ASSERT_EQ(player.y, 448.0f);
    ASSERT_EQ(airborne, 0);
    std::vector<float> ys;
    step(PAD_Z);
    ys.push_back(player.y);
    for (int i = 0; i < 60; ++i) {
        step(PAD_Z);
        ys.push_back(player.y);
    }
    EXPECT_EQ(ys[0], 436.0f);
    EXPECT_EQ(ys[1], 424.5f);
    EXPECT_EQ(ys[2], 413.5f);
    EXPECT_EQ(ys[3], 403.0f);
    EXPECT_EQ(ys[23], 298.0f);  // the 23rd and 24th gravity steps
    EXPECT_EQ(ys[24], 298.0f);
    float lowest = 448.0f;
    for (float y : ys) lowest = std::min(lowest, y);
    EXPECT_EQ(lowest, 298.0f);
    EXPECT_LT(ys[47], 448.0f);
    EXPECT_EQ(ys[48], 448.0f);
    EXPECT_EQ(ys[60], 448.0f);
    EXPECT_EQ(jumps(), 1);  // held: one jump only
    EXPECT_EQ(player.sheet, &playerGraphics->standSheet);
}

TEST_F(PlayerTest, OneJumpPerPressEvenWithSeveralButtonsAndNoneInTheAir) {
    step(0);
    step(PAD_Z | PAD_C | PAD_SPACE);
    EXPECT_EQ(jumps(), 1);
    step(0);
    step(PAD_SPACE);  // in the air: nothing
    EXPECT_EQ(jumps(), 1);
    for (int i = 0; i < 60; ++i) step(0);
    step(PAD_C);
    EXPECT_EQ(jumps(), 2);
}

TEST_F(PlayerTest, WalkingIntoAWallNeverEntersIt) {
    for (int r = 10; r < 15; ++r) set(r, 12);  // wall at x 384..415
    player.x = 300.0f;
    step(0);
    for (int i = 0; i < 60; ++i) {
        step(PAD_RIGHT);
        ASSERT_LT((int)player.x + 29, 384) << "frame " << i;
    }
    EXPECT_GE(player.x, 350.0f);
    EXPECT_EQ(player.flip, 0);
    for (int i = 0; i < 5; ++i) step(PAD_LEFT);
    EXPECT_EQ(player.flip, 1);
    EXPECT_EQ(player.sheet, &runSheet);
}

TEST_F(PlayerTest, LowCeilingCutsTheJumpShort) {
    for (int c = 1; c < 20; ++c) set(12, c);  // ceiling row 384..415, 64 px above the floor
    step(0);
    float highest = 448.0f;
    for (int i = 0; i < 60; ++i) {
        step(i == 0 ? PAD_Z : 0);
        highest = std::min(highest, player.y);
    }
    EXPECT_EQ(highest, 423.5f);   // 413.5 finds the ceiling and is pushed down 10 in that frame
    EXPECT_EQ(player.y, 448.5f);  // lands keeping the fraction of its fall
    EXPECT_EQ(airborne, 0);
}

TEST_F(PlayerTest, LandingSnapsToTheRowAndKeepsTheFraction) {
    set(4, 5);
    set(4, 6);
    player.x = 165.0f;
    player.y = 100.5f;
    prevY = 100.5f;
    airborne = 1;
    resolvePlayerTiles(*map, player, kBand, prevY, airborne);
    EXPECT_EQ(player.y, 96.5f);
    EXPECT_EQ(airborne, 0);
}

TEST_F(PlayerTest, RightEndOfTheBandIsAWall) {
    player.x = 4890.0f;
    step(0);
    for (int i = 0; i < 40; ++i) step(PAD_RIGHT);
    EXPECT_LT((int)player.x + 29, 4960);
    EXPECT_GE(player.x, 4925.0f);
}

TEST_F(PlayerTest, FacingChangesOnlyOnTheGround) {
    step(0);
    step(PAD_Z | PAD_LEFT);  // the jump frame keeps the old facing
    EXPECT_EQ(player.flip, 0);
    for (int i = 0; i < 20; ++i) step(PAD_LEFT);
    EXPECT_EQ(player.flip, 0);
    step(0);
    EXPECT_EQ(player.flip, 0);
    while (airborne) step(PAD_LEFT);
    step(PAD_LEFT);  // landed: the input step turns the player
    EXPECT_EQ(player.flip, 1);
}

TEST_F(PlayerTest, TopLimitPushesBackDown) {
    player.y = -40.0f;
    prevY = -30.0f;
    airborne = 1;
    resolvePlayerTiles(*map, player, kBand, prevY, airborne);
    EXPECT_EQ(player.y, -30.0f);
    EXPECT_EQ(prevY, -31.0f);
}

}  // namespace
