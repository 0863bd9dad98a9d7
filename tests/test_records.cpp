// test_records.cpp -- the records file, bests set by clears through the real frame body, and a
// time attack that keeps its run and returns to the records screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/game_clock.h"
#include "app/game_state.h"
#include "app/ghost_run.h"
#include "app/player_game.h"
#include "app/records.h"
#include "app/scenes.h"
#include "app/time_attack.h"
#include "headless_game.h"
#include "player_data.h"
#include "replay/movie.h"
#include "run_command.h"
#include "test_folder.h"
#include "text_files.h"

namespace {

// Parses `text` and checks the outcome against `expect`, so a bare call is already a test. It uses
// EXPECT because an ASSERT can't leave a function that returns a value; the records come back even
// when the outcome was wrong.
Records parsed(const std::string& text, RecordsParse expect = RecordsParse::Read) {
    Records r;
    EXPECT_EQ(parseRecords(text.data(), text.size(), r), expect) << text;
    return r;
}

// Sets fields in the whole-game record and in band 1 only, so the read back also shows that an
// untouched band 0 stays uncleared with a best of 0 frames.
TEST(RecordsFile, WhatIsWrittenReadsBackTheSame) {
    Records r;
    r.game = {41234, 2, false};
    r.band[1].best = {5400, 0, true};
    r.band[1].cleared = true;
    r.band[1].start = {3, 2};
    r.band[1].hasRun = true;
    r.band[1].runFrames = 5400;
    char text[kRecordsFileMax];
    const int n = formatRecords(r, text, sizeof text);
    ASSERT_GT(n, 0);
    // The string is built from the returned length, so the check doesn't depend on a terminator
    // after the text.
    const Records back = parsed(std::string(text, (size_t)n));
    EXPECT_EQ(back.game.frames, 41234);
    EXPECT_EQ(back.game.weapon, 2);
    EXPECT_EQ(back.band[1].best.frames, 5400);
    EXPECT_TRUE(back.band[1].best.assisted);
    EXPECT_TRUE(back.band[1].cleared);
    EXPECT_EQ(back.band[1].start.weapon, 3);
    EXPECT_EQ(back.band[1].start.level, 2);
    EXPECT_EQ(back.band[1].runFrames, 5400);
    EXPECT_FALSE(back.band[0].cleared);
    EXPECT_EQ(back.band[0].best.frames, 0);
    EXPECT_EQ(formatRecords(r, text, 40), -1) << "too small a buffer is refused, not cut";
}

// A version 1 file with a key it doesn't know, or with a band 9, still reads. A missing version,
// or a malformed value under a known key, makes the whole file Damaged, and a higher version is
// Newer.
TEST(RecordsFile, DamagedAndNewerFilesAreToldApart) {
    const struct {
        const char* text;
        RecordsParse expect;
    } cases[] = {
        {"version = 1\nband.2.best = 100\nfuture.thing = 3\nband.9.best = 1\n", RecordsParse::Read},
        {"", RecordsParse::Damaged},
        {"band.1.best = 100\n", RecordsParse::Damaged},  // no version first
        {"version = 2\n", RecordsParse::Newer},
        {"version = 1\nband.1.best = -5\n", RecordsParse::Damaged},
        {"version = 1\nband.1.best = 12abc\n", RecordsParse::Damaged},
        {"version = 1\nband.1.weapon = spoon\n", RecordsParse::Damaged},
        {"version = 1\nband.1.best\n", RecordsParse::Damaged},
        {"version = 1\nband.1.best = 1\x01\n", RecordsParse::Damaged},
        {"version = 1\ngame.assisted = 2\n", RecordsParse::Damaged},
    };
    for (const auto& c : cases) parsed(c.text, c.expect);
    EXPECT_EQ(parsed("version = 1\nband.2.best = 100\n").band[2].best.frames, 100);
}

// A fresh BestTime holds 0 frames, which stands for no time yet: 500 is taken although it isn't
// below 0. After that only a smaller count wins, and an assisted 499 does replace an unassisted
// 500.
TEST(RecordsFile, AFirstTimeAndAFasterOneAreBests) {
    BestTime b;
    EXPECT_TRUE(offerBest(b, 500, 1, false));
    EXPECT_FALSE(offerBest(b, 500, 2, false)) << "a tie keeps the first";
    EXPECT_FALSE(offerBest(b, 600, 2, false));
    EXPECT_TRUE(offerBest(b, 499, 2, true));
    EXPECT_EQ(b.frames, 499);
    EXPECT_EQ(b.weapon, 2);
    EXPECT_TRUE(b.assisted);
}

// The clock counts 60 frames to a second: 59 frames are 0.983 s and read 0:00.98, and 3630 are 60
// s and 30 frames, so 1:00.50. Minutes run past 59 without an hours field, as 216000 shows.
TEST(GameClockText, FramesReadAsMinutesSecondsAndHundredths) {
    const struct {
        int64_t frames;
        const char* text;
    } cases[] = {{0, "0:00.00"}, {59, "0:00.98"}, {60, "0:01.00"}, {3630, "1:00.50"},
                 {216000, "60:00.00"}};
    for (const auto& c : cases) {
        char out[24];
        formatClock(c.frames, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.frames;
    }
}

// A player's game with its data folder in a test folder; back to a tool's game after.
class PlayerData : public ::testing::Test {
protected:
    void SetUp() override { loadRecords(); }  // none yet: as a first start finds them
    // playerGame goes off with `data`: no file, no records, nothing held from this test.
    void TearDown() override {
        // The folder must go before the load. The other way round, loadRecords would read this
        // test's file again and leave its bests in the global `records` for the next test.
        data.reset();
        loadRecords();
    }
    std::string file(const char* name) { return data->file(name); }

    // Made with the fixture, before SetUp runs, so the first loadRecords already looks in this
    // folder. A pointer lets TearDown end it ahead of the fixture's own destruction.
    std::unique_ptr<PlayerDataFolder> data = std::make_unique<PlayerDataFolder>("records");
};

TEST_F(PlayerData, ADamagedFileIsSetAsideAndANewerOneKept) {
    ASSERT_TRUE(storeRecords());  // makes the folder
    writeText(file("records"), "version = 1\nband.1.best = soon\n");
    // Only the load is captured, so the line count below holds what loadRecords said and nothing
    // from storeRecords.
    testing::internal::CaptureStderr();
    loadRecords();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(records.band[1].best.frames);
    EXPECT_EQ(lineCount(said), 1) << said;
    // The damaged text survives byte for byte under the new name, so a player's file isn't lost
    // when the game starts over with empty records.
    EXPECT_EQ(readText(file("records.bad")), "version = 1\nband.1.best = soon\n");

    const std::string newer = "version = 9\nband.1.best = 100\n";
    writeText(file("records"), newer);
    loadRecords();
    // Changes a best in memory first, so there is something to save when the store is refused.
    records.band[2].best.frames = 50;
    EXPECT_FALSE(storeRecords()) << "a newer game's records are never written over";
    EXPECT_EQ(readText(file("records")), newer);
}

// Loads a movie from the test data folder by its bare name. A failed load is reported but doesn't
// stop the caller, which goes on with whatever `m` holds.
Movie committedMovie(const char* name) {
    Movie m;
    std::string error;
    EXPECT_TRUE(loadMovie((std::string(SEVENARMS_TEST_DATA "/movies/") + name).c_str(), m,
                          error))
        << error;
    return m;
}

TEST_F(PlayerData, AClearSetsTheBandsBestAndItsStartAndWritesThem) {
    const Movie m = committedMovie("clear_band1.txt");
    ASSERT_TRUE(resetGameState());  // a game as a fresh process begins it
    headlessTrace(m);
    // A reference into the global `records`, which the clear inside headlessTrace has updated by
    // now.
    const BandRecord& r = records.band[1];
    ASSERT_TRUE(r.cleared);
    EXPECT_GT(r.best.frames, 0);
    // A movie without a weapon header has weapon -1, and its band is then expected to have started
    // with weapon 1.
    EXPECT_EQ(r.start.weapon, m.weapon >= 0 ? m.weapon : 1);
    EXPECT_FALSE(r.best.assisted);
    EXPECT_FALSE(records.game.frames) << "a game begun at a band is no whole game";
    Records onDisk;
    // The test never calls storeRecords here, so a file that parses shows that the clear itself
    // wrote it.
    const std::string text = readText(file("records"));
    ASSERT_EQ(parseRecords(text.data(), text.size(), onDisk), RecordsParse::Read) << text;
    EXPECT_EQ(onDisk.band[1].best.frames, r.best.frames);
}

TEST_F(PlayerData, ATimeAttackKeepsItsRunAndGoesBackToTheTitle) {
    const Movie m = committedMovie("clear_band1.txt");
    ASSERT_TRUE(resetGameState());
    headlessTrace(m);  // the band cleared once, as a player must before its time attack
    const int64_t firstTime = records.band[1].best.frames;
    ASSERT_GT(firstTime, 0);

    // The same input again, now as a time attack on the movie's seed, its input watched as the
    // game watches it.
    records.band[1].start = {m.weapon >= 0 ? m.weapon : 1, m.level >= 0 ? m.level : 0};
    // The start is set just before this call because the attack has to begin with the movie's
    // weapon and level; with another start the same input would play a different game and the
    // times below wouldn't match.
    timeAttackBeginSeeded(1, m.hasSeed ? m.seed : 1);
    ASSERT_TRUE(timeAttackActive());
    // The watchers go in before the first frame and come out after the last, so the kept run has
    // the whole input and later tests aren't watched.
    PlatWatchInput(timeAttackSeeInput, timeAttackSeeKey);
    headlessTrace(m);
    PlatWatchInput(nullptr, nullptr);
    EXPECT_FALSE(timeAttackActive()) << "the clear's hand-over ends the time attack";
    const BandRecord& r = records.band[1];
    ASSERT_TRUE(r.hasRun);
    EXPECT_EQ(r.runFrames, firstTime) << "the same input on the same seed takes the same time";
    const std::string run = readText(file("band-1.run"));
    EXPECT_NE(run.find("claim band 1\n"), std::string::npos) << run;
    EXPECT_NE(run.find("frames " + std::to_string(firstTime) + "\n"), std::string::npos);
    Movie kept;
    std::string error;
    // The kept run, with its claim and its frame count, still parses as an ordinary movie.
    ASSERT_TRUE(parseMovie(run, kept, error)) << error;
    EXPECT_EQ(kept.band, 1);
    EXPECT_EQ(kept.seed, m.seed);
    // Anyone can check it: the runner replays it to the same clear in the same time.
    const Result verify =
        runCommand(std::string(SEVENARMS_GAME_DIR) + "/replay --verify " + file("band-1.run"));
    EXPECT_EQ(verify.status, 0) << verify.output;
    EXPECT_NE(verify.output.find("verified:"), std::string::npos) << verify.output;
}

TEST_F(PlayerData, ASecondTimeAttackRacesTheBestRunWithoutTouchingTheGame) {
    const Movie m = committedMovie("clear_band1.txt");
    // Marks the band as cleared by hand instead of playing it first, so the first attack below
    // finds no kept run to race.
    records.band[1].cleared = true;
    records.band[1].start = {m.weapon >= 0 ? m.weapon : 1, m.level >= 0 ? m.level : 0};
    const uint32_t seed = m.hasSeed ? m.seed : 1;
    // Both attacks use the same seed and input, so their traces may differ only by what the ghost
    // does.
    auto attack = [&]() {
        timeAttackBeginSeeded(1, seed);
        PlatWatchInput(timeAttackSeeInput, timeAttackSeeKey);
        std::vector<std::string> trace = headlessTrace(m);
        PlatWatchInput(nullptr, nullptr);
        return trace;
    };
    const std::vector<std::string> alone = attack();
    ASSERT_TRUE(records.band[1].hasRun);
    const int64_t best = records.band[1].runFrames;

    // Asked after the first attack has finished: it saved a run, but had none to race while it was
    // played.
    EXPECT_EQ(timeAttackGhost().phase, GHOST_OFF) << "no run kept yet: no ghost";
    const std::vector<std::string> raced = attack();
    const GhostStatus ghost = timeAttackGhost();
    EXPECT_GT(ghost.bodies, best) << "the best run raced beside the player to its clear";
    EXPECT_EQ(ghost.clearFrames, best) << "the ghost cleared in the best run's time";
    // Compares every trace line of the two games, so a ghost that drew on the game's random
    // numbers or state would show up here.
    EXPECT_EQ(raced, alone) << "the ghost changed nothing of the played game";
    EXPECT_EQ(records.band[1].runFrames, best) << "a tie keeps the run it had";
}

}  // namespace
