// test_reliability.cpp -- the game and replay under hostile conditions: endless or huge movies,
// one file named in two roles, writes that fail, the display lost and quit signals mid-recording.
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

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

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

TEST(MovieReading, EndlessAndHugeInputsAreRefusedAtTheirLimit) {
    // One line of 100 MB that starts as a movie line would, and 70 MB of short lines.
    const std::string oneLine = testPath("one_line.txt");
    {
        std::ofstream out(oneLine, std::ios::binary);
        out << "0004";
        const std::string spaces(1 << 20, ' ');
        for (int i = 0; i < 100; ++i) out << spaces;
    }
    const struct {
        std::string command;
        const char* why;
    } cases[] = {
        {"./replay --movie /dev/zero", "line 1: bad input bits '\\x00\\x00"},
        {"./replay --movie " + oneLine, "line 1: longer than 4096 bytes"},
        {"yes 0004 | head -c 73400320 | ./replay --movie /dev/stdin", "longer than 64 MiB"},
        {"./sevenarms --play /dev/zero", "line 1: bad input bits"},
        {"./sevenarms --play " + oneLine, "line 1: longer than 4096 bytes"},
    };
    // A gigabyte of memory: a reader without a limit dies of it, or meets the timeout. The
    // address sanitizer maps terabytes of shadow at start, so there the bound is on resident
    // memory instead.
    const std::string limit = PLAT_ADDRESS_SANITIZER
                                  ? "export ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=1000\"\n"
                                  : "ulimit -v 1000000\n";
    const std::string script = testPath("limited.sh");
    for (const auto& c : cases) {
        std::ofstream(script) << limit << c.command << "\n";
        Result r = runCommand("sh " + script, 5);
        EXPECT_EQ(r.status, 2) << c.command << ": " << r.output;
        EXPECT_EQ(lineCount(r.output), 1) << c.command << ": " << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << c.command << ": " << r.output;
    }
}

TEST(MovieReading, ACutLastLineAndAnEmptyMovieAreToldAndTheWholeLinesPlay) {
    const struct {
        const char* text;
        int64_t frames;
        const char* warning;  // "" = none
    } cases[] = {
        {"seed 3\n0004*10\n0000*5\n", 15, ""},
        {"seed 3\n0004*10\n0000*5", 10, "line 3: cut short"},
        {"seed 3\n0004*10\n00", 10, "line 3: cut short"},
        {"seed 3\n0004*10\n0004*", 10, "line 3: cut short"},
        {"", 0, "no input lines"},
        {"seed 3\n# nothing played\n", 0, "no input lines"},
    };
    const std::string path = testPath("cut.txt");
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.text;
        Movie m;
        std::string error, warning;
        ASSERT_TRUE(loadMovie(path.c_str(), m, error, &warning)) << c.text << ": " << error;
        EXPECT_EQ(m.frames, c.frames) << c.text;
        if (!*c.warning) {
            EXPECT_EQ(warning, "") << c.text;
            continue;
        }
        EXPECT_NE(warning.find(c.warning), std::string::npos) << c.text << ": " << warning;
        EXPECT_EQ(warning.rfind(path, 0), 0u) << warning;
    }
    std::ofstream(path, std::ios::binary) << "seed 3\n0004*10\n0000*5";
    Result r = runCommand("./replay --movie " + path, 60);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(lineCount(r.output), 1) << r.output;
    EXPECT_NE(r.output.find("replay: warning: "), std::string::npos) << r.output;
}

TEST(FileRoles, OneFileTakesOneRoleWhateverItsName) {
    const std::string dir = testPath("roles");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    const std::string movie = dir + "/m.txt", link = dir + "/link.txt", fresh = dir + "/new.txt";
    std::ofstream(movie) << "0000\n";
    ASSERT_EQ(symlink(movie.c_str(), link.c_str()), 0);
    const struct {
        std::vector<FileRole> files;
        bool clash;
    } cases[] = {
        {{{"--movie", movie, false}, {"--trace", movie, true}}, true},
        {{{"--movie", movie, false}, {"--trace", link, true}}, true},
        {{{"--movie", dir + "/./m.txt", false}, {"--trace", movie, true}}, true},
        {{{"--trace", fresh, true}, {"--stats", dir + "/../roles/new.txt", true}}, true},
        {{{"--record", fresh, true}, {"--trace", dir + "/new2.txt", true}}, false},
        {{{"--movie", movie, false}, {"--check", link, false}}, false},
        {{{"--trace", "/dev/null", true}, {"--stats", "/dev/null", true}}, false},
        {{{"--movie", movie, false}, {"--trace", "", true}, {"--stats", "", true}}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(fileRolesClash(c.files, error), c.clash) << c.files[1].path;
        if (c.clash) {
            EXPECT_NE(error.find(c.files[1].option), std::string::npos) << error;
        }
    }
}

TEST(FileRoles, TheGameRefusesOneFileInTwoRolesBeforeWritingAnything) {
    const std::string movie = testPath("play.txt"), fresh = testPath("fresh.txt");
    const std::string kept = "seed 5\n0004*20\n0000 esc\n";
    std::ofstream(movie, std::ios::binary) << kept;
    for (const std::string& args :
         {"--play " + movie + " --trace " + movie, "--record " + fresh + " --trace " + fresh,
          "--record " + movie + " --trace " + testPath("./play.txt")}) {
        Result r = runCommand("./sevenarms " + args, 30);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_EQ(lineCount(r.output), 1) << r.output;
        EXPECT_NE(r.output.find("same file"), std::string::npos) << r.output;
        EXPECT_EQ(readText(movie), kept) << args;
        EXPECT_NE(access(fresh.c_str(), F_OK), 0) << args;
    }
}

// Writes that fail for a while, as a full disk does: short writes, then refusals.
int writesToRefuse = 0;
long failingWrite(int fd, const void* data, size_t size) {
    if (writesToRefuse <= 0) return (long)write(fd, data, size);
    --writesToRefuse;
    if (writesToRefuse % 2 == 1 && size > 3) return (long)write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

TEST(InputRecorderFailures, AFullDiskLeavesWholeLinesAndLaterFlushesCatchUp) {
    const std::string path = testPath("full.txt");
    headlessStart();
    ASSERT_TRUE(platRecorderOpen(path.c_str(), 77));
    const int32_t inputs[] = {PAD_RIGHT, PAD_RIGHT | PAD_Z, 0, PAD_LEFT};
    int64_t bodies = 0;
    // Flushed after each of 24 changes of input; writes fail during the middle eight.
    for (int step = 0; step < 24; ++step) {
        if (step == 8) writesToRefuse = 16;
        platRecorderUseWrite(failingWrite);
        for (int f = 0; f <= step % 3; ++f, ++bodies) {
            platRecordInput(inputs[step % 4]);
            platRecordFrameBody();
        }
        platRecorderFlushNow();
        const std::string text = readText(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "step " << step << ": " << text;
        Movie m;
        std::string error;
        EXPECT_TRUE(parseMovie(text, m, error)) << "step " << step << ": " << error;
        if (step >= 8) {
            EXPECT_TRUE(platRecorderFailed());
        }
    }
    EXPECT_FALSE(platRecorderClose()) << "a failed write is reported at the end too";
    platRecorderUseWrite(nullptr);
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    EXPECT_EQ(m.frames, bodies) << "the lines that waited reached the file once it had room";
    EXPECT_EQ(m.seed, 77u);
}

TEST(InputRecorderFailures, ADiskThatStaysFullKeepsAMovieThatReplays) {
    const std::string path = testPath("stays_full.txt");
    headlessStart();
    ASSERT_TRUE(platRecorderOpen(path.c_str(), 78));
    writesToRefuse = 1 << 30;
    platRecorderUseWrite(failingWrite);
    // Far more than the recorder keeps waiting: it must give up without ever writing a part line.
    for (int f = 0; f < 30000; ++f) {
        platRecordInput(f % 2 ? PAD_RIGHT : 0);
        platRecordFrameBody();
        if (f % 50 == 0) platRecorderFlushNow();
        if (f == 20000) writesToRefuse = 0;  // room again, once lines were already dropped
    }
    EXPECT_FALSE(platRecorderClose());
    platRecorderUseWrite(nullptr);
    writesToRefuse = 0;
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    // Only lines in order from the start: a body for each of them, alternating from no input.
    for (size_t i = 0; i < m.runs.size(); ++i) {
        EXPECT_EQ(m.runs[i].bits, i % 2 ? PAD_RIGHT : 0) << i;
        EXPECT_EQ(m.runs[i].count, 1) << i;
    }
    EXPECT_LT(m.frames, 20000);
    EXPECT_GT(m.frames, 10000) << "what waited when the buffer filled is kept";
}

// A library that calls exit() with the game running (Xlib does when the display goes): the
// sound decoder is stopped and joined first, so that exit does not wait for ever on what the
// thread waits on.
TEST(ExitUnderThreads, ExitWithTheSoundDecoderRunningEnds) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);
        if (!startOffscreenSdl()) _exit(3);
        PlatLoadSound("sound/Barrier_On.ogg", 1);
        usleep(500000);  // the decoder done, waiting for more
        std::exit(0);
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 300 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) usleep(100000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "exit() never returned to the system";
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
