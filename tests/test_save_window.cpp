// test_save_window.cpp -- CONTINUE in the real game's window, driven with xdotool: a player's game
// with a save starts in the saved band with the saved weapons, and quitting keeps the save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "run_command.h"
#include "test_folder.h"
#include "trace_lines.h"
#include "window_game.h"

namespace {

bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

const char* const kSave =
    "version = 1\n"
    "band = 3\n"
    "weapon = bow\n"
    "points = 11\n"
    "level.knife = 2\n"
    "level.bow = 4\n";

// The skip, then the choice taken by `take` (CONTINUE is chosen first), then Escape; `asked`
// makes the traced game a player's.
void continueFromTheTitle(const std::string& take, bool asked = true) {
    TestFolder dir("save-window");
    mkdir((dir / "data").c_str(), 0755);
    mkdir((dir / "data/sevenarms").c_str(), 0755);
    writeText(dir / "data/sevenarms/save", kSave);
    const std::string trace = dir / "trace.jsonl";
    // The trace makes a game the rules' own; SEVENARMS_PLAYER_GAME=1 keeps it a player's.
    Result r = playInOwnWindow(
        dir / "play.sh",
        std::string("SDL_AUDIODRIVER=dummy SEVENARMS_PLAYER_GAME=") + (asked ? "1" : "0") +
            " XDG_DATA_HOME=" + dir.path + "data XDG_CONFIG_HOME=" + dir.path + "config",
        "--trace " + trace,
        "xdotool key space; sleep 0.5\n" + take + "; sleep 1\nxdotool key Escape",
        "TMPDIR=" + dir.path);
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> t = lines(readText(trace));
    const std::string* first = nullptr;
    for (const std::string& l : t)
        if (field(l, "scene") != "title" && !first) first = &l;
    ASSERT_NE(first, nullptr) << "the title was never left";
    EXPECT_EQ(readText(dir / "data/sevenarms/save"), kSave) << "quitting keeps the save";
    if (!asked) {
        EXPECT_EQ(field(*first, "scene"), "prompt") << "a traced game reads no save: " << *first;
        return;
    }
    EXPECT_EQ(field(*first, "scene"), "game") << *first;
    EXPECT_EQ(field(*first, "band"), "3") << *first;
    EXPECT_EQ(field(*first, "kind"), "6") << *first;
    EXPECT_EQ(field(*first, "lvl"), "4") << *first;
    EXPECT_EQ(field(*first, "pts"), "11") << *first;
}

TEST(SaveWindow, ContinueByEnterStartsTheSavedBandWithTheSavedWeapons) {
    if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    continueFromTheTitle("xdotool key Return");
}

TEST(SaveWindow, ContinueByTheThrowKeyAfterDownAndUp) {
    if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    continueFromTheTitle("xdotool key --delay 120 Down Up x");
}

TEST(SaveWindow, ATracedGameNotAskedToBeAPlayersReadsNoSave) {
    if (!haveCommand("Xvfb") || !haveCommand("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    continueFromTheTitle("xdotool key x", false);
}

}  // namespace
