// test_reliability.cpp -- the game and replay under hostile conditions: endless or huge movies,
// one file named in two roles, writes that fail, exit() with our threads running.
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
    ASSERT_TRUE(recorderOpen(path.c_str(), 77));
    const int32_t inputs[] = {PAD_RIGHT, PAD_RIGHT | PAD_Z, 0, PAD_LEFT};
    int64_t bodies = 0;
    // Flushed after each of 24 changes of input; writes fail during the middle eight.
    for (int step = 0; step < 24; ++step) {
        if (step == 8) writesToRefuse = 16;
        recorderUseWrite(failingWrite);
        for (int f = 0; f <= step % 3; ++f, ++bodies) {
            recordInput(inputs[step % 4]);
            recordFrameBody();
        }
        recorderFlushNow();
        const std::string text = readText(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "step " << step << ": " << text;
        Movie m;
        std::string error;
        EXPECT_TRUE(parseMovie(text, m, error)) << "step " << step << ": " << error;
        if (step >= 8) {
            EXPECT_TRUE(recorderFailed());
        }
    }
    EXPECT_FALSE(recorderClose()) << "a failed write is reported at the end too";
    recorderUseWrite(nullptr);
    Movie m;
    std::string error;
    ASSERT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    EXPECT_EQ(m.frames, bodies) << "the lines that waited reached the file once it had room";
    EXPECT_EQ(m.seed, 77u);
}

TEST(InputRecorderFailures, ADiskThatStaysFullKeepsAMovieThatReplays) {
    const std::string path = testPath("stays_full.txt");
    headlessStart();
    ASSERT_TRUE(recorderOpen(path.c_str(), 78));
    writesToRefuse = 1 << 30;
    recorderUseWrite(failingWrite);
    // Far more than the recorder keeps waiting: it must give up without ever writing a part line.
    for (int f = 0; f < 30000; ++f) {
        recordInput(f % 2 ? PAD_RIGHT : 0);
        recordFrameBody();
        if (f % 50 == 0) recorderFlushNow();
        if (f == 20000) writesToRefuse = 0;  // room again, once lines were already dropped
    }
    EXPECT_FALSE(recorderClose());
    recorderUseWrite(nullptr);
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

}  // namespace
