// test_touch_input.cpp -- the page's touch controls as the game's bits, the menus' presses and the
// taps on the two-entry menus.
#include <gtest/gtest.h>

#include "app/hand_cursor.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/touch_input.h"

namespace {

// Feeds touch actions and pointer taps straight into the platform layer and reads back what the
// game and the menus would see. PlatTouchAction keeps two records: the bits held now, as PAD_
// values, and the presses since the last take, as 1 << action. PlatMenuInputTouch turns such a
// press mask into menu presses. This state is global and outlives a test, so the fixture clears it
// both before and after each one.
class TouchInput : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        PlatTouchReleaseAll();
        PlatTouchSetInUse(false);
        PlatMenuInputBeginPump();
    }
};

TEST_F(TouchInput, EachControlHoldsItsActionsBitUntilLifted) {
    const struct {
        int action;
        int32_t bit;
    } cases[] = {{ACTION_LEFT, PAD_LEFT}, {ACTION_RIGHT, PAD_RIGHT}, {ACTION_UP, PAD_UP},
                 {ACTION_DOWN, PAD_DOWN}, {ACTION_JUMP, PAD_Z},      {ACTION_THROW, PAD_X},
                 {ACTION_PAUSE, 0}};
    for (const auto& c : cases) {
        PlatTouchAction(c.action, true);
        EXPECT_EQ(PlatTouchHeldBits(), c.bit) << c.action;
        PlatTouchAction(c.action, false);
        EXPECT_EQ(PlatTouchHeldBits(), 0) << c.action;
        // The press outlasts the lift. Pause has no held bit, so this mask is the only sign of it.
        EXPECT_EQ(PlatTouchTakePresses(), 1 << c.action) << c.action;
    }
}

TEST_F(TouchInput, SeveralFingersHoldTogetherAndATapShorterThanAFrameCountsOnce) {
    PlatTouchAction(ACTION_RIGHT, true);
    PlatTouchAction(ACTION_JUMP, true);
    PlatTouchAction(ACTION_JUMP, false);  // down and up between two pumps
    PlatTouchAction(ACTION_THROW, true);
    EXPECT_EQ(PlatTouchHeldBits(), PAD_RIGHT | PAD_X);
    const int pressed = PlatTouchTakePresses();
    EXPECT_EQ(pressed, (1 << ACTION_RIGHT) | (1 << ACTION_JUMP) | (1 << ACTION_THROW));
    EXPECT_EQ(PlatTouchBitsOf(pressed), PAD_RIGHT | PAD_Z | PAD_X);
    EXPECT_EQ(PlatTouchTakePresses(), 0);  // taken once
    EXPECT_EQ(PlatTouchHeldBits(), PAD_RIGHT | PAD_X);
    PlatTouchReleaseAll();
    EXPECT_EQ(PlatTouchHeldBits(), 0);
}

TEST_F(TouchInput, ATouchMarksTouchInUseAndAnUnknownActionDoesNothing) {
    // Both values lie just outside the action range. They come before the valid touch, which sets
    // the in-use flag and would hide a wrong change.
    PlatTouchAction(kActionCount, true);
    PlatTouchAction(-1, true);
    EXPECT_FALSE(PlatTouchInUse());
    EXPECT_EQ(PlatTouchHeldBits(), 0);
    EXPECT_EQ(PlatTouchTakePresses(), 0);
    PlatTouchAction(ACTION_LEFT, true);
    EXPECT_TRUE(PlatTouchInUse());
    PlatTouchSetInUse(false);  // what a key or a button press does
    EXPECT_FALSE(PlatTouchInUse());
}

TEST_F(TouchInput, TheDpadMovesJumpConfirmsAndPauseGoesBackInTheMenusInTheirOrder) {
    PlatMenuInputTouch((1 << ACTION_DOWN) | (1 << ACTION_JUMP) | (1 << ACTION_THROW) |
                       (1 << ACTION_PAUSE));
    MenuInput in = PlatMenuInput();
    // Throw has no menu meaning, so four touched actions give three presses.
    EXPECT_EQ(in.presses, MENU_DOWN | MENU_OK | MENU_BACK);
    ASSERT_EQ(in.queued, 3);
    EXPECT_EQ(in.queue[0], MENU_DOWN);
    EXPECT_EQ(in.queue[1], MENU_OK);
    EXPECT_EQ(in.queue[2], MENU_BACK);
    // A binding being captured takes keys and buttons only.
    PlatMenuInputBeginPump();
    PlatCaptureBinding(false);
    PlatMenuInputTouch(1 << ACTION_UP);
    EXPECT_EQ(PlatMenuInput().presses, 0);
    EXPECT_EQ(PlatCapturedBinding(), kCaptureWaiting);
    // The fixture's clear() does not end a capture, so a waiting one would swallow touches in
    // later tests.
    PlatCancelCapture();
}

TEST_F(TouchInput, ATapChoosesTheEntryItLandsNear) {
    const struct {
        int x, y;
        bool clicked;
        int entry;
    } cases[] = {
        {400, 350, true, 0},    // on the first
        {300, 290, true, 0},    // near it
        {400, 500, true, 1},    // on the second
        {650, 560, true, 1},    // near it
        {400, 425, true, -1},   // between the two
        {40, 350, true, -1},    // beside them
        {-1, -1, true, -1},     // off the picture
        {400, 350, false, -1},  // the pointer only moved
    };
    for (const auto& c : cases) {
        // A new pump drops the previous case's click, which would otherwise count for the next
        // one.
        PlatMenuInputBeginPump();
        PlatMenuInputPointer(c.x, c.y, !c.clicked, c.clicked);
        // The entries sit at heights 350 and 500. A tap 60 away still counts, as 290 and 560 show,
        // but 425 is 75 from both and chooses neither.
        EXPECT_EQ(tappedMenuEntry(350, 500), c.entry) << c.x << "," << c.y;
    }
}

}  // namespace
