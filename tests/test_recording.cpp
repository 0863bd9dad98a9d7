// test_recording.cpp -- games on record: the recorder's movie, what a movie's header asks of
// replay, and the SDL runner playing a movie as the headless game plays it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "headless_game.h"
#include "platform/headless.h"
#include "replay/input_recorder.h"
#include "replay/movie.h"
#include "platform/platform.h"
#include "run_command.h"
#include "test_folder.h"
#include "trace_lines.h"

namespace {

// Replays a movie with nothing but --movie; its trace, or empty when the run failed.
std::vector<std::string> replayTrace(const TestFolder& dir, const std::string& movie) {
    std::string trace = dir / "replayed.jsonl";
    Result r = runCommand("./replay --movie " + movie + " --trace " + trace, 300);
    EXPECT_EQ(r.status, 0) << r.output;
    return lines(readText(trace));
}

TEST(InputRecorder, BodiesBecomeRunsWithTheFirstReadingOfEach) {
    TestFolder dir("recording");
    std::string path = dir / "m.txt";
    headlessStart();
    headlessSetPadCount(2);
    ASSERT_TRUE(recorderOpen(path.c_str(), 4242));
    EXPECT_TRUE(recorderRunning());
    // The seed is on disk before any frame, for a game that dies at once.
    EXPECT_NE(readText(path).find("seed 4242\n"), std::string::npos);
    for (int f = 0; f < 3; ++f) {
        recordInput(PAD_RIGHT);
        recordInput(0);  // a later reading in the same body does not count
        recordKey(KEY_ESCAPE, 0);
        recordFrameBody();
    }
    recordInput(PAD_Z);
    recordKey(KEY_ENTER, 1);
    recordFrameBody();
    recordFrameBody();  // a body that read nothing had no input
    recordKey(KEY_ESCAPE, 1);
    EXPECT_TRUE(recorderClose());
    EXPECT_FALSE(recorderRunning());
    headlessSetPadCount(0);

    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    EXPECT_TRUE(m.hasSeed);
    EXPECT_EQ(m.seed, 4242u);
    EXPECT_EQ(m.pads, 2);
    EXPECT_EQ(m.band, -1);
    ASSERT_EQ(m.runs.size(), 4u) << readText(path);
    const MovieRun expected[] = {
        {PAD_RIGHT, 0, 3}, {PAD_Z, MOVIE_KEY_ENTER, 1}, {0, 0, 1}, {PAD_ESC, MOVIE_KEY_ESC, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.runs[i].bits, expected[i].bits) << i;
        EXPECT_EQ(m.runs[i].keys, expected[i].keys) << i;
        EXPECT_EQ(m.runs[i].count, expected[i].count) << i;
    }
}

// Escape also closes menus and opens the quit question: it ends the movie only when no frame
// body ran after it, that is when it ended the game.
TEST(InputRecorder, AnEscapeTheMenusTookIsNotTheEnd) {
    TestFolder dir("recording-esc");
    std::string path = dir / "m.txt";
    headlessStart();
    ASSERT_TRUE(recorderOpen(path.c_str(), 7));
    recordInput(PAD_RIGHT);
    recordFrameBody();
    recordKey(KEY_ESCAPE, 1);  // back out of the options, the game held
    recordKey(KEY_ESCAPE, 0);
    recordInput(PAD_RIGHT);
    recordFrameBody();  // and play goes on
    EXPECT_TRUE(recorderClose());

    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    EXPECT_EQ(m.frames, 2) << readText(path);
    for (const MovieRun& run : m.runs) {
        EXPECT_EQ(run.bits, PAD_RIGHT) << readText(path);
        EXPECT_EQ(run.keys, 0) << readText(path);
    }
}

TEST(MovieHeader, WhereAMovieStarts) {
    const struct {
        const char* text;
        int band, weapon, level;
        const char* error;  // null: parses
    } cases[] = {
        {"seed 3\nband 4\nweapon 6\nlevel 12\n0004\n", 4, 6, 12, nullptr},
        {"band 0\n", 0, -1, -1, nullptr},
        {"0004*5\n", -1, -1, -1, nullptr},
        {"band 6\n", 0, 0, 0, "line 1: bad band '6' (0..5)"},
        {"weapon 4\n", 0, 0, 0, "line 1: bad weapon '4' (0..3 or 5..7)"},
        {"level 100\n", 0, 0, 0, "line 1: bad level '100' (0..99)"},
        {"band 1\nband 1\n", 0, 0, 0, "line 2: second 'band' header"},
        {"0000\nband 1\n", 0, 0, 0, "line 2: header 'band' after the first input line"},
        {"seed 1\nspeed 2\n", 0, 0, 0, "line 2: unknown header 'speed'"},
    };
    for (const auto& c : cases) {
        Movie m;
        std::string error;
        bool ok = parseMovie(c.text, m, error);
        if (!c.error) {
            ASSERT_TRUE(ok) << c.text << error;
            EXPECT_EQ(m.band, c.band) << c.text;
            EXPECT_EQ(m.weapon, c.weapon) << c.text;
            EXPECT_EQ(m.level, c.level) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        }
    }
}

TEST(MovieHeader, ReplayStartsWhereTheHeaderSaysAndRefusesAContradiction) {
    TestFolder dir("recording");
    std::string movie = dir / "band2.txt";
    std::ofstream(movie) << "seed 9\nband 2\nweapon 3\n0004*3\n";
    std::vector<std::string> trace = replayTrace(dir, movie);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(field(trace[0], "scene"), "game");
    EXPECT_EQ(field(trace[0], "band"), "2");
    EXPECT_EQ(field(trace[0], "kind"), "3");
    EXPECT_EQ(runCommand("./replay --band 2 --weapon 3 --movie " + movie, 60).status, 0);
    for (const char* option : {"--band 1", "--weapon 2"}) {
        Result r = runCommand("./replay " + std::string(option) + " --movie " + movie, 60);
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
        EXPECT_NE(r.output.find("contradicts"), std::string::npos) << r.output;
    }
    std::string unknown = dir / "unknown.txt";
    std::ofstream(unknown) << "seed 9\nrenderer 2\n0004\n";
    Result r = runCommand("./replay --movie " + unknown, 60);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown header 'renderer'"), std::string::npos) << r.output;
}

// The same movie on both backends: the SDL runner's trace is the headless game's, line for line.
TEST(SdlReplay, PlaysAMovieAsTheHeadlessGameDoes) {
    TestFolder dir("recording");
    std::string movie = std::string(SEVENARMS_TEST_DATA) + "/movies/clear_band1.txt";
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(movie.c_str(), m, error)) << error;
    std::vector<std::string> headless = headlessTrace(m);
    ASSERT_EQ((int64_t)headless.size(), m.frames);
    std::vector<std::string> sdl = withoutSounds(replayTrace(dir, movie));
    ASSERT_EQ(sdl.size(), headless.size());
    for (size_t i = 0; i < sdl.size(); ++i) ASSERT_EQ(sdl[i], headless[i]) << "body " << i;
    EXPECT_EQ(field(headless.back(), "band"), "2") << "the movie clears band 1";
}

}  // namespace
