// test_sdl_window.cpp -- the desktop window: even scaling, the remembered screen mode, and the
// pause requests of keys, the controller and focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "offscreen_sdl.h"
#include "sdl_tool_hooks.h"
#include "test_folder.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "platform/window_settings.h"

namespace {

// Checks the window layer from plain arithmetic up to live events. The first tests pass numbers to
// functions that need no window. WindowSettingsTest then gives the path, read and write functions
// a scratch folder through the environment, which the whole process shares and which must
// therefore be put back. SdlPauseTest builds on that fixture: a test starts the window, pushes
// made-up events, pumps them and reads the pause request that results.
TEST(WindowPictureRectTest, WholeMultiplesFromTwiceTheSizeUpLargestFitBelow) {
    const struct {
        int outW, outH;
        PictureRect want;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1600, 1200, {0, 0, 1600, 1200}},
        {1920, 1200, {160, 0, 1600, 1200}},    // 2x, bars either side
        {2560, 1440, {480, 120, 1600, 1200}},  // 2x: height limits, not 2.4x
        {3840, 2160, {720, 180, 2400, 1800}},  // 3x
        {1700, 1250, {50, 25, 1600, 1200}},
        {1920, 1080, {240, 0, 1440, 1080}},  // under twice: the largest fit
        {1000, 600, {100, 0, 800, 600}},
        {640, 480, {0, 0, 640, 480}},
        {800, 1200, {0, 300, 800, 600}},
        {0, 0, {0, 0, 800, 600}},  // a window with no size yet
    };
    // For 2560x1440 the height allows 1440 / 600 = 2.4, cut to 2, giving 1600x1200 with (2560 -
    // 1600) / 2 = 480 and (1440 - 1200) / 2 = 120 as bars. For 1920x1080 it allows only 1.8, so
    // the picture is not cut down to 1x but fills the height at 1440x1080.
    for (const auto& c : cases) {
        PictureRect r = windowPictureRect(c.outW, c.outH, 800, 600);
        EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH;
    }
}

TEST(WindowPointerTest, HiddenOverAFullScreenAndAfterTwoStillSeconds) {
    EXPECT_TRUE(windowPointerShown(false, 0));
    EXPECT_TRUE(windowPointerShown(false, 1999));
    // The limit is inclusive: 1999 ms still shows the pointer and 2000 ms hides it.
    EXPECT_FALSE(windowPointerShown(false, 2000));
    EXPECT_FALSE(windowPointerShown(true, 0));
    // This count is above 2147483647, so a comparison in signed 32 bits would see a negative time
    // and show the pointer again.
    EXPECT_FALSE(windowPointerShown(false, 4000000000u)) << "long after, the clock near wrapping";
}

// Points HOME and XDG_CONFIG_HOME into a fresh folder, restoring both afterwards.
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving comes before any setenv, including those a derived SetUp makes, or TearDown would
        // restore the test's own values.
        saveEnv("HOME", home);
        saveEnv("XDG_CONFIG_HOME", xdg);
        root = folder.path;
        root.pop_back();  // the folder as a setting names it, without the last '/'
    }
    void TearDown() override {
        restoreEnv("HOME", home);
        restoreEnv("XDG_CONFIG_HOME", xdg);
    }
    // The flag tells an unset variable from an empty one, and the text is copied because a later
    // setenv may invalidate what getenv returned.
    static void saveEnv(const char* name, std::pair<bool, std::string>& out) {
        const char* v = std::getenv(name);
        out = {v != nullptr, v ? v : ""};
    }
    static void restoreEnv(const char* name, const std::pair<bool, std::string>& v) {
        if (v.first)
            setenv(name, v.second.c_str(), 1);
        else
            unsetenv(name);
    }
    // For tests where a path must come out; those expecting a refusal call windowSettingsPath
    // themselves. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    std::string path() {
        char p[1024];
        EXPECT_TRUE(windowSettingsPath(p, sizeof p));
        return p;
    }
    void writeFile(const std::string& p, const std::string& text) {
        FILE* f = std::fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::pair<bool, std::string> home, xdg;
    TestFolder folder{"settings"};
    std::string root;
};

TEST_F(WindowSettingsTest, TheFileLivesInTheXdgConfigFolder) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    EXPECT_EQ(path(), "/elsewhere/config/sevenarms/settings");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(path(), "/home/player/.config/sevenarms/settings");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(path(), "/home/player/.config/sevenarms/settings");
    // With XDG_CONFIG_HOME already unset, this removes the last base folder, so there is no path
    // to give.
    unsetenv("HOME");
    char p[64];
    EXPECT_FALSE(windowSettingsPath(p, sizeof p));
    // An absolute path of 201 characters is acceptable in itself, but the 64-byte buffer must lead
    // to a refusal, not a shortened path.
    setenv("XDG_CONFIG_HOME", ("/" + std::string(200, 'x')).c_str(), 1);
    EXPECT_FALSE(windowSettingsPath(p, sizeof p)) << "does not fit";
}

TEST_F(WindowSettingsTest, TheChoiceSurvivesAndBadFilesMeanWindowed) {
    setenv("XDG_CONFIG_HOME", (root + "/not/yet/made").c_str(), 1);
    std::string p = path();
    EXPECT_FALSE(windowReadFullscreen(p.c_str())) << "missing file";
    ASSERT_TRUE(windowWriteFullscreen(p.c_str(), true)) << "makes the folders";
    EXPECT_TRUE(windowReadFullscreen(p.c_str()));
    // The file says true at this point, so reading false next proves that the second write
    // replaced it.
    ASSERT_TRUE(windowWriteFullscreen(p.c_str(), false));
    EXPECT_FALSE(windowReadFullscreen(p.c_str()));

    const struct {
        const char* text;
        bool full;
    } files[] = {
        {"fullscreen=1\n", true},
        {"  fullscreen = yes", true},
        {"# a note\nfullscreen = 1\nsomething else\n", true},
        {"fullscreen = banana\n", false},
        {"\x01\x02\xff\xfe garbage", false},
        {"", false},
        {"fullscreen = 1\nfullscreen = 0\n", false},  // the last word wins
    };
    for (const auto& f : files) {
        writeFile(p, f.text);
        EXPECT_EQ(windowReadFullscreen(p.c_str()), f.full) << f.text;
    }
    // A folder where the file should be, and a file where a folder should be.
    std::string blocked = root + "/blocked";
    writeFile(blocked, "x");
    EXPECT_FALSE(windowWriteFullscreen((blocked + "/sevenarms/settings").c_str(), true));
    EXPECT_FALSE(windowReadFullscreen(root.c_str()));
}

// A window on SDL's dummy video driver, so events and controllers are real.
class SdlPauseTest : public WindowSettingsTest {
protected:
    // The base SetUp runs first because it saves the environment and fills root. The driver must
    // be chosen before start() opens the window.
    void SetUp() override {
        WindowSettingsTest::SetUp();
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // Kept out of SetUp so that each test picks whether pause requests are on. The pump handles
    // the events of opening the window before the test pushes its own.
    void start(bool pauseRequests) {
        ASSERT_TRUE(startDummyWindowSdl(pauseRequests)) << "run with SDL_VIDEODRIVER=dummy";
        PlatPumpMessages();
    }
    // The window closes before the environment is restored. The detach also runs for tests that
    // attached no pad or have already detached it.
    void TearDown() override {
        PlatSdlDetachVirtualPad();
        PlatEnd();
        WindowSettingsTest::TearDown();
    }
    // Pushed events have no effect on the request until they are pumped. Reading the request also
    // uses it up, so a second call with no new event gives PAUSE_NONE.
    int pump() {
        EXPECT_EQ(PlatPumpMessages(), 0);
        return PlatPauseRequest();
    }
};

TEST_F(SdlPauseTest, KeysButtonFocusAndUnpluggingAskForAPause) {
    start(true);
    EXPECT_EQ(pump(), PAUSE_NONE);
    PlatSdlPushKey("P", true, false, false);
    EXPECT_EQ(pump(), PAUSE_TOGGLE);
    EXPECT_EQ(pump(), PAUSE_NONE) << "one request per press";
    PlatSdlPushKey("P", true, true, false);
    EXPECT_EQ(pump(), PAUSE_NONE) << "auto-repeat";
    PlatSdlPushKey("P", false, false, false);
    PlatSdlPushKey("Pause", true, false, false);
    EXPECT_EQ(pump(), PAUSE_TOGGLE);
    PlatSdlPushKey("Pause", false, false, false);
    EXPECT_EQ(PlatReadInput(), 0) << "P and Pause are no game input";

    PlatSdlPushFocusLost();
    EXPECT_EQ(pump(), PAUSE_HOLD);
    PlatSdlPushKey("P", true, false, false);
    // The key press and the focus loss reach the same pump, so a toggle and a hold compete and the
    // hold must win.
    PlatSdlPushFocusLost();
    EXPECT_EQ(pump(), PAUSE_HOLD) << "a focus loss never resumes";
    PlatSdlPushKey("P", false, false, false);

    ASSERT_TRUE(PlatSdlAttachVirtualPad());
    // Takes in whatever attaching the pad causes, so that the next check sees the Back button
    // alone.
    pump();
    PlatSdlSetVirtualPadButton(4, true);  // Back
    EXPECT_EQ(pump(), PAUSE_TOGGLE);
    PlatSdlSetVirtualPadButton(4, false);
    pump();
    PlatSdlDetachVirtualPad();
    EXPECT_EQ(pump(), PAUSE_HOLD);
}

TEST_F(SdlPauseTest, ToolsThatTurnThemOffNeverPause) {
    start(false);
    // The same two events give a toggle and a hold when requests are on.
    PlatSdlPushKey("P", true, false, false);
    PlatSdlPushFocusLost();
    EXPECT_EQ(pump(), PAUSE_NONE);
}

}  // namespace
