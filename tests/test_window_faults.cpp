// test_window_faults.cpp -- the real game in a window losing its display, taking quit signals
// and failing to write, with its movie whole afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "offscreen_sdl.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sanitizer.h"
#include "replay/file_roles.h"
#include "replay/input_recorder.h"
#include "replay/movie.h"
#include "run_command.h"
#include "test_folder.h"
#include "text_files.h"

namespace {


bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Drops the sound list replay adds, which the game's own trace has not.
std::string withoutSounds(const std::string& trace) {
    std::string out;
    size_t pos = 0;
    while (pos < trace.size()) {
        size_t at = trace.find(",\"snd\":[", pos);
        if (at == std::string::npos) {
            out += trace.substr(pos);
            break;
        }
        size_t end = trace.find(']', at);
        out += trace.substr(pos, at - pos);
        pos = end + 1;
    }
    return out;
}

// The game's trace against the trace replay gives of its movie: equal when the movie holds every
// frame body the game ran.
void expectMovieHoldsEveryBody(const std::string& movie, const std::string& gameTrace) {
    const std::string replayed = testPath("replayed.jsonl");
    Result r = runCommand("./replay --movie " + movie + " --trace " + replayed, 120);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string seen = readText(gameTrace);
    EXPECT_GT(lineCount(seen), 30);
    EXPECT_EQ(withoutSounds(readText(replayed)), seen);
}

// A script that runs the game under an X server of its own, which `action` (a shell fragment,
// with $pid the game, $xpid the server, $w the window and $err the file of the game's stderr)
// may take away. The game is given 2 s to end after the action; the script prints the game's
// stderr, then "status N", its exit status (137 when it had to be killed).
// wrap, when given, is a command that runs the game as its arguments.
std::string displayScript(const std::string& gameArgs, const std::string& action,
                          const std::string& wrap = "") {
    const std::string script = testPath("display.sh"), number = testPath("display_number");
    std::ofstream(script)
        << "rm -f " << number << "\n"
        << "err=" << testPath("game_stderr") << "\n"
        << "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" << number
        << " 2>/dev/null &\n"
        << "xpid=$!\n"
        << "for i in $(seq 100); do [ -s " << number << " ] && break; sleep 0.1; done\n"
        << "export DISPLAY=:$(head -1 " << number << ")\n"
        << "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " << wrap << " ./sevenarms " << gameArgs
        << " 2>$err &\n"
        << "pid=$!\n"
        << "w=$(xdotool search --sync --name 'Seven Arms' | head -1)\n"
        << "xdotool windowfocus --sync $w; sleep 0.5\n"
        << "xdotool key z; sleep 0.5; xdotool keydown Right; sleep 1\n"
        << action << "\n"
        << "for i in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
        << "kill -KILL $pid 2>/dev/null\n"
        << "wait $pid; status=$?\n"
        << "kill $xpid 2>/dev/null; wait $xpid 2>/dev/null\n"
        << "cat $err; echo status $status\n";
    return script;
}

Result gameUnderOwnDisplay(const std::string& gameArgs, const std::string& action) {
    return runCommand("sh " + displayScript(gameArgs, action), 90);
}

class LostDisplay : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    }
};

// The X server killed, the window destroyed by another client: the game ends at once with
// status 1 and one line, its movie and trace complete to the last frame body.
TEST_P(LostDisplay, EndsTheGameWithItsMovieWhole) {
    const std::string movie = testPath("lost.txt"), trace = testPath("lost.jsonl");
    Result r = gameUnderOwnDisplay("--record " + movie + " --trace " + trace, GetParam());
    EXPECT_NE(r.output.find("status 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sevenarms: lost the display"), std::string::npos) << r.output;
    EXPECT_EQ(lineCount(r.output), 2) << r.output;
    expectMovieHoldsEveryBody(movie, trace);
}

INSTANTIATE_TEST_SUITE_P(Ways, LostDisplay,
                         ::testing::Values("kill $xpid", "xdotool windowclose $w"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "ServerKilled" : "WindowClosed");
                         });

// A hangup or quit signal ends a recording as the window's close button does: nothing lost.
TEST_F(LostDisplay, HangupAndQuitSignalsEndARecordingWithNoFrameLost) {
    for (const char* signal : {"HUP", "QUIT", "TERM"}) {
        const std::string movie = testPath("signal.txt"), trace = testPath("signal.jsonl");
        Result r = gameUnderOwnDisplay("--record " + movie + " --trace " + trace,
                                       std::string("kill -") + signal + " $pid");
        EXPECT_NE(r.output.find("status 0\n"), std::string::npos) << signal << ": " << r.output;
        expectMovieHoldsEveryBody(movie, trace);
    }
}

// A trace that cannot be written is told at once; the movie plays on to its end.
TEST_F(LostDisplay, ATraceThatCannotBeWrittenIsToldAndTheExitStatusSaysSo) {
    const std::string movie = testPath("short.txt");
    std::ofstream(movie) << "seed 1\n0000*40\n";
    Result r = gameUnderOwnDisplay("--play " + movie + " --trace /dev/full", "");
    EXPECT_NE(r.output.find("status 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sevenarms: writing /dev/full failed"), std::string::npos) << r.output;
    EXPECT_EQ(lineCount(r.output), 2) << r.output;
}

// A real failing file: the kernel refuses to let the movie grow past 512 bytes (a file size
// limit, which cuts a write short, then refuses the next), while the trace goes through a pipe,
// which has no such limit. The movie that is left replays exactly the bodies it holds.
TEST_F(LostDisplay, ARecordingThatTheFileSystemRefusesReplays) {
    const std::string movie = testPath("limited.txt"), trace = testPath("limited.jsonl");
    const std::string pipe = testPath("trace.pipe"), wrap = testPath("limit_size.sh");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(wrap) << "ulimit -f 1\ntrap '' XFSZ\nexec \"$@\"\n";
    const std::string action =
        "xdotool key --delay 60 --repeat 60 z\n"
        "xdotool keyup Right; sleep 0.3; xdotool key Escape";
    const std::string script =
        displayScript("--record " + movie + " --trace " + pipe, action, "sh " + wrap);
    Result r = runCommand("sh -c 'cat " + pipe + " >" + trace + " & sh " + script + "; wait'", 90);
    EXPECT_NE(r.output.find("status 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("writing " + movie + " failed: File too large"), std::string::npos)
        << r.output;
    EXPECT_EQ(lineCount(r.output), 2) << "the failure is told once: " << r.output;
    const std::string kept = readText(movie);
    EXPECT_LE(kept.size(), 512u);
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(movie.c_str(), m, error)) << error;
    const std::string replayed = testPath("limited_replay.jsonl");
    r = runCommand("./replay --movie " + movie + " --trace " + replayed, 120);
    ASSERT_EQ(r.status, 0) << r.output;
    std::string seen = readText(trace);
    ASSERT_GT(lineCount(seen), m.frames + 30) << "the game played on after the failure";
    size_t end = 0;
    for (int64_t i = 0; i < m.frames; ++i) end = seen.find('\n', end) + 1;
    EXPECT_EQ(withoutSounds(readText(replayed)), seen.substr(0, end));
}

}  // namespace
