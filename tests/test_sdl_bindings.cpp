// test_sdl_bindings.cpp -- the settings as the SDL backend carries them out: rebound keys and
// buttons give the bits of their action, the bound pause key pauses, the menus hear the fixed
// keys, focus loss pauses only when the player wants, and the window takes its scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "offscreen_sdl.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/sdl_backend.h"
#include "platform/window_settings.h"
#include "sdl_tool_hooks.h"

namespace {

// Drives the SDL backend with pushed key, pad and focus events on SDL's dummy video driver, and
// reads back input bits, menu presses and pause requests. A test edits s first and then calls
// start(), which hands s to the platform and opens the window. Pushed events are read after
// PlatPumpMessages has run. TearDown puts the default settings back so that one test's bindings do
// not reach the next.
class SdlBindings : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video starts, so it must be set before start(). The
        // final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        settingsDefaults(s);
    }
    void start() {
        PlatUseSettings(s);
        ASSERT_TRUE(startDummyWindowSdl(true)) << "run with SDL_VIDEODRIVER=dummy";
        PlatPumpMessages();
    }
    // FocusLossPausesOnlyWhenWanted has already called PlatEnd itself by the time this runs, so
    // these calls must also work on a platform that has ended.
    void TearDown() override {
        PlatSdlDetachVirtualPad();
        PlatEnd();
        settingsDefaults(s);
        PlatUseSettings(s);
    }
    // Reads the bits while the key is still down, then releases it and pumps again, so that the
    // next call starts with no key held.
    int32_t pressed(const char* key) {
        PlatSdlPushKey(key, true, false, false);
        PlatPumpMessages();
        const int32_t bits = PlatReadInput();
        PlatSdlPushKey(key, false, false, false);
        PlatPumpMessages();
        return bits;
    }
    Settings s;
};

TEST_F(SdlBindings, ReboundKeysGiveTheirActionsBitsAndPause) {
    settingsBind(s, false, ACTION_THROW, 0, SDL_SCANCODE_V);
    settingsBind(s, false, ACTION_PAUSE, 0, SDL_SCANCODE_K);
    start();
    // The bit belongs to the action, not the key: V now gives the PAD_X that throw's old key gave.
    EXPECT_EQ(pressed("V"), PAD_X);
    EXPECT_EQ(pressed("X"), 0) << "X is bound to nothing now";
    PlatSdlPushKey("P", true, false, false);
    PlatPumpMessages();
    EXPECT_EQ(PlatPauseRequest(), PAUSE_NONE) << "K took P's slot";
    PlatSdlPushKey("P", false, false, false);
    PlatSdlPushKey("K", true, false, false);
    PlatPumpMessages();
    EXPECT_EQ(PlatPauseRequest(), PAUSE_TOGGLE);
    PlatSdlPushKey("K", false, false, false);
    EXPECT_EQ(pressed("Space"), PAD_SPACE) << "jump's spare";
}

TEST_F(SdlBindings, ReboundButtonsGiveTheirActionsBits) {
    settingsBind(s, true, ACTION_JUMP, 0, SDL_CONTROLLER_BUTTON_X);
    start();
    ASSERT_TRUE(PlatSdlAttachVirtualPad());
    PlatPumpMessages();
    PlatSdlSetVirtualPadButton(SDL_CONTROLLER_BUTTON_X, true);
    PlatPumpMessages();
    // A pad button can give two bits at once, its action's and its own, so the test compares the
    // whole value rather than one bit.
    EXPECT_EQ(PlatReadInput(), PAD_Z | PAD_A) << "jump's first slot, and X's own bit";
    EXPECT_TRUE(PlatMenuInput().presses == 0);
    PlatSdlSetVirtualPadButton(SDL_CONTROLLER_BUTTON_X, false);
    PlatSdlSetVirtualPadButton(SDL_CONTROLLER_BUTTON_B, true);
    PlatPumpMessages();
    EXPECT_EQ(PlatReadInput(), 0) << "B lost jump's slot to X, and has no bit of its own";
    EXPECT_EQ(PlatMenuInput().presses, MENU_BACK) << "the pad's B always goes back";
    EXPECT_TRUE(PlatLastDeviceIsPad());
    PlatSdlSetVirtualPadButton(SDL_CONTROLLER_BUTTON_B, false);
    PlatPumpMessages();
}

TEST_F(SdlBindings, TheMenusHearTheArrowsWhateverIsBound) {
    settingsBind(s, false, ACTION_UP, 0, SDL_SCANCODE_I);
    // Both slots of the action are taken, so the Up key is bound to nothing and can reach the
    // menus only as a fixed key.
    settingsBind(s, false, ACTION_UP, 1, SDL_SCANCODE_O);
    start();
    PlatSdlPushKey("Up", true, false, false);
    PlatSdlPushKey("Up", false, false, false);
    PlatSdlPushKey("I", true, false, false);
    PlatSdlPushKey("Return", true, false, false);
    PlatSdlPushKey("Escape", true, false, false);
    PlatPumpMessages();
    const MenuInput in = PlatMenuInput();
    // Five events go in before a single pump. The release of Up queues nothing, and the four
    // presses keep their order, even though Up was down and up again within that pump.
    ASSERT_EQ(in.queued, 4);
    EXPECT_EQ(in.queue[0], MENU_UP);
    EXPECT_EQ(in.queue[1], MENU_UP);
    EXPECT_EQ(in.queue[2], MENU_OK);
    EXPECT_EQ(in.queue[3], MENU_BACK);
    EXPECT_FALSE(PlatLastDeviceIsPad());
}

TEST_F(SdlBindings, FocusLossPausesOnlyWhenWanted) {
    for (int wanted : {1, 0}) {
        s.value[SET_PAUSE_ON_FOCUS_LOSS] = wanted;
        start();
        PlatSdlPushFocusLost();
        PlatPumpMessages();
        EXPECT_EQ(PlatPauseRequest(), wanted ? PAUSE_HOLD : PAUSE_NONE) << wanted;
        // Ends the platform inside the loop so that the next pass can start it afresh with the
        // other value.
        PlatEnd();
    }
}

TEST_F(SdlBindings, TheWindowTakesItsScale) {
    start();
    SDL_Window* w = SDL_RenderGetWindow(sdlRenderer());
    ASSERT_NE(w, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 800);
    PlatChangeSetting(SET_SCALE, 2);
    // The same window pointer is used after the change, so the scale has to resize the window in
    // place, not make a new one.
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1200);
    PlatChangeSetting(SET_SCALE, 1);
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 800);
}

// Sharp scaling takes the largest whole factor that fits: 1700 x 1300 allows 2, so 1600 x 1200
// with margins of 50. Otherwise the smaller ratio decides: 1700 / 800 = 2.125 gives a height of
// 1275, and the spare 25 rows halve to 12. At 1000 x 600 the height allows exactly 1, so both ways
// agree.
TEST(WindowPicture, SharpScalingOffFillsTheWindowKeepingTheShape) {
    const struct {
        int outW, outH;
        bool sharp;
        PictureRect expect;
    } cases[] = {
        {1700, 1300, true, {50, 50, 1600, 1200}},
        {1700, 1300, false, {0, 12, 1700, 1275}},
        {1000, 600, true, {100, 0, 800, 600}},
        {1000, 600, false, {100, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        const PictureRect r = windowPictureRect(c.outW, c.outH, 800, 600, c.sharp);
        EXPECT_EQ(r.x, c.expect.x) << c.outW << "x" << c.outH << " sharp " << c.sharp;
        EXPECT_EQ(r.y, c.expect.y) << c.outW << "x" << c.outH << " sharp " << c.sharp;
        EXPECT_EQ(r.w, c.expect.w) << c.outW << "x" << c.outH << " sharp " << c.sharp;
        EXPECT_EQ(r.h, c.expect.h) << c.outW << "x" << c.outH << " sharp " << c.sharp;
    }
}

}  // namespace
