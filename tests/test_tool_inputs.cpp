// test_tool_inputs.cpp -- the game and its tools faced with bad command lines, damaged files and
// missing surroundings: each says what is wrong, in one place, with the right exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/asset_folder.h"
#include "run_command.h"
#include "test_folder.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

// Runs layoutc, walkbot, mapview and the game as child processes and judges them by exit status,
// printed text and the files they leave. Inputs are written into a TestFolder, its path goes into
// a command line, and runCommand hands back the status and output. A refusal is status 1 from
// layoutc, mapview and the game, and 2 from walkbot, with a message that names the cause. The
// tests must start in the folder holding the built programs, since commands such as ./walkbot are
// relative; that same folder, with its closing slash, serves as the asset override.
std::string gameFolder() { return fs::current_path().string() + "/"; }

// --- layoutc ---

std::string layoutFile(const std::string& legend) {
    // The legend must end in a newline and define '.', because the 25 rows of 155 cells below use
    // no other character.
    std::string text = "; test band\n" + legend + "map\n";
    for (int r = 0; r < 25; ++r) text += std::string(155, '.') + "\n";
    return text;
}

TEST(Layoutc, BadInputFilesAreNamedWithTheirReason) {
    TestFolder folder("layoutc");
    const std::string& dir = folder.path;
    std::string good = dir + "good.txt";
    // 448 is accepted here and 449 refused in code449.txt, which pins the upper limit from both
    // sides. The words after moai show that text behind a tile name is ignored.
    writeText(good, layoutFile(". = 0\n# = 448\nm = moai  a marker by name\n"));
    // No map cell uses '#', so its bad name is found only if the legend itself is checked.
    writeText(dir + "unknown_name.txt", layoutFile(". = empty\n# = moa\n"));
    fs::create_directories(dir + "folder.txt");
    writeText(dir + "code449.txt", layoutFile(". = 449\n"));
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {dir + "folder.txt", "is a directory"},
        {dir + "missing.txt", "No such file or directory"},
        {dir + "code449.txt", "tile code out of range"},
        {dir + "unknown_name.txt", "unknown tile name 'moa'"},
    };
    for (const auto& c : cases) {
        // The output path comes first, then six band files. The faulty one takes the first place
        // and five good ones fill the rest, so nothing else can cause the failure.
        std::string args = " " + dir + "out.cpp " + c.file;
        for (int b = 1; b < 6; ++b) args += " " + good;
        Result r = runCommand(LAYOUTC_PATH + args);
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.output;
        EXPECT_NE(r.output.find(c.file + ":"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(lineCount(r.output), 1) << r.output;
        EXPECT_FALSE(fs::exists(dir + "out.cpp"));
    }
    // The good run has to follow the loop: all runs share one output path, and an out.cpp left by
    // a success would break the check that refused input writes none.
    std::string args = " " + dir + "out.cpp";
    for (int b = 0; b < 6; ++b) args += " " + good;
    EXPECT_EQ(runCommand(LAYOUTC_PATH + args).status, 0);
    EXPECT_TRUE(fs::exists(dir + "out.cpp"));
}

TEST(Layoutc, AFailedWriteFailsTheBuildAndLeavesNoOutput) {
    TestFolder folder("layoutc_full");
    const std::string& dir = folder.path;
    std::string good = dir + "good.txt";
    writeText(good, layoutFile(". = 0\n"));
    // Writes to /dev/full fail as if the disk were full. The link catches them only while layoutc
    // writes to out.cpp.tmp before out.cpp; under another temporary name the run would succeed and
    // this test would fail.
    fs::create_symlink("/dev/full", dir + "out.cpp.tmp");
    std::string args = " " + dir + "out.cpp";
    for (int b = 0; b < 6; ++b) args += " " + good;
    Result r = runCommand(LAYOUTC_PATH + args);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir + "out.cpp"));
}

// --- walkbot ---

TEST(Walkbot, BadArgumentsAndMoviesAreRefusedBeforeAnyRun) {
    TestFolder folder("walkbot");
    const std::string& dir = folder.path;
    writeText(dir + "bad_line.txt", "0004*3\n0004 jump\n");
    writeText(dir + "huge.txt", "0004*1000000000\n");
    // Together the two lines ask for 1200000 frames, while huge.txt puts its excess into a single
    // count.
    writeText(dir + "long.txt", "0004*600000\n0000*600000\n");
    fs::create_directories(dir + "folder.txt");
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--band 2abc", "--band '2abc'"},
        {"--band 6", "a band is 0..5"},
        {"--band -1", "a band is 0..5"},
        {"--band ''", "a band is 0..5"},
        {"--band 1 --check " + dir + "folder.txt", "Is a directory"},
        {"--band 1 --check " + dir + "missing.txt", "No such file"},
        {"--band 1 --check " + dir + "bad_line.txt", "line 2: unknown key 'jump'"},
        {"--band 1 --check " + dir + "huge.txt", "at most"},
        {"--band 1 --check " + dir + "long.txt", "at most"},
    };
    for (const auto& c : cases) {
        Result r = runCommand("./walkbot " + c.args, 20);
        // The output is cut to 300 characters because a movie wrongly accepted could print a line
        // for every frame.
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output.substr(0, 300);
        EXPECT_NE(r.output.find(c.message), std::string::npos)
            << c.args << ": " << r.output.substr(0, 300);
        EXPECT_EQ(lineCount(r.output), 1) << c.args;
    }
}

TEST(Walkbot, CheckReadsEveryLineOfAMovie) {
    TestFolder folder("walkbot_check");
    const std::string& dir = folder.path;
    // A line without a count is one frame; headers are allowed.
    writeText(dir + "m.txt", "seed 3\n0000\n0004*2\n0004\n");
    Result r = runCommand("./walkbot --band 0 --check " + dir + "m.txt", 20);
    ASSERT_EQ(r.status, 0) << r.output;
    std::istringstream in(r.output);
    std::string line, last;
    int frames = 0;
    // Only lines that begin with a digit are frame lines; anything else printed is skipped. The
    // movie gives 1 + 2 + 1 = 4 frames, numbered from 0, so the last line starts with 3.
    while (std::getline(in, line))
        if (!line.empty() && std::isdigit((unsigned char)line[0])) ++frames, last = line;
    EXPECT_EQ(frames, 4) << r.output;
    // rfind with position 0 tests for a prefix: it can match only at the start of the line.
    EXPECT_EQ(last.rfind("3 ", 0), 0u) << last;
}

// --- mapview ---

TEST(Mapview, PngCreatesItsFolder) {
    TestFolder folder("mapview");
    // Neither new nor deeper exists yet, so mapview has to create both levels.
    std::string dir = folder / "new/deeper";
    Result r = runCommand("./mapview --png " + dir, 120);
    ASSERT_EQ(r.status, 0) << r.output;
    // file_size throws when a band's picture is absent, which fails the test as well; the size
    // limit catches empty or cut-off files.
    for (int b = 0; b < 6; ++b)
        EXPECT_GT(fs::file_size(dir + "/band" + std::to_string(b) + ".png"), 1000u) << b;
    // A file where the folder should be is reported, not written into.
    TestFolder fileFolder("mapview_file");
    std::string file = fileFolder / "taken";
    writeText(file, "x");
    r = runCommand("./mapview --png " + file, 60);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot create"), std::string::npos) << r.output;
}

// --- the game's start ---

// The game copied away from its assets, started where an empty graphics folder lies about.
TEST(GameStart, WithoutItsAssetsTheGameSaysWhereItLookedAndFails) {
    TestFolder folder("lonely");
    const std::string& dir = folder.path;
    fs::copy_file("sevenarms", dir + "sevenarms");
    // The copy needs its owner's execute permission to be started from the new folder.
    fs::permissions(dir + "sevenarms", fs::perms::owner_all);
    fs::create_directories(dir + "graphics");
    // The override is removed from the environment so that a value set by whoever runs the tests
    // cannot supply the assets. The dummy drivers let the game start without a screen or sound
    // device.
    Result r = runCommand("sh -c 'cd " + dir + " && env -u " + kAssetFolderVariable +
                              " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./sevenarms'",
                          20);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no game assets"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(dir), std::string::npos) << "the folders tried are named";
    EXPECT_NE(r.output.find(kAssetFolderVariable), std::string::npos) << r.output;

    // The override finds them, and the game says which folder it uses.
    fs::copy_file("replay", dir + "replay");
    fs::permissions(dir + "replay", fs::perms::owner_all);
    // replay stands in for the game here because it ends by itself after the given frames. It runs
    // in the same bare folder as before, so only the override can lead it to the assets.
    r = runCommand("sh -c 'cd " + dir + " && " + kAssetFolderVariable + "=" + gameFolder() +
                       " ./replay --frames 2 --shot 1:" + dir + "shot.png'",
                   60);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("assets from " + gameFolder()), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir + "shot.png"));
}

TEST(GameStart, AnUnreachableXServerIsOneLine) {
    // A display number no server here takes: Xvfb picks free ones from the low end.
    const int display = 64999;
    // With SDL_VIDEODRIVER and WAYLAND_DISPLAY unset, SDL cannot turn to a dummy or Wayland screen
    // and has to try the X display. Sound stays on the dummy driver so that it adds no message of
    // its own.
    Result r =
        runCommand("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy DISPLAY=:" +
                       std::to_string(display) + " ./sevenarms",
                   20);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot reach the X server at DISPLAY=:" + std::to_string(display)),
              std::string::npos)
        << r.output;
    EXPECT_EQ(lineCount(r.output), 1) << r.output;
}

// --- installation ---

// Installed under a prefix and started from a home folder, as a desktop launcher does.
TEST(Install, TheInstalledGameFindsItsAssetsFromAnyFolder) {
    TestFolder prefixDir("prefix"), homeDir("home");
    // Both paths end in a slash, so file names are appended to them directly.
    std::string prefix = prefixDir.path, home = homeDir.path;
    Result r = runCommand(
        std::string(CMAKE_COMMAND) + " --install " + BUILD_DIR + " --prefix " + prefix, 120);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* file :
         {"games/sevenarms", "share/sevenarms/sevenarms-assets.txt",
          "share/sevenarms/graphics/Stand_Man.png", "share/sevenarms/map/Zatu0001.png",
          "share/icons/hicolor/256x256/apps/sevenarms.png",
          "share/icons/hicolor/16x16/apps/sevenarms.png", "share/applications/sevenarms.desktop",
          "share/metainfo/io.github.sevenarms.SevenArms.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix + file)) << file;
    EXPECT_FALSE(fs::exists(prefix + "games/replay")) << "tools are not installed";
    // The game runs until interrupted; what matters is where it found its assets.
    r = runCommand("sh -c 'cd " + home + " && env -u " + kAssetFolderVariable +
                       " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s INT 3 " + prefix +
                       "games/sevenarms'",
                   30);
    // The status is not checked: timeout reports its own 124 once it has had to interrupt the
    // game. The path must lie under the prefix, since the home folder holds no assets.
    EXPECT_NE(r.output.find("assets from " + prefix + "share/sevenarms/"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("no game assets"), std::string::npos) << r.output;
}

}  // namespace
