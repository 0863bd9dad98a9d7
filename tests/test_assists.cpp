// test_assists.cpp -- the assists through the game scene's real frame body: pace, hearts, the
// shield, tap and auto charge, skipped sequences and the levels kept on Continue.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/assist_look.h"
#include "app/assist_play.h"
#include "app/assists.h"
#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/invariants.h"
#include "app/player_game.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "default_settings.h"
#include "headless_game.h"
#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/player_graphics.h"
#include "player/player_movement.h"
#include "recording.h"
#include "replay/movie.h"
#include "replay/trace_game.h"
#include "weapons/weapon_system.h"

namespace {

// Steps the game scene on the headless backend with chosen assists, then compares scene state,
// recorded draws and trace text with what the rules give. A test calls start() to set the assists
// and band, then frame() for each step; frame() stores the held buttons in `input`, which the
// registered readInput hands back when the backend polls. Tests that loop over cases call SetUp
// and TearDown themselves, on top of the calls googletest makes, so both must stand being repeated
// in one test.
class AssistsTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        activeAssists = Assists();
        PlatSetGameSpeed(100);
        s = std::make_unique<GameSceneState>();
        // Runs that are compared with each other start from the same frame count, so they cannot
        // differ in it.
        FrameCounter = 1000;
        currentScene = GameScene;
        input = 0;
        // The backend keeps this fixture's address as context, so TearDown has to take the
        // function off before the fixture goes away.
        headlessSetInputFunction(readInput, this);
    }

    void TearDown() override {
        headlessSetInputFunction(nullptr, nullptr);
        // start() handed out a raw pointer to the scene. It is cleared here because the next SetUp
        // replaces `s` and frees the old scene.
        noteGameSceneRunning(nullptr);
        playerGame = false;
        activeAssists = Assists();
        PlatSetGameSpeed(100);
    }

    // Static because the hook takes a plain function pointer; the fixture comes back through the
    // context. The frame argument is ignored: the answer is whatever `input` holds at that moment.
    static int32_t readInput(int, void* ctx) { return ((AssistsTest*)ctx)->input; }

    // Assists and saved band are set before setUpGameScene, which takes the band from savedBand. A
    // failed ASSERT in here leaves only this helper, not the test that called it.
    void start(int band, const Assists& a = Assists()) {
        activeAssists = a;
        playerGraphics->skipTutorial = 0;
        endSequence->savedBand = band;
        setUpGameScene(*s);
        noteGameSceneRunning(s.get());
        ASSERT_EQ(s->band, band);
    }

    // One pass of the frame loop around the body, with the input the player holds.
    bool frame(int32_t bits = 0) {
        // Stored before the body runs, so the body sees this frame's buttons. Calling frame() with
        // no argument releases everything.
        input = bits;
        PlatClearScreen();
        // The result is kept until after the flip, so the frame that ends the scene is still
        // counted and presented.
        const bool goOn = gameSceneFrame(*s);
        ++FrameCounter;
        PlatFlip();
        return goOn;
    }

    // The scene's trace keys after the frame, as replay writes them.
    std::string traceFrame(int32_t bits) {
        frame(bits);
        char* text = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        traceGameKeys(out, true);
        // open_memstream settles `text` and `size` when the stream is closed, so the string is
        // built after fclose. The buffer then belongs to the caller and is freed by hand.
        std::fclose(out);
        std::string line(text, size);
        std::free(text);
        return line;
    }

    // Frames run until the band changes or the scene ends, the last one pressing `press` (0:
    // never pressed).
    int runSequence(int32_t press, int pressAt) {
        // Returns the number of the frame that ended the sequence, counted from 1, or -1 when 2000
        // frames were not enough. Since counting starts at 1, a pressAt of 0 matches no frame.
        // With pressAt 5, a result of 5 means the press ended the sequence in its own frame.
        const int band = s->band;
        for (int f = 1; f <= 2000; ++f) {
            if (!frame(f == pressAt ? press : 0) || s->band != band) return f;
        }
        return -1;
    }

    // Lances in flight at a charged lance's damage and doubled speed.
    int chargedLances() {
        // Damage sits in slotDamage at the same index as the weapon's actor. The exact float
        // comparison works because 12 has an exact float value; the sign only tells the direction
        // of flight.
        int n = 0;
        for (int i = 0; i < kThrownSlots; ++i) {
            const Actor& a = s->thrownWeapons[i];
            n += a.sheet == &weaponSystem->lanceSheet && s->slotDamage[i] == 4 &&
                 (a.vx == 12.0f || a.vx == -12.0f);
        }
        return n;
    }

    // Adds up the draws from the four hero sheets, so the count does not depend on his pose: 1 is
    // a plain hero, 0 a blink, and more than 1 means extra copies.
    int heroDraws() {
        return countDrawsOf({s->runSheet.image, playerGraphics->standSheet.image,
                             playerGraphics->jumpSheet.image, playerGraphics->damageSheet.image});
    }

    // Stays as last set until something overwrites it, so a scene that polls by itself sees the
    // button as held down.
    int32_t input = 0;
    std::unique_ptr<GameSceneState> s;
};

TEST_F(AssistsTest, AllOffLeavesEveryHookAsTheRulesHaveIt) {
    start(1);
    EXPECT_EQ(PlatGameSpeed(), 100);
    EXPECT_EQ(assistedInput(PAD_X | PAD_RIGHT), PAD_X | PAD_RIGHT);
    frame();
    EXPECT_EQ(s->playerState.hearts, 6);
    // Death is forced so that the end-sequence step count is asked for in a state where a skip
    // could matter; with the assists off it must stay at the normal pace.
    s->playerState.dead = 1;
    EXPECT_EQ(assistedEndSteps(*s), kEndStepsPerFrame);
}

// The same movie traced at full speed and slowed: every frame the same, only the pace differs.
TEST_F(AssistsTest, SpeedChangesThePaceAndNothingElse) {
    Movie movie;
    std::string error;
    const std::string path = std::string(SEVENARMS_TEST_DATA) + "/movies/clear_band1.txt";
    ASSERT_TRUE(loadMovie(path.c_str(), movie, error)) << error;
    // Takes the fixture's constant input off before the movie is played.
    headlessSetInputFunction(nullptr, nullptr);
    ASSERT_TRUE(resetGameState());
    const std::vector<std::string> full = headlessTrace(movie);
    ASSERT_TRUE(resetGameState());
    // Set after the second reset, so both runs begin from a reset game and the speed is the one
    // thing this test changes between them.
    activeAssists.speed = 50;
    const std::vector<std::string> slow = headlessTrace(movie);
    // Guards the comparison below: two empty or cut-short traces would also be equal.
    ASSERT_GT(full.size(), 3000u);
    EXPECT_EQ(full, slow);

    // The speed is a percentage of 60 frames a second: 90 gives 54 frames, a period of about 18.5
    // ms, and 50 gives 30 frames, about 33.3 ms.
    const struct {
        int speed;
        double periodMs;
    } cases[] = {{100, 1000.0 / 60}, {90, 1000.0 / 54}, {70, 1000.0 / 42}, {50, 1000.0 / 30}};
    for (const auto& c : cases) {
        Assists a;
        a.speed = c.speed;
        start(1, a);
        EXPECT_EQ(PlatGameSpeed(), c.speed);
        EXPECT_NEAR(PlatPacePeriodMs(), c.periodMs, 1e-9) << c.speed;
        endSceneAssists();
        EXPECT_NEAR(PlatPacePeriodMs(), 1000.0 / 60, 1e-9) << "the menus run at full speed";
    }
}

TEST_F(AssistsTest, ExtraHeartsAtEveryBandStartUpToTheMost) {
    InvariantChecksOff off;  // a clear forced on mid-band is a stand-in play never reaches
    // With no extra, 3 hearts before the clear become 6 in the next band; with one extra they
    // become 7. Nine hearts with three extra reach 12, and 12 with six extra stay there, which
    // shows the cap.
    const struct {
        int extra, heartsBeforeClear, atStart, afterClear;
    } cases[] = {{0, 3, 6, 6}, {1, 3, 7, 7}, {3, 9, 9, 12}, {6, 6, 12, 12}, {6, 12, 12, 12}};
    for (const auto& c : cases) {
        SetUp();
        Assists a;
        a.extraHearts = c.extra;
        start(1, a);
        frame();
        EXPECT_EQ(s->playerState.hearts, c.atStart) << c.extra;
        // A second frame in the same band catches hearts being added on every frame instead of
        // once.
        frame();
        EXPECT_EQ(s->playerState.hearts, c.atStart) << "once per band";
        s->playerState.hearts = c.heartsBeforeClear;
        s->stageCleared = 1;
        ASSERT_GT(runSequence(0, 0), 0);
        ASSERT_EQ(s->band, 2);
        // runSequence stops in the frame that changes the band, so one frame of the new band runs
        // before its hearts are read.
        frame();
        EXPECT_EQ(s->playerState.hearts, c.afterClear) << c.extra << " " << c.heartsBeforeClear;
        TearDown();
    }
}

TEST_F(AssistsTest, InvincibleTakesNoHitAndLeavesTheHeroShown) {
    const struct {
        bool invincible;
        int hearts;
    } cases[] = {{false, 5}, {true, 6}};
    for (const auto& c : cases) {
        SetUp();
        Assists a;
        a.invincible = c.invincible;
        // Defined before start(), so the pictures exist when the scene is set up and the hero's
        // draws can be counted by image.
        definePictures({PIC_KORRIN, PIC_STAND_MAN, PIC_JAMP_MAN, PIC_DAMAGE_MAN});
        start(1, a);
        for (int i = 0; i < 20; ++i) {
            frame();
            EXPECT_EQ(heroDraws(), 1) << "never blinks";
        }
        const Actor& hero = s->playerActors[0];
        // The shot takes the hero's own position, so the two overlap in the next frame. Without
        // the assist that costs one heart, 6 to 5, and starts the invulnerable state; with it
        // neither may change.
        placeActor(s->enemyShots[0], &s->runSheet, (int)hero.x, (int)hero.y);
        frame();
        EXPECT_EQ(s->playerState.hearts, c.hearts) << c.invincible;
        EXPECT_EQ(s->playerState.invulnerable, c.invincible ? 0 : 1);
        if (c.invincible) {
            EXPECT_EQ(playerGraphics->invulnerableTimer, 75) << "the count stands still";
            EXPECT_EQ(s->playerState.hurt, 0);
        }
        TearDown();
    }
}

TEST_F(AssistsTest, InvincibleHeroFallingOutIsPutBackWithEveryHeart) {
    Assists a;
    a.invincible = true;
    start(1, a);
    // Walking away from the start makes the two places he can be put back to differ, so the checks
    // below can tell them apart.
    for (int i = 0; i < 20; ++i) frame(PAD_RIGHT);
    for (int i = 0; i < 5; ++i) frame();
    Actor& hero = s->playerActors[0];
    ASSERT_EQ(s->playerState.playerAirborne, 0);
    // Copied as values, because `hero` refers to the live actor whose position is overwritten
    // next.
    const float groundX = hero.x, groundY = hero.y;
    ASSERT_GT(groundX, kPlayerStartX);

    // As if a pit had let him through: falling, below the screen.
    hero.y = 605.0f;
    // Both the old and the new height are set, so the frame sees a downward move from 595 to 605
    // and not a jump from the ground.
    s->playerState.prevY = 595.0f;
    s->playerState.playerAirborne = 1;
    frame();
    EXPECT_EQ(hero.x, groundX);
    EXPECT_EQ(hero.y, groundY);
    EXPECT_EQ(s->playerState.hearts, 6);
    EXPECT_EQ(s->playerState.dead, 0);
    // Landing within five frames shows that the spot he was put back to has ground under it.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(s->playerState.playerAirborne, 0) << "he stands where he stood";

    // Put back twice without landing (the ground went): the band's start instead.
    hero.y = 605.0f;
    s->playerState.prevY = 595.0f;
    frame();
    hero.y = 605.0f;
    // No idle frame lies between these two falls, so he has not landed since the first put-back.
    // That is what sends him to the band's start and not to the same spot again.
    s->playerState.prevY = 595.0f;
    frame();
    EXPECT_EQ(hero.x, kPlayerStartX);
    EXPECT_EQ(hero.y, kPlayerStartY);
    EXPECT_EQ(s->playerState.dead, 0);
}

// The control for the test above: the same forced fall must kill without the assist, or surviving
// it would prove nothing.
TEST_F(AssistsTest, WithoutInvincibilityTheSameFallKills) {
    start(1);
    for (int i = 0; i < 25; ++i) frame();
    s->playerActors[0].y = 605.0f;
    s->playerState.prevY = 595.0f;
    s->playerState.playerAirborne = 1;
    // Death may take some frames to register, so the loop allows ten and stops at the first one
    // that shows it.
    for (int i = 0; i < 10 && !s->playerState.dead; ++i) frame();
    EXPECT_EQ(s->playerState.dead, 1);
}

// What each charge mode's player presses to throw one uncharged lance and then a charged one.
struct ChargeScript {
    int charge;
    // Gives the buttons for a frame, where `release` is the frame in which the charged lance must
    // leave the hand.
    int32_t (*bits)(int frame, int release);
};

// With release 60 the button is down in frames 0 to 59 and comes up in frame 60, which throws.
int32_t holding(int f, int release) { return f < release ? PAD_X : 0; }
// With release 60 the button is down in frames 0 and 60 only; the assist has to supply the charge
// in between.
int32_t tapping(int f, int release) { return f == 0 || f == release ? PAD_X : 0; }

TEST_F(AssistsTest, TapAndAutoReachTheSameChargedThrowAsHolding) {
    const int release = 60;  // past the lance's 40-frame charge
    const ChargeScript scripts[] = {
        {CHARGE_HOLD, holding}, {CHARGE_TAP, tapping}, {CHARGE_AUTO, tapping}};
    std::vector<std::string> traces[3];
    for (int k = 0; k < 3; ++k) {
        SetUp();
        Assists a;
        a.charge = scripts[k].charge;
        start(1, a);
        // These frames stay out of the traces, which cover frames 0 to 65 counted from the first
        // press.
        for (int f = 0; f < 10; ++f) frame();  // the band's set-up first
        for (int f = 0; f <= release + 5; ++f) {
            if (f == release) {
                // Checked before frame 60 runs, so the charge must be complete from frames 0 to 59
                // alone. The same frame then has to throw the lance and use the charge up.
                EXPECT_EQ(weaponSystem->charged, 1) << scripts[k].charge;
            }
            traces[k].push_back(traceFrame(scripts[k].bits(f, release)));
            if (f == release) {
                EXPECT_EQ(chargedLances(), 1) << scripts[k].charge;
                EXPECT_EQ(weaponSystem->charged, 0);
            }
        }
        TearDown();
    }
    // The buttons differ between the scripts, yet the trace lines must match frame by frame, so
    // the assists may not shift the throw even by one frame.
    EXPECT_EQ(traces[0], traces[1]) << "tap";
    EXPECT_EQ(traces[0], traces[2]) << "auto";
}

TEST_F(AssistsTest, AutoChargesAgainWithNothingHeld) {
    Assists a;
    a.charge = CHARGE_AUTO;
    start(1, a);
    for (int f = 0; f < 10; ++f) frame();
    frame(PAD_X);
    for (int f = 0; f < 60; ++f) frame();
    frame(PAD_X);  // the first charged throw
    for (int f = 0; f < 60; ++f) frame();
    EXPECT_EQ(weaponSystem->charged, 1) << "charged again without a button held";
    frame(PAD_X);
    EXPECT_EQ(weaponSystem->charged, 0);
    // At least one, because a lance from the earlier charged throw could still be in flight.
    EXPECT_GE(chargedLances(), 1);
}

TEST_F(AssistsTest, TapSecondTapHeldDownDoesNotStartAnotherCharge) {
    Assists a;
    a.charge = CHARGE_TAP;
    start(1, a);
    // assistedInput remembers earlier calls, so these lines form one sequence and their order
    // matters. The first tap latches X; the second tap, here with A, drops both throw buttons so
    // the game sees a release, while the direction passes through. The button has to come up
    // before a new tap counts.
    EXPECT_EQ(assistedInput(PAD_X), PAD_X);
    EXPECT_EQ(assistedInput(0), PAD_X) << "held virtually";
    EXPECT_EQ(assistedInput(PAD_A | PAD_LEFT), PAD_LEFT) << "any throw button's tap throws";
    EXPECT_EQ(assistedInput(PAD_A | PAD_LEFT), PAD_LEFT) << "still down: nothing";
    EXPECT_EQ(assistedInput(0), 0);
    EXPECT_EQ(assistedInput(PAD_W), PAD_W) << "the next tap charges with its own button";
}

// The skipped sequence ends where the full one ends: the same band, hearts, hero, scene, and
// weapon levels after the penalty.
struct SequenceEnd {
    int band, hearts, setupPending, cleared, dead, step, savedBand;
    float x, y;
    bool gameOver;
    int32_t levels[7];
    // Compares field by field, since padding in the struct could differ between equal values; only
    // the plain integer array is compared as bytes. A field added to the struct must be added here
    // too.
    bool operator==(const SequenceEnd& o) const {
        return band == o.band && hearts == o.hearts && setupPending == o.setupPending &&
               cleared == o.cleared && dead == o.dead && step == o.step &&
               savedBand == o.savedBand && x == o.x && y == o.y && gameOver == o.gameOver &&
               !std::memcmp(levels, o.levels, sizeof levels);
    }
};

TEST_F(AssistsTest, SkippedSequenceEndsInTheSameStateAsTheFullOne) {
    InvariantChecksOff off;  // forced clears and deaths are stand-ins play never reaches
    const struct {
        const char* name;
        bool clear;
        int32_t press;
    } cases[] = {{"clear by throw", true, PAD_X},
                 {"clear by jump", true, PAD_Z},
                 {"game over by throw", false, PAD_A},
                 {"game over by jump", false, PAD_SPACE}};
    for (const auto& c : cases) {
        SequenceEnd ends[2];
        int frames[2];
        for (int skip = 0; skip < 2; ++skip) {
            SetUp();
            Assists a;
            a.skipSequences = skip == 1;
            start(2, a);
            for (int i = 0; i < 30; ++i) frame();
            // Levels and points start above zero so that the game-over penalty has something to
            // take in both runs.
            weaponSystem->proficiencyLevels[1] = 2;
            weaponSystem->proficiencyPoints = 9;
            s->playerState.hearts = 4;
            if (c.clear) {
                s->stageCleared = 1;
            } else {
                s->playerState.hearts = -1;
                s->playerState.dead = 1;
            }
            // The full run presses nothing; the skipping run presses in frame 5, after the
            // sequence has begun.
            frames[skip] = runSequence(c.press, skip ? 5 : 0);
            SequenceEnd& e = ends[skip];
            // The values are given by position, so they must follow the order of the fields. They
            // are copied out now because the next SetUp replaces the scene.
            e = {s->band,
                 s->playerState.hearts,
                 s->stageSetupPending,
                 s->stageCleared,
                 s->playerState.dead,
                 endSequence->sequenceStep,
                 endSequence->savedBand,
                 s->playerActors[0].x,
                 s->playerActors[0].y,
                 currentScene == GameOverScene,
                 {}};
            std::memcpy(e.levels, weaponSystem->proficiencyLevels, sizeof e.levels);
            TearDown();
        }
        EXPECT_TRUE(ends[0] == ends[1]) << c.name;
        EXPECT_EQ(frames[1], 5) << c.name << ": the press finishes it in its frame";
        // Shows that the run without the skip really played its sequence, so equal ends are not
        // the result of two short runs.
        EXPECT_GT(frames[0], 400) << c.name;
        EXPECT_EQ(ends[1].gameOver, !c.clear) << c.name;
    }
}

TEST_F(AssistsTest, OnlyAPressWhileTheSequenceShowsSkipsIt) {
    InvariantChecksOff off;
    const struct {
        bool skip;
        int32_t first, second;
        // Four steps after two frames is the normal pace, as the case with the skip off shows. The
        // last case does add a new button in the second frame, but a direction does not count as a
        // skip.
        int steps;
    } cases[] = {{false, 0, PAD_X, 4},
                 {true, PAD_X, 0, 4},      // the press of the frame the clear began in
                 {true, PAD_X, PAD_X, 4},  // held, not pressed again
                 {true, PAD_UP, PAD_UP | PAD_LEFT, 4}};
    for (const auto& c : cases) {
        SetUp();
        Assists a;
        a.skipSequences = c.skip;
        start(1, a);
        for (int i = 0; i < 10; ++i) frame();
        s->stageCleared = 1;
        frame(c.first);
        frame(c.second);
        EXPECT_EQ(endSequence->sequenceStep, c.steps) << c.skip << " " << c.first;
        EXPECT_EQ(s->band, 1);
        TearDown();
    }
}

// A game over with keep level on costs no level: on the game-over screen, and after Continue.
TEST_F(AssistsTest, KeepLevelGivesBackWhatTheGameOverTook) {
    InvariantChecksOff off;  // a forced death is a stand-in play never reaches
    const struct {
        // Without the assist the lance falls from 2 to 1, the sword from 1 to 0 and the points
        // from 9 to 0; with it all three survive.
        bool keep;
        int32_t lance, sword, points;
    } cases[] = {{false, 1, 0, 0}, {true, 2, 1, 9}};
    for (const auto& c : cases) {
        SetUp();
        Assists a;
        a.keepLevel = c.keep;
        start(1, a);
        frame();
        weaponSystem->proficiencyLevels[1] = 2;
        weaponSystem->proficiencyLevels[2] = 1;
        weaponSystem->proficiencyPoints = 9;
        s->playerState.hearts = -1;
        s->playerState.dead = 1;
        ASSERT_GT(runSequence(0, 0), 0);
        ASSERT_TRUE(currentScene == GameOverScene);
        EXPECT_EQ(weaponSystem->proficiencyLevels[1], c.lance) << c.keep;
        // Set directly because GameOverScene reads the input itself and does not go through
        // frame().
        input = PAD_Z;  // Continue is chosen first
        GameOverScene();
        ASSERT_TRUE(currentScene == GameScene);
        // The test has no main loop to enter the next scene, so the set-up is called by hand.
        // Levels are read on both sides of it, as a level could be lost at either point.
        setUpGameScene(*s);
        EXPECT_EQ(weaponSystem->proficiencyLevels[1], c.lance) << c.keep;
        EXPECT_EQ(weaponSystem->proficiencyLevels[2], c.sword) << c.keep;
        EXPECT_EQ(weaponSystem->proficiencyPoints, c.points) << c.keep;
        TearDown();
    }
}

// The access options only draw, and only in a player's own game: the same frames, more draws.
TEST_F(AssistsTest, HighContrastAndLargeHudDrawOnlyInAPlayersGame) {
    const struct {
        bool player, contrast, large;
        bool moreDraws, zoomedHearts;
    } cases[] = {{false, true, true, false, false},
                 {true, false, false, false, false},
                 {true, true, false, true, false},
                 {true, false, true, false, true}};
    std::vector<std::string> traces;
    for (const auto& c : cases) {
        SetUp();
        Settings set;
        settingsDefaults(set);
        set.value[SET_HIGH_CONTRAST] = c.contrast;
        set.value[SET_LARGE_HUD] = c.large;
        // Settings and the player flag are in place before start(), so the scene is set up with
        // them.
        PlatUseSettings(set);
        playerGame = c.player;
        definePictures({PIC_KORRIN, PIC_STAND_MAN, PIC_JAMP_MAN, PIC_HEART00});
        start(1);  // a player's game takes the settings' assists: all off here
        std::string trace;
        // The throw in frame 2 puts a weapon into the trace, so the comparison covers more than an
        // idle hero.
        for (int f = 0; f < 12; ++f) trace += traceFrame(f == 2 ? PAD_X : 0);
        frame();
        const int hero = heroDraws();
        const int32_t heart = playerGraphics->heartImage;
        // Stays 0 if no heart is drawn, which fails either expected width.
        int n = 0, heartW = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        for (int i = 0; i < n; ++i)
            if (d[i].image == heart) heartW = (int)d[i].w;
        EXPECT_EQ(hero, c.moreDraws ? 9 : 1) << "the ring is eight dark copies";
        EXPECT_EQ(heartW, c.zoomedHearts ? 42 : 32);
        playerGame = false;
        traces.push_back(trace);
        // TearDown does not touch the settings, so they are put back here before the next case.
        useDefaultSettings();
        TearDown();
    }
    for (const std::string& t : traces) EXPECT_EQ(t, traces[0]);
}

}  // namespace
