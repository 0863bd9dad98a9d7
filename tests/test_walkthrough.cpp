// test_walkthrough.cpp -- the hero walks and jumps every band from its start to its right end.
// The movies in tests/movies come from tools/walkbot; they replay here through the player's own
// step and the stage events, as walkbot made them: enemies may hurt the hero in the real frame,
// but what is tested is that the ground itself can be crossed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "replay/movie.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_step.h"
#include "world/stage_events.h"

namespace {

struct Walk {
    int band;
    float lowest;      // largest y reached
    float farthest;    // largest x reached
    int hazardFrames;  // frames ending on a hazard floor
    int frames;
};

Walk walk(int band) {
    Walk w = {band, 0.0f, 0.0f, 0, 0};
    Movie movie;
    std::string error;
    std::string path =
        std::string(SEVENARMS_TEST_DATA) + "/movies/walk_band" + std::to_string(band) + ".txt";
    EXPECT_TRUE(loadMovie(path.c_str(), movie, error)) << error;
    headlessStart();
    createSingletons();
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    auto s = std::make_unique<GameSceneState>();
    setUpGameScene(*s);
    const PlayerStepContext context = {&s->runSheet, &s->soundBank, s->stageCleared};
    MovieCursor cursor;
    cursor.start(&movie);
    for (int64_t f = 0; f < movie.frames; ++f) {
        const int32_t bits = cursor.bits();
        cursor.advance();
        stepPlayerAlone(s->playerState, s->playerActors, bits, 0, context, s->map, band);
        // The band's markers go in its first frame; its event tile groups as the hero meets them.
        runStageEvents(0, s->map, band, s->playerActors[0], s->soundBank);
        ++FrameCounter;
        const Actor& p = s->playerActors[0];
        w.lowest = std::max(w.lowest, p.y);
        w.farthest = std::max(w.farthest, p.x);
        int feet = ((int)p.y + 32);
        if (!s->playerState.playerAirborne &&
            (tileAt(s->map, band, (int)p.x + 1, feet) == kHazardTile ||
             tileAt(s->map, band, (int)p.x + 29, feet) == kHazardTile))
            ++w.hazardFrames;
        ++w.frames;
    }
    return w;
}

TEST(Walkthrough, EveryBandCanBeCrossedWithoutFallingOrStandingOnHazards) {
    for (int band = 0; band < kBandCount; ++band) {
        Walk w = walk(band);
        EXPECT_GT(w.frames, 0);
        EXPECT_GE(w.farthest, 4860.0f) << "band " << band;
        EXPECT_LE(w.lowest, 664.0f) << "band " << band << " fell out";
        EXPECT_EQ(w.hazardFrames, 0) << "band " << band;
    }
}

}  // namespace
