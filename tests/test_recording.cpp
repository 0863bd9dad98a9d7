// test_recording.cpp -- games on record: the recorder's movie, what a movie's header asks of
// replay, a game recorded in a window (ended by Escape or killed) and replayed, and the whole
// game from the title to the ending.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "replay/input_recorder.h"
#include "replay/movie.h"
#include "platform/platform.h"
#include "run_command.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own under $TMPDIR, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/recording_XXXXXX";
        std::vector<char> buf(name.begin(), name.end());
        buf.push_back(0);
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempFolder() {
        if (!path.empty()) fs::remove_all(path);
    }
    std::string operator/(const char* name) const { return path + "/" + name; }
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Whole lines only: a killed writer may leave a last line unfinished.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0, end;
    while ((end = text.find('\n', pos)) != std::string::npos) {
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// A replay trace with its sounds left out, as the game's own --trace writes it.
std::vector<std::string> withoutSounds(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& l : trace) {
        size_t at = l.find(",\"snd\":[");
        size_t end = at == std::string::npos ? at : l.find(']', at);
        out.push_back(at == std::string::npos ? l : l.substr(0, at) + l.substr(end + 1));
    }
    return out;
}

std::string field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    std::string v = line.substr(at, end - at);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

// Replays a movie with nothing but --movie; its trace, or empty when the run failed.
std::vector<std::string> replayTrace(const TempFolder& dir, const std::string& movie) {
    std::string trace = dir / "replayed.jsonl";
    Result r = runCommand("./replay --movie " + movie + " --trace " + trace, 300);
    EXPECT_EQ(r.status, 0) << r.output;
    return lines(readText(trace));
}

// The game in a window on a virtual X display, keys sent as a player types them. keys is a
// shell fragment run once the window is up, with $pid the game's process.
Result playInWindow(const TempFolder& dir, const std::string& gameArgs, const std::string& keys) {
    std::string script = dir / "play.sh";
    std::ofstream(script) << "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./sevenarms " << gameArgs
                          << " &\n"
                          << "pid=$!\n"
                          << "w=$(xdotool search --sync --name 'Seven Arms' | head -1)\n"
                          << "xdotool windowfocus --sync $w\n"
                          << "sleep 1\n"
                          << keys << "\n"
                          << "wait $pid\n";
    // xvfb-run's own files go into the test's folder too.
    return runCommand(
        "env TMPDIR=" + dir.path + " xvfb-run -a -s '-screen 0 1024x768x24' sh " + script, 120);
}

// Skip the introduction, start, NO to the tutorial, walk right.
const char* const kPlayerKeys =
    "xdotool key z; sleep 0.5; xdotool key x; sleep 0.5; xdotool key Down; sleep 0.3\n"
    "xdotool key z; sleep 1; xdotool keydown Right; sleep 2; xdotool keyup Right; sleep 0.3\n";

TEST(InputRecorder, BodiesBecomeRunsWithTheFirstReadingOfEach) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    std::string path = dir / "m.txt";
    headlessStart();
    headlessSetPadCount(2);
    ASSERT_TRUE(platRecorderOpen(path.c_str(), 4242));
    EXPECT_TRUE(platRecording());
    // The seed is on disk before any frame, for a game that dies at once.
    EXPECT_NE(readText(path).find("seed 4242\n"), std::string::npos);
    for (int f = 0; f < 3; ++f) {
        platRecordInput(PAD_RIGHT);
        platRecordInput(0);  // a later reading in the same body does not count
        platRecordKey(KEY_ESCAPE, 0);
        platRecordFrameBody();
    }
    platRecordInput(PAD_Z);
    platRecordKey(KEY_ENTER, 1);
    platRecordFrameBody();
    platRecordFrameBody();  // a body that read nothing had no input
    platRecordKey(KEY_ESCAPE, 1);
    EXPECT_TRUE(platRecorderClose());
    EXPECT_FALSE(platRecording());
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
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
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

class WindowRecording : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveCommand("xvfb-run") || !haveCommand("xdotool"))
            GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
};

// Recorded in the window, ended with Escape: replay and --play give the window's own trace.
TEST_F(WindowRecording, ReplayGivesTheTraceTheWindowWrote) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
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
TEST_F(WindowRecording, AKilledGameLeavesItsMovieUpToTheLastSecond) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    std::string movie = dir / "game.txt", window = dir / "window.jsonl";
    Result r = playInWindow(dir, "--record " + movie + " --trace " + window,
                            "xdotool key z; sleep 0.5; xdotool key x; sleep 0.5; xdotool key z\n"
                            "xdotool keydown Right; sleep 3; kill -KILL $pid; xdotool keyup Right");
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

// The game as a player meets it, found by playbot --game: title, YES to the tutorial, the
// tutorial band and the four stages, each cleared, into the ending.
TEST(WholeGame, TheMovieGoesFromTheTitleThroughEveryBandToTheEnding) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    std::string movie = std::string(SEVENARMS_TEST_DATA) + "/movies/whole_game.txt";
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(movie.c_str(), m, error)) << error;
    EXPECT_TRUE(m.hasSeed);
    EXPECT_EQ(m.band, -1) << "it starts at the title";
    std::vector<std::string> trace = replayTrace(dir, movie);
    ASSERT_EQ((int64_t)trace.size(), m.frames);
    std::vector<std::string> scenes;
    std::vector<int> bands;
    int titleBodies = 0;
    bool promptShown = false;
    for (const std::string& l : trace) {
        std::string scene = field(l, "scene");
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        titleBodies += scene == "title";
        promptShown = promptShown || scene == "prompt";
        if (scene != "game") continue;
        int band = std::atoi(field(l, "band").c_str());
        if (bands.empty() || bands.back() != band) bands.push_back(band);
        ASSERT_EQ(field(l, "dead"), "0") << l;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"title", "prompt", "game"}));
    // Started as a player does: only once the start prompt is fully shown, after its fade-in.
    EXPECT_GT(titleBodies, 617);
    EXPECT_TRUE(promptShown);
    EXPECT_EQ(bands, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(field(trace.back(), "band"), "5");
}

}  // namespace
