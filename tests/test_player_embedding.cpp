// test_player_embedding.cpp -- the hero never ends a frame inside solid tiles: the band 5 case and
// a search over every one-tile-high gap of the shipped map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/singletons.h"
#include "core/globals.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_step.h"
#include "recording.h"
#include "world/stage_map.h"

namespace {

// How deep (in pixels) the hero's probed box reaches into the deepest solid cell it overlaps: the
// smaller of the horizontal and vertical overlap, over the pixels the side probes stand for
// (columns x+1 .. x+29, rows y+1 .. y+31). The rules themselves leave him up to 2 pixels into a
// ceiling after a push (a 12-pixel jump pushed back 10), and up to one step sideways into a
// block when both side probes step him back (landing beside a pillar does it in the band 3
// movie); anything deeper is being inside a block.
int allowedDepth(int speedBonus) { return 3 + speedBonus; }

int embedDepth(const StageMap& map, int band, const Actor& p) {
    int x0 = (int)p.x + kPlayerLeftProbe, x1 = (int)p.x + kPlayerRightProbe;
    int y0 = (int)p.y + 1, y1 = (int)p.y + 31;
    int deepest = 0;
    for (int row = std::max(0, y0 / kTile); row <= y1 / kTile && row < kBandRows; ++row) {
        // A column past the band's right end reads the next row's wall, as the probes do.
        for (int col = std::max(0, x0 / kTile); col <= x1 / kTile; ++col) {
            if (!cellCode(map, band, row, col)) continue;
            int h = std::min(x1, col * kTile + kTile - 1) - std::max(x0, col * kTile) + 1;
            int v = std::min(y1, row * kTile + kTile - 1) - std::max(y0, row * kTile) + 1;
            deepest = std::max(deepest, std::min(h, v));
        }
    }
    return deepest;
}

class EmbedTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        defineHeroPictures();
        map = std::make_unique<StageMap>();
        fillStageMap(*map);
        runSheet = buildSheet({PIC_KORRIN, nullptr, 3, 0, 0, 30, 32, 0});
        FrameCounter = 100;
        setUpPlayer(*playerGraphics, actors[0], &runSheet, ps.prevY);
    }

    // The hero standing at (x, y) with nothing pressed last frame.
    void place(float x, float y) {
        ps = PlayerState();
        ps.prevY = y;
        for (Actor& a : actors) a = Actor();
        actors[0].sheet = &runSheet;
        actors[0].x = x;
        actors[0].y = y;
    }

    void step(int band, int32_t bits, int speedBonus) {
        const PlayerStepContext context = {&runSheet, nullptr, 0};
        stepPlayerAlone(ps, actors, bits, speedBonus, context, *map, band);
        ++FrameCounter;
    }

    std::unique_ptr<StageMap> map;
    SpriteSheet runSheet;
    PlayerState ps;
    Actor actors[kPlayerSlots];
};

// The probe's case: standing in the gap under the middle bar of the E in band 5, jump with Right
// and throw held (the throw does not move him). The two side probes both find the bar, step him
// back twice into the E's upright, and the floor probe used to read the upright as ground and
// lift him into the bar.
TEST_F(EmbedTest, JumpInTheGapUnderTheBarOfTheEStaysOutOfTheBlocks) {
    place(3745.0f, 416.5f);
    ASSERT_EQ(embedDepth(*map, 5, actors[0]), 0);
    step(5, 0, 0);
    ASSERT_EQ(ps.playerAirborne, 0);
    step(5, PAD_Z | PAD_RIGHT | PAD_X, 0);
    EXPECT_LE(embedDepth(*map, 5, actors[0]), allowedDepth(0))
        << "at " << actors[0].x << ", " << actors[0].y;
    for (int i = 0; i < 20; ++i) {
        step(5, PAD_RIGHT, 0);
        ASSERT_LE(embedDepth(*map, 5, actors[0]), allowedDepth(0))
            << "frame " << i << " at " << actors[0].x << ", " << actors[0].y;
    }
    EXPECT_EQ(ps.playerAirborne, 0);
    EXPECT_EQ(actors[0].y, 416.0f);   // back on the E's bottom bar, not on its middle one
    EXPECT_GT(actors[0].x, 3745.0f);  // and Right walks him right
}

// Every cell of every band that is empty with solid cells right above and below it: the hero
// stands in it at every horizontal position where his box touches it (and is clear of blocks), at
// two fractions of a pixel, then jumps with no direction, Left or Right held, at several walking
// speeds, and keeps or turns the direction for 40 frames; or walks and then jumps. No frame may
// leave him deeper in a block than the rules' own margins.
TEST_F(EmbedTest, NoOneTileGapOfAnyBandEmbedsTheHero) {
    const int32_t kPresses[][2] = {
        {PAD_Z, 0},
        {PAD_Z | PAD_LEFT, PAD_LEFT},
        {PAD_Z | PAD_RIGHT, PAD_RIGHT},
        {PAD_Z | PAD_RIGHT, PAD_LEFT},
        {PAD_Z | PAD_LEFT, PAD_RIGHT},
        {PAD_LEFT, PAD_LEFT | PAD_Z},
        {PAD_RIGHT, PAD_RIGHT | PAD_Z},
    };
    // Up to 16 pixels a frame (a knife of level 26); beyond that a step is about a tile and the
    // margin of one step says nothing.
    const int kSpeedBonuses[] = {0, 1, 2, 5, 13};
    const float kFractions[] = {0.0f, 0.5f};
    int gaps = 0, starts = 0, failures = 0;
    std::string firstFailure;
    for (int band = 0; band < kBandCount; ++band) {
        for (int row = 1; row + 1 < kBandRows; ++row) {
            for (int col = 0; col < kMapColumns; ++col) {
                if (cellCode(*map, band, row, col) || !cellCode(*map, band, row - 1, col) ||
                    !cellCode(*map, band, row + 1, col))
                    continue;
                ++gaps;
                for (int x = col * kTile - 29; x <= col * kTile + 31; ++x) {
                    for (float fraction : kFractions) {
                        const float y = (float)(row * kTile) + fraction;
                        place((float)x, y);
                        if (embedDepth(*map, band, actors[0])) continue;
                        step(band, 0, 0);
                        if (ps.playerAirborne || actors[0].x != (float)x || actors[0].y != y)
                            continue;  // not a place to stand
                        ++starts;
                        for (const auto& press : kPresses) {
                            for (int bonus : kSpeedBonuses) {
                                place((float)x, y);
                                step(band, 0, 0);
                                for (int f = 0; f < 41; ++f) {
                                    step(band, f == 0 ? press[0] : press[1], bonus);
                                    int depth = embedDepth(*map, band, actors[0]);
                                    if (depth <= allowedDepth(bonus)) continue;
                                    if (++failures == 1) {
                                        char text[200];
                                        std::snprintf(text, sizeof text,
                                                      "band %d gap (%d,%d) start (%d, %.1f) "
                                                      "press %#x then %#x, bonus %d: frame %d "
                                                      "at (%.1f, %.1f) %d px deep",
                                                      band, row, col, x, (double)fraction,
                                                      (unsigned)press[0], (unsigned)press[1], bonus,
                                                      f, (double)actors[0].x, (double)actors[0].y,
                                                      depth);
                                        firstFailure = text;
                                    }
                                    break;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    std::printf("%d one-tile gaps, %d standing starts, %d embedding runs\n", gaps, starts,
                failures);
    EXPECT_GT(gaps, 100);
    EXPECT_EQ(failures, 0) << "first: " << firstFailure;
}

}  // namespace
