// test_menu.cpp -- the menus over a held scene: the pause menu's items, going back a level with
// Escape without quitting, the quit question, settings changed from the options, a binding
// captured, and the flashes the comfort setting softens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/game_state.h"
#include "app/globals.h"
#include "app/menu.h"
#include "app/scenes.h"
#include "default_settings.h"
#include "platform/headless.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "weapons/weapon_system.h"

namespace {

// Keys pressed at given flips: each a scancode, or -1 for nothing.
struct Press {
    // Counted in headless flips; several presses may share one flip.
    int flip;
    int key;
};

struct LoopScript {
    // Flips are never negative, so -1 asks for no pause.
    int pauseAt = -1;
    std::vector<Press> presses;
    // The flip at each run of the body. A gap in the list is the time a menu held the scene.
    std::vector<int> bodyFlips;
};

// Called once a frame after the pump: this frame's presses reach the menus (and Escape the
// frame loop), as the SDL backend gives them.
int countFrom = -1;  // flips after which allocations are counted

// The context must be a LoopScript that outlives the hook, since it is read at every flip.
int scripted(int flip, void* ctx) {
    LoopScript& run = *(LoopScript*)ctx;
    if (flip == countFrom) countAllocationsOnThisThread(true);
    PlatMenuInputBeginPump();
    // Escape is let go first, so it is down only on the flips that script it.
    headlessSetKey(KEY_ESCAPE, false);
    for (const Press& p : run.presses)
        if (p.flip == flip) {
            PlatMenuInputKey(p.key);
            if (p.key == SDL_SCANCODE_ESCAPE) headlessSetKey(KEY_ESCAPE, true);
        }
    return flip == run.pauseAt ? PAUSE_TOGGLE : PAUSE_NONE;
}

bool body(void* ctx) {
    ((LoopScript*)ctx)->bodyFlips.push_back(headlessFlipCount());
    // True keeps the loop running; the tests end it by a menu choice or the flip limit.
    return true;
}

// Works on its own copy of the script: the hook and the body both write to or read from it by
// pointer, and the filled copy is returned. The flip limit ends a loop that nothing quits.
LoopScript runGame(LoopScript run, int flips = 14) {
    headlessStart();
    headlessSetFlipLimit(flips);
    headlessSetPauseFunction(scripted, &run);
    currentScene = GameScene;
    runFrameLoop("game", body, &run);
    // Unhooked before returning, as the context points at this function's own parameter.
    headlessSetPauseFunction(nullptr, nullptr);
    headlessSetKey(KEY_ESCAPE, false);
    PlatMenuInputBeginPump();
    return run;
}

class MenuLoop : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Settings and a binding capture outlast a test, so both are cleared before and after, even
    // when a test stops halfway through a capture.
    static void reset() {
        useDefaultSettings();
        PlatCancelCapture();
    }
};

const int kDown = SDL_SCANCODE_DOWN, kUp = SDL_SCANCODE_UP, kOk = SDL_SCANCODE_RETURN,
          kEsc = SDL_SCANCODE_ESCAPE, kLeft = SDL_SCANCODE_LEFT;

TEST_F(MenuLoop, ThePauseMenuResumesQuitsToTheTitleOrQuits) {
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::vector<int> bodies;
        // The pause comes at flip 3, so the body last ran at 2. For RESUME, Return at 5 lets it
        // run again on that same flip, giving 1, 2, 5 and on. Three Downs reach QUIT TO TITLE, and
        // one Up from the top wraps round to QUIT. In the options case Escape at 6 returns to the
        // pause menu, Up at 8 reaches RESUME and Return at 9 takes it.
        SceneFunction after;
    } cases[] = {
        {"RESUME", {{5, kOk}}, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, GameScene},
        {"QUIT TO TITLE", {{4, kDown}, {5, kDown}, {6, kDown}, {7, kOk}}, {1, 2}, TitleScene},
        {"QUIT", {{4, kUp}, {5, kOk}}, {1, 2}, GameScene},
        {"Escape on the pause menu quits, as it always did", {{6, kEsc}}, {1, 2}, GameScene},
        {"Escape inside the options goes back, not out",
         {{4, kDown}, {5, kOk}, {6, kEsc}, {8, kUp}, {9, kOk}},
         {1, 2, 9, 10, 11, 12, 13, 14},
         GameScene},
    };
    for (const auto& c : cases) {
        LoopScript run;
        run.pauseAt = 3;
        run.presses = c.presses;
        LoopScript done = runGame(run);
        EXPECT_EQ(done.bodyFlips, c.bodies) << c.name;
        EXPECT_EQ(currentScene, c.after) << c.name;
        // Taking the flag also clears it, which the second call checks.
        EXPECT_EQ(frameLoopTakeQuitToTitle(), c.after == TitleScene) << c.name;
        EXPECT_FALSE(frameLoopTakeQuitToTitle()) << "told once";
    }
}

// A game quit to the title leaves nothing behind for the next one: its levels, points and the
// band a continue would start from are as at the program's start.
bool quitToTitleScene() {
    // Values unlike those of a fresh start, so that a missed reset shows.
    weaponSystem->proficiencyLevels[0] = 3;
    weaponSystem->proficiencyPoints = 1200;
    endSequence->savedBand = 4;
    LoopScript run;
    run.pauseAt = 2;
    run.presses = {{3, kDown}, {4, kDown}, {5, kDown}, {6, kOk}};
    headlessSetPauseFunction(scripted, &run);
    runFrameLoop("game", body, &run);
    // The title goes on flipping after this scene returns, so the hook must not be left pointing
    // at the local script.
    headlessSetPauseFunction(nullptr, nullptr);
    // True when the menu has moved currentScene on from this function.
    return currentScene != quitToTitleScene;
}

TEST_F(MenuLoop, QuitToTitleStartsTheNextGameAfresh) {
    ASSERT_TRUE(resetGameState());
    headlessStart();
    headlessSetFlipLimit(12);  // the title then runs until the flips run out
    EXPECT_EQ(gameEntry(quitToTitleScene), 0);
    EXPECT_EQ(weaponSystem->proficiencyLevels[0], 0);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 0);
    EXPECT_EQ(endSequence->savedBand, 0);
    // Leaves the shared game state fresh for whatever test runs next.
    ASSERT_TRUE(resetGameState());
}

TEST_F(MenuLoop, WithConfirmQuitEscapeAsksFirst) {
    Settings s;
    settingsDefaults(s);
    s.value[SET_CONFIRM_QUIT] = 1;
    PlatUseSettings(s);
    // Asked at 4; KEEP PLAYING at 6 goes on; asked again at 9, QUIT at 11.
    LoopScript run;
    // Down at 5 moves from QUIT to KEEP PLAYING, and Return at 6 lets the body run at 6, 7 and 8.
    // The second question opens with QUIT chosen again, so Return at 11 needs no Down before it.
    for (Press p : {Press{4, kEsc}, Press{5, kDown}, Press{6, kOk}, Press{9, kEsc}, Press{11, kOk}})
        run.presses.push_back(p);
    LoopScript done = runGame(run);
    EXPECT_EQ(done.bodyFlips, (std::vector<int>{1, 2, 3, 6, 7, 8}));
}

TEST_F(MenuLoop, TheOptionsChangeSettingsAndABindingIsCaptured) {
    Menu m;
    menuOpen(m, SCREEN_OPTIONS);
    // Each call is one menu frame holding a single key.
    auto press = [&](int key) {
        PlatMenuInputBeginPump();
        PlatMenuInputKey(key);
        return menuUpdate(m, PlatMenuInput());
    };
    for (int i = 0; i < 3; ++i) press(kLeft);
    EXPECT_EQ(PlatSettings().value[SET_MUSIC_VOLUME], 70);
    EXPECT_EQ(PlatMusicPercent(), 70);
    press(kDown);
    press(kDown);
    press(kOk);  // MUTE
    EXPECT_EQ(PlatMusicPercent(), 0);
    EXPECT_EQ(PlatEffectsPercent(), 0);
    // MUTE is item 2, so five Downs reach item 7.
    for (int i = 0; i < 5; ++i) press(kDown);  // FLASHES
    press(kOk);
    EXPECT_EQ(PlatFlashPercent(), 25);
    press(kOk);
    EXPECT_EQ(PlatFlashPercent(), 0);

    // KEYBOARD (past the clock and the assist page), THROW, second slot, B.
    for (int i = 0; i < 5; ++i) press(kDown);
    // Checks the label, so an item added or moved above it fails here and not in some later step.
    EXPECT_EQ(menuScreen(SCREEN_OPTIONS).items[menuCursor(m)].label, std::string("KEYBOARD"));
    press(kOk);
    EXPECT_EQ(menuTop(m), SCREEN_KEYS);
    // Relies on the rows following the action numbers from the top.
    for (int i = 0; i < ACTION_THROW; ++i) press(kDown);
    press(SDL_SCANCODE_RIGHT);
    press(kOk);
    EXPECT_TRUE(m.capturing);
    // While capturing, the next key is taken as the binding and does not work the menu.
    press(SDL_SCANCODE_B);
    EXPECT_FALSE(m.capturing);
    EXPECT_EQ(PlatSettings().keys[ACTION_THROW][1], SDL_SCANCODE_B);
    // Escape while capturing cancels and binds nothing; the menu stays.
    press(kOk);
    EXPECT_EQ(press(kEsc), MenuOutcome::Stay);
    EXPECT_FALSE(m.capturing);
    EXPECT_EQ(menuTop(m), SCREEN_KEYS);
    EXPECT_EQ(PlatSettings().keys[ACTION_THROW][1], SDL_SCANCODE_B);
    press(kDown);
    press(kDown);
    press(kOk);  // RESET TO DEFAULTS
    EXPECT_EQ(PlatSettings().keys[ACTION_THROW][1], kNoKey);
    // The first Escape goes from the keys back to the options; the second leaves the screen the
    // menu was opened on, which closes it.
    EXPECT_EQ(press(kEsc), MenuOutcome::Stay);
    EXPECT_EQ(press(kEsc), MenuOutcome::Closed);
}

// Moving about the options, stepping values and opening screens: nothing on the heap.
TEST_F(MenuLoop, TheMenusAllocateNothingFrameToFrame) {
    LoopScript run;
    run.pauseAt = 2;
    for (Press p : {Press{3, kDown}, Press{4, kOk}, Press{5, SDL_SCANCODE_RIGHT}, Press{6, kDown}})
        run.presses.push_back(p);
    const int steps[] = {kDown, kLeft, SDL_SCANCODE_RIGHT, kUp, kDown, kDown};
    // Each six frames hold four vertical moves, three down and one up, so the cursor works its way
    // through the items while Left and Right step values. Flip 8 starts at index 2, Right.
    for (int f = 8; f < 60; ++f) run.presses.push_back({f, steps[f % 6]});
    run.presses.push_back({61, kEsc});
    // Counting starts only once the options are open, after the pause and the screen change.
    countFrom = 8;
    resetCountedAllocations();
    LoopScript done = runGame(run, 70);
    countAllocationsOnThisThread(false);
    // The hook reads this in every test, so a value left here would switch counting on in later
    // ones.
    countFrom = -1;
    EXPECT_EQ(countedAllocations(), 0);
    // The scene stayed held throughout, so the body's own push_back cannot have added to the
    // count.
    EXPECT_EQ(done.bodyFlips, (std::vector<int>{1}));
}

TEST_F(MenuLoop, ThePointerChoosesAndAClickChanges) {
    Menu m;
    menuOpen(m, SCREEN_OPTIONS);
    const MenuBox mute = menuItemBox(SCREEN_OPTIONS, 2);
    PlatMenuInputBeginPump();
    // The last two arguments are a move and a click: moving only chooses the item, and the click
    // below changes it.
    PlatMenuInputPointer(mute.x + 5, mute.y + 5, true, false);
    menuUpdate(m, PlatMenuInput());
    EXPECT_EQ(menuCursor(m), 2);
    EXPECT_EQ(PlatSettings().value[SET_MUTE], 0);
    PlatMenuInputBeginPump();
    PlatMenuInputPointer(mute.x + 5, mute.y + 5, false, true);
    menuUpdate(m, PlatMenuInput());
    EXPECT_EQ(PlatSettings().value[SET_MUTE], 1) << "a click toggles";
    const MenuBox panel = menuPanel();
    PlatMenuInputBeginPump();
    // Two pixels inside the panel's corner is on the panel but on no item, so the cursor stays
    // put.
    PlatMenuInputPointer(panel.x + 2, panel.y + 2, false, true);
    EXPECT_EQ(menuUpdate(m, PlatMenuInput()), MenuOutcome::Stay) << "a click on no item";
    EXPECT_EQ(menuCursor(m), 2);
    // Drops the last click so it cannot reach another test.
    PlatMenuInputBeginPump();
}

TEST_F(MenuLoop, ButtonsAreNamedForTheControllersFamily) {
    const struct {
        int family;
        const char* a;
        const char* y;
        const char* back;
    } cases[] = {
        {PAD_FAMILY_XBOX, "A", "Y", "BACK"},
        {PAD_FAMILY_PLAYSTATION, "CROSS", "TRIANGLE", "SHARE"},
        {PAD_FAMILY_NINTENDO, "B", "X", "MINUS"},
    };
    char name[32];
    for (const auto& c : cases) {
        PlatMenuInputPadFamily(c.family);
        PlatBindingName(true, SDL_CONTROLLER_BUTTON_A, name, sizeof name);
        EXPECT_STREQ(name, c.a) << c.family;
        PlatBindingName(true, SDL_CONTROLLER_BUTTON_Y, name, sizeof name);
        EXPECT_STREQ(name, c.y) << c.family;
        PlatBindingName(true, SDL_CONTROLLER_BUTTON_BACK, name, sizeof name);
        EXPECT_STREQ(name, c.back) << c.family;
    }
    // The family is kept by the platform, so it is put back after the loop.
    PlatMenuInputPadFamily(PAD_FAMILY_XBOX);
    PlatBindingName(true, kNoButton, name, sizeof name);
    EXPECT_STREQ(name, "-");
    PlatBindingName(false, SDL_SCANCODE_LSHIFT, name, sizeof name);
    EXPECT_STREQ(name, "LEFT SHIFT");
    PlatBindingName(false, kNoKey, name, sizeof name);
    EXPECT_STREQ(name, "-");
}

TEST_F(MenuLoop, BoundMovesStillMoveAndTheArrowsAlwaysDo) {
    Settings s;
    settingsDefaults(s);
    settingsBind(s, false, ACTION_DOWN, 0, SDL_SCANCODE_J);
    // Filling both slots pushes the Down arrow out of the bindings. J then moves the cursor from 0
    // to 1 and the arrow from 1 to 2.
    settingsBind(s, false, ACTION_DOWN, 1, SDL_SCANCODE_K);
    PlatUseSettings(s);
    Menu m;
    menuOpen(m, SCREEN_PAUSE);
    for (int key : {SDL_SCANCODE_J, SDL_SCANCODE_DOWN}) {
        PlatMenuInputBeginPump();
        PlatMenuInputKey(key);
        menuUpdate(m, PlatMenuInput());
    }
    EXPECT_EQ(menuCursor(m), 2) << "J (bound) and the Down arrow (unbound now) both move";
}

}  // namespace
