// test_desktop.cpp -- controller mappings from the data folder, the player's config folder and
// SDL's environment variable, in that order of precedence from weakest to strongest.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop.h"
#include "test_folder.h"

namespace fs = std::filesystem;

namespace {

// Both files name both pads, but only the second pad is also in the environment, so the first
// shows which folder wins and the second shows the environment beating both.
const char* const kDataPadGuid = "03000000aaaa0000bbbb000000000000";
const char* const kConfigPadGuid = "03000000cccc0000dddd000000000000";

// The bindings are the same for every source, so the name alone tells which mapping won.
std::string mapping(const char* guid, const char* name) {
    return std::string(guid) + "," + name + ",a:b0,b:b1,x:b2,y:b3,platform:Linux,";
}

// The name SDL now gives the controller with this GUID; empty when it has no mapping.
std::string mappedName(const char* guid) {
    // SDL allocates the string it returns, so it is copied and then released with SDL_free.
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    if (!m) return "";
    std::string s = m;
    SDL_free(m);
    // The name lies between the first two commas: in "G,Env Pad,a:b0" they are at 1 and 9, so 7
    // characters are taken from position 2.
    size_t a = s.find(','), b = s.find(',', a + 1);
    return s.substr(a + 1, b - a - 1);
}

class ControllerMappings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0); }
    void TearDown() override {
        // Left set, the variable would carry over into the next test, which expects no mappings to
        // load.
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

TEST_F(ControllerMappings, ConfigFolderOverridesDataFolderAndTheEnvironmentOverridesBoth) {
    TestFolder dataDir("data"), configDir("config");
    std::string data = dataDir.path, config = configDir.path;
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // load below.
    std::ofstream(data + "gamecontrollerdb.txt") << "# SDL's format\n"
                                                  << mapping(kDataPadGuid, "Data Pad") << "\n"
                                                  << mapping(kConfigPadGuid, "Data Name") << "\n";
    std::ofstream(config + "gamecontrollerdb.txt")
        << mapping(kDataPadGuid, "Player Pad") << "\n"
        << mapping(kConfigPadGuid, "Player Name") << "\n";
    // SDL reads this variable when the subsystem starts, which SetUp has already done, so the name
    // must arrive through the load call.
    setenv("SDL_GAMECONTROLLERCONFIG", mapping(kConfigPadGuid, "Env Pad").c_str(), 1);
    EXPECT_GT(PlatLoadControllerMappings(data, config), 0);
    EXPECT_EQ(mappedName(kDataPadGuid), "Player Pad");
    EXPECT_EQ(mappedName(kConfigPadGuid), "Env Pad");
}

TEST_F(ControllerMappings, MissingFilesAreQuietAndAFifoIsNotWaitedFor) {
    TestFolder dataDir("nodata"), configDir("fifo");
    std::string data = dataDir.path, config = configDir.path;
    // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo((config + "gamecontrollerdb.txt").c_str(), 0600), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlatLoadControllerMappings(data, config), 0);
    EXPECT_EQ(PlatLoadControllerMappings("", ""), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

TEST(ConfigFolder, FollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // setenv may invalidate what getenv returned, so the values are copied; afterwards the
    // pointers only tell unset from empty.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/cfg", "/home/p", "/cfg/sevenarms"},
        {nullptr, "/home/p", "/home/p/.config/sevenarms"},
        {"relative", "/home/p", "/home/p/.config/sevenarms"},  // XDG allows absolute only
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        // A failed EXPECT does not leave the test, so the restoring below still runs.
        EXPECT_EQ(PlatConfigFolder(), c.folder);
    }
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
