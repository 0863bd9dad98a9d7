// test_environment.cpp -- the environment every test runs in: SDL's dummy video and audio drivers,
// the generated asset folder unless the caller chose others, a private temporary folder, and the
// game's state as the program starts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_state.h"
#include "test_folder.h"

namespace {

std::string makeFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/sevenarms-tests-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();  // no folder to write in: no test can be trusted
    return pattern + "/";
}

// Removes the folder when the process that made it exits (not in forked children).
struct Folder {
    std::string path = makeFolder();
    pid_t owner = getpid();
    ~Folder() {
        if (getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

// No test sees what an earlier one in the same process left in the game's state or working
// folder (starting the SDL backend enters the asset folder).
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    std::filesystem::path folderAtStart;
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!resetGameState()) std::abort();
        std::error_code ignored;
        folderAtStart = std::filesystem::current_path(ignored);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        if (!folderAtStart.empty() && std::filesystem::current_path(ignored) != folderAtStart)
            std::filesystem::current_path(folderAtStart, ignored);
    }
};

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SEVENARMS_DATA", SEVENARMS_GAME_DIR, 0);
    // The tests run in the folder the game runs from, wherever the program was started.
    if (chdir(SEVENARMS_GAME_DIR) != 0) std::abort();
    const std::string& dir = folder().path;
    setenv("TEST_TMPDIR", dir.c_str(), 1);
    setenv("TMPDIR", dir.c_str(), 1);
    // Settings a test writes never reach the player's own.
    setenv("XDG_CONFIG_HOME", (dir + "config").c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
    return true;
}();

}  // namespace

const std::string& testFolder() { return folder().path; }

std::string testPath(const std::string& name) { return testFolder() + name; }
