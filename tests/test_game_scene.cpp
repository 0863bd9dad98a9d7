// test_game_scene.cpp -- the game scene's start band, first-frame music, player drawing and tint.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/invariants.h"
#include "app/singletons.h"
#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "recording.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"
#include "world/scenery.h"

namespace {

// Drives the scene by hand, without the frame loop. A test sets the singletons that choose the
// start, calls setUpGameScene, then runs frame() once per game frame and reads the scene's state
// and the headless draw and sound logs.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        definePictures({PIC_KORRIN, PIC_STAND_MAN, PIC_JAMP_MAN});
        headlessDefineSound("sound/Stage_1.mp3");
        headlessDefineSound("sound/Stage_2.wav");
        s = std::make_unique<GameSceneState>();
        weaponSystem->charged = 0;
        // Every test starts from the same singletons, whatever ran before it in this process.
        endSequence->savedBand = 0;
        playerGraphics->skipTutorial = 0;
        // An odd value, so the player is drawn; at an even one such as 74 the blink hides him.
        playerGraphics->invulnerableTimer = 75;
        FrameCounter = 500;
    }

    // Empties the log after reading it, so each call returns only the sounds since the one before.
    std::string playsInFrame() {
        std::string out = playedFiles();
        headlessClearSounds();
        return out;
    }

    // Counts all three sheets, so the result does not depend on the pose the player is in.
    int playerDraws() {
        return countDrawsOf(
            {s->runSheet.image, playerGraphics->standSheet.image, playerGraphics->jumpSheet.image});
    }

    // Clearing first leaves only this frame's drawing in the log. The counter goes up after the
    // scene has run, so the first frame still sees the value set in SetUp.
    void frame() {
        PlatClearScreen();
        gameSceneFrame(*s);
        ++FrameCounter;
    }

    std::unique_ptr<GameSceneState> s;
};

// The flag wins over a saved band: with 1 and 3 the scene starts in band 1. Setup also puts the
// flag back to 0, so it serves one start only.
TEST_F(GameSceneTest, StartBandComesFromThePromptOrTheContinue) {
    const struct {
        uint8_t skip;
        int saved, band;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {0, 3, 3}, {1, 3, 1}};
    for (const auto& c : cases) {
        playerGraphics->skipTutorial = c.skip;
        endSequence->savedBand = c.saved;
        setUpGameScene(*s);
        EXPECT_EQ(s->band, c.band);
        EXPECT_EQ(playerGraphics->skipTutorial, 0);
        EXPECT_EQ(s->playerState.hearts, 6);
        EXPECT_EQ(s->playerState.throwCooldown, 110);
        EXPECT_EQ(s->playerActors[0].x, 160.0f);
        EXPECT_EQ(s->playerActors[0].y, 448.0f);
        EXPECT_EQ(s->playerState.prevY, 448.0f);
        EXPECT_EQ(cameraX, 0.0f);
    }
}

TEST_F(GameSceneTest, BandMusicStartsInTheFirstFrameOnly) {
    playerGraphics->skipTutorial = 1;
    setUpGameScene(*s);
    // Drops what setup itself may have logged, so that the music found next was started by the
    // frame.
    headlessClearSounds();
    frame();
    EXPECT_EQ(playsInFrame(), "sound/Stage_1.mp3;");
    EXPECT_EQ(s->stageSetupPending, 0);
    frame();
    EXPECT_EQ(playsInFrame(), "");

    // The first setup used up skipTutorial, so this time the saved band decides.
    endSequence->savedBand = 2;
    setUpGameScene(*s);
    headlessClearSounds();
    frame();
    EXPECT_EQ(playsInFrame(), "sound/Stage_2.wav;");
    EXPECT_EQ(headlessSoundVolume(s->musicHandle), 200);
}

TEST_F(GameSceneTest, PlayerBlinksOnEvenTimerAndPulsesWhileCharged) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    setUpGameScene(*s);
    frame();
    EXPECT_EQ(playerDraws(), 1);
    playerGraphics->invulnerableTimer = 74;
    frame();
    EXPECT_EQ(playerDraws(), 0);
    playerGraphics->invulnerableTimer = 75;

    weaponSystem->charged = 1;
    headlessSetInput(PAD_X);  // a charge lasts while its button is held
    // Green climbs by 20 a frame. After 240 the next step would be 260, past 255, so it begins
    // again at 0.
    const int greens[] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 0, 20};
    for (int g : greens) {
        frame();
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        bool seen = false;
        for (int i = 0; i < n; ++i) {
            if (d[i].image != playerGraphics->standSheet.image && d[i].image != s->runSheet.image &&
                d[i].image != playerGraphics->jumpSheet.image)
                continue;
            EXPECT_EQ(d[i].brightR, 255);
            EXPECT_EQ(d[i].brightG, g);
            seen = true;
        }
        // Without this the test would pass in a frame that draws no player at all.
        EXPECT_TRUE(seen);
    }
    weaponSystem->charged = 0;
    headlessSetInput(0);
}

TEST_F(GameSceneTest, FirstFrameStartsBlocksAndClearsMarkersOfItsBandOnly) {
    endSequence->savedBand = 2;
    setUpGameScene(*s);
    int markersBand3 = 0;
    // Counted before the first frame, to show afterwards that band 3 lost nothing while band 2 was
    // cleared.
    for (int i = 3 * kBandCells; i < 4 * kBandCells; ++i)
        markersBand3 += isMarkerCode(s->map.cells[i]);
    frame();
    int blocks = 0;
    for (const Actor& a : s->blockActors) blocks += a.sheet != nullptr;
    EXPECT_EQ(blocks, 59);
    // Only the two ends are checked: the first block is in column 15 (480 / 32) and the last in
    // row 17 (544 / 32).
    EXPECT_EQ(s->blockActors[0].x, 480.0f);
    EXPECT_EQ(s->blockActors[58].y, 544.0f);
    int left2 = 0, left3 = 0;
    for (int i = 2 * kBandCells; i < 3 * kBandCells; ++i) left2 += isMarkerCode(s->map.cells[i]);
    for (int i = 3 * kBandCells; i < 4 * kBandCells; ++i) left3 += isMarkerCode(s->map.cells[i]);
    EXPECT_EQ(left2, 0);
    EXPECT_EQ(left3, markersBand3);
    // Keeps the comparison above from passing as 0 equal to 0.
    EXPECT_GT(left3, 0);
}

TEST_F(GameSceneTest, WorldRestartClearsTheBandButKeepsEffectsCooldownAndMusic) {
    endSequence->savedBand = 2;
    setUpGameScene(*s);
    // The band's music starts in its first frame, so the handle saved below means something only
    // after a frame has run.
    for (int i = 0; i < 3; ++i) frame();
    SpriteSheet any = s->runSheet;
    placeActor(s->effects[97], &any, 1, 1);
    placeActor(s->explosions[3], &any, 1, 1);
    placeActor(s->enemies[5], &any, 1, 1);
    placeActor(s->enemyShots[6], &any, 1, 1);
    placeActor(s->thrownWeapons[1], &any, 1, 1);
    // Far beyond the 59 blocks this band starts, so a restart that cleared only the slots in use
    // would leave it.
    placeActor(s->blockActors[499], &any, 1, 1);
    itemTimers[42] = 7;
    scenery->flashTimer = 300;
    s->playerState.throwCooldown = 3;
    s->backgroundOffset = -40;
    s->signOffset = -120;
    int32_t music = s->musicHandle;
    restartWorld(*s);
    // Effects and explosions must outlive the restart, while enemies, shots, thrown weapons and
    // blocks go.
    EXPECT_NE(s->effects[97].sheet, nullptr);
    EXPECT_NE(s->explosions[3].sheet, nullptr);
    EXPECT_EQ(s->enemies[5].sheet, nullptr);
    EXPECT_EQ(s->enemyShots[6].sheet, nullptr);
    EXPECT_EQ(s->thrownWeapons[1].sheet, nullptr);
    EXPECT_EQ(s->blockActors[499].sheet, nullptr);
    EXPECT_EQ(itemTimers[42], 0);
    EXPECT_EQ(scenery->flashTimer, 0);
    EXPECT_EQ(s->playerState.throwCooldown, 3);
    EXPECT_EQ(s->backgroundOffset, 0);
    EXPECT_EQ(s->signOffset, 0);
    EXPECT_EQ(s->musicHandle, music);
}

}  // namespace
