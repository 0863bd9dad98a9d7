// test_window_recording.cpp -- a game recorded in the real window under Xvfb, ended by Escape or
// killed, then replayed: the movie on disk gives the window's own trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "replay/movie.h"
#include "run_command.h"
#include "test_folder.h"
#include "trace_lines.h"
#include "window_game.h"

namespace {

bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Replays a movie with nothing but --movie; its trace, or empty when the run failed.
std::vector<std::string> replayTrace(const TestFolder& dir, const std::string& movie) {
    std::string trace = dir / "replayed.jsonl";
    Result r = runCommand("./replay --movie " + movie + " --trace " + trace, 300);
    EXPECT_EQ(r.status, 0) << r.output;
    return lines(readText(trace));
}

// The game in a window on a virtual X display of its own, keys sent as a player types them. keys
// is a shell fragment run once the window is up, with $pid the game's process.
Result playInWindow(const TestFolder& dir, const std::string& gameArgs, const std::string& keys) {
    return playInOwnWindow(dir / "play.sh", "SDL_AUDIODRIVER=dummy", gameArgs, keys);
}

// Skip the introduction, start, NO to the tutorial, walk right.
const char* const kPlayerKeys =
    "xdotool key z; sleep 0.5; xdotool key x; sleep 0.5; xdotool key Down; sleep 0.3\n"
    "xdotool key z; sleep 1; xdotool keydown Right; sleep 2; xdotool keyup Right; sleep 0.3\n";

class WindowRecording : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    }
};

// Recorded in the window, ended with Escape: replay and --play give the window's own trace.
TEST_F(WindowRecording, ReplayGivesTheTraceTheWindowWrote) {
    TestFolder dir("window");
    std::string movie = dir / "game.txt", window = dir / "window.jsonl";
    Result r = playInWindow(dir, "--record " + movie + " --trace " + window,
                            std::string(kPlayerKeys) + "xdotool key Escape");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> seen = lines(readText(window));
    ASSERT_GT(seen.size(), 30u);
    EXPECT_EQ(field(seen.front(), "scene"), "title");
    EXPECT_EQ(field(seen.back(), "scene"), "game") << "the keys did not reach the game";
    EXPECT_EQ(field(seen.back(), "band"), "1") << "NO skips the tutorial";
    EXPECT_GT(std::atof(field(seen.back(), "px").c_str()), 170.0) << "he walked right";
    std::vector<std::string> movieLines = lines(readText(movie));
    ASSERT_FALSE(movieLines.empty());
    EXPECT_EQ(movieLines.back(), "0000 esc");

    EXPECT_EQ(withoutSounds(replayTrace(dir, movie)), seen);

    std::string played = dir / "played.jsonl";
    r = playInWindow(dir, "--play " + movie + " --trace " + played, "");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(lines(readText(played)), seen);
}

// Killed while recording: the movie on disk replays to within a second of the kill.
const int kBodiesBeforeTheKill = 360;  // six seconds of play: the movie has reached the file often
TEST_F(WindowRecording, AKilledGameLeavesItsMovieUpToTheLastSecond) {
    TestFolder dir("window");
    std::string movie = dir / "game.txt", window = dir / "window.jsonl";
    // The kill waits for the game's own progress, not for the clock: on a busy machine a few
    // seconds may hold only a handful of bodies, or none.
    const std::string playedEnough = "i=0; while [ \"$(wc -l < " + window + " 2>/dev/null)\" -lt " +
                                     std::to_string(kBodiesBeforeTheKill) +
                                     " ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n";
    Result r = playInWindow(dir, "--record " + movie + " --trace " + window,
                            "xdotool key z; sleep 0.5; xdotool key x; sleep 0.5; xdotool key z\n"
                            "xdotool keydown Right\n" +
                                playedEnough + "kill -KILL $pid; xdotool keyup Right");
    ASSERT_EQ(r.status, 137) << r.output;  // the shell's wait reports the kill
    std::vector<std::string> seen = lines(readText(window));
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(movie.c_str(), m, error)) << error;
    ASSERT_GT(m.frames, 0);
    // The window writes its trace line before the body joins the movie; the movie reaches the
    // file at least every half second, at most 60 bodies.
    ASSERT_LE(m.frames, (int64_t)seen.size());
    EXPECT_LE((int64_t)seen.size() - m.frames, 60) << seen.size() << " bodies, " << m.frames;
    seen.resize((size_t)m.frames);
    EXPECT_EQ(withoutSounds(replayTrace(dir, movie)), seen);
}

}  // namespace
