// test_clears.cpp -- every band with bosses can be cleared by a player in the real game frame.
// The movies in tests/movies/clear_bandN.txt come from tools/playbot; each starts as
// `replay --band N` does and replays here through setUpGameScene and gameSceneFrame, enemies,
// bosses, weapons and hearts included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/singletons.h"
#include "enemies/enemy_system.h"
#include "platform/headless.h"
#include "replay/movie.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"
#include "world/scenery.h"

namespace {

struct ClearRun {
    bool clearSeen = false;  // stageCleared was set in some frame
    int bandAfter = -1;
    bool died = false;
    bool sceneEnded = false;
    int lowestHearts = 99;
    int bossesKilled = 0;  // bosses of the band's first frame at no hit points when it cleared
};

// The singletons as a fresh process has them, as `replay --band B` starts.
void freshProcessState(int band) {
    headlessStart();
    ASSERT_TRUE(createSingletons());
    *weaponSystem = WeaponSystem();
    *enemySystem = EnemySystem();
    *playerGraphics = PlayerGraphics();
    *scenery = Scenery();
    *endSequence = EndSequence();
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    FrameCounter = 0;
    PlatFixRandomSeed(true, 1);
}

ClearRun playClearMovie(int band) {
    ClearRun run;
    Movie movie;
    std::string error;
    std::string path =
        std::string(SEVENARMS_TEST_DATA) + "/movies/clear_band" + std::to_string(band) + ".txt";
    EXPECT_TRUE(loadMovie(path.c_str(), movie, error)) << error;
    freshProcessState(band);
    auto s = std::make_unique<GameSceneState>();
    setUpGameScene(*s);
    uint8_t boss[kEnemySlots] = {};
    MovieCursor cursor;
    cursor.start(&movie);
    for (int64_t f = 0; f < movie.frames && s->band == band; ++f) {
        headlessSetInput(cursor.bits());
        cursor.advance();
        PlatClearScreen();
        headlessClearSounds();
        const bool wasCleared = s->stageCleared;
        const bool goOn = gameSceneFrame(*s);
        FrameCounter += 1;
        if (f == 0) std::memcpy(boss, s->bossFlags, sizeof boss);
        if (s->stageCleared && !wasCleared) {
            for (int i = 0; i < kEnemySlots; ++i) run.bossesKilled += boss[i] && s->enemyHp[i] < 1;
        }
        run.clearSeen = run.clearSeen || s->stageCleared;
        run.died = run.died || s->playerState.dead;
        run.lowestHearts = std::min(run.lowestHearts, s->playerState.hearts);
        if (!goOn) {
            run.sceneEnded = true;
            break;
        }
    }
    run.bandAfter = s->band;
    PlatFixRandomSeed(false, 0);
    return run;
}

TEST(Clears, EveryBandWithBossesIsClearedWithoutDying) {
    for (int band = 0; band <= 4; ++band) {
        ClearRun run = playClearMovie(band);
        EXPECT_TRUE(run.clearSeen) << "band " << band << " was never cleared";
        EXPECT_EQ(run.bandAfter, band + 1) << "band " << band;
        EXPECT_FALSE(run.died) << "band " << band;
        EXPECT_FALSE(run.sceneEnded) << "band " << band;
        EXPECT_GE(run.lowestHearts, 1) << "band " << band;
        // Bands 3 and 4 hold two bosses and need both; the others clear with the first kill.
        EXPECT_GE(run.bossesKilled, band >= 3 ? 2 : 1) << "band " << band;
    }
}

}  // namespace
