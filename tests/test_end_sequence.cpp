// test_end_sequence.cpp -- the stage-clear and game-over sequences through the game scene's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/invariants.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"

namespace {

class EndSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        s = std::make_unique<GameSceneState>();
        FrameCounter = 1000;
        currentScene = GameScene;
    }

    void start(int band) {
        playerGraphics->skipTutorial = 0;
        endSequence->savedBand = band;
        setUpGameScene(*s);
        ASSERT_EQ(s->band, band);
    }

    // One pass of the frame loop around the body: clear, body, count, present.
    bool frame() {
        PlatClearScreen();
        bool goOn = gameSceneFrame(*s);
        ++FrameCounter;
        PlatFlip();
        return goOn;
    }

    // Draws of one image in the frame just run.
    std::vector<HeadlessDraw> drawsOf(int32_t image) {
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        std::vector<HeadlessDraw> out;
        for (int i = 0; i < n; ++i)
            if (d[i].image == image) out.push_back(d[i]);
        return out;
    }

    // Plays of a file since the log was last cleared.
    int playsOf(const char* path) {
        int n = 0, count = 0;
        const HeadlessSound* log = headlessSounds(&n);
        for (int i = 0; i < n; ++i)
            count += log[i].op == HSOUND_PLAY && !std::strcmp(log[i].path, path);
        return count;
    }

    std::unique_ptr<GameSceneState> s;
};

TEST_F(EndSequenceTest, ClearTakes661FramesAndMovesToTheNextBand) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    const struct { int heartsBefore, heartsAfter; } cases[] = {{2, 6}, {6, 6}, {9, 9}};
    for (const auto& c : cases) {
        SetUp();
        start(1);
        for (int i = 0; i < 30; ++i) frame();
        ASSERT_TRUE(PlatSoundPlaying(s->musicHandle));
        s->playerActors[0].x = 400.0f;
        cameraX = 200.0f;
        s->playerState.hearts = c.heartsBefore;
        placeActor(s->items[7], &s->heartItemSheet, 950, 400);
        s->stageCleared = 1;
        headlessClearSounds();
        const int32_t posesBefore = playerGraphics->standSheet.image;

        int textFirst = 0, bannerFirst = 0, jingleFrame = 0, thumpFrame = 0;
        float bannerRest = 0.0f;
        for (int f = 1; f <= 660; ++f) {
            ASSERT_TRUE(frame()) << f;
            ASSERT_EQ(s->band, 1) << f;
            ASSERT_EQ(s->stageCleared, 1) << f;
            if (f == 1) {
                EXPECT_FALSE(PlatSoundPlaying(s->musicHandle)) << "music stops at once";
            }
            auto text = drawsOf(endSequence->clearTextImage);
            auto banner = drawsOf(endSequence->goToNextImage);
            if (!textFirst && !text.empty()) {
                textFirst = f;
                // Zoom 0 draws nothing; the second step of the frame draws it at 0.005.
                ASSERT_EQ(text.size(), 1u);
                EXPECT_NEAR(text[0].w, 440 * 0.005, 1e-3);
            }
            if (f > textFirst && textFirst) {
                EXPECT_EQ(text.size(), 2u) << f;
            }
            if (!bannerFirst && !banner.empty()) {
                bannerFirst = f;
                ASSERT_EQ(banner.size(), 2u);
                EXPECT_EQ(banner[0].x, -835.0f);
                EXPECT_EQ(banner[1].x, -828.0f);
            }
            if (!banner.empty()) bannerRest = banner.back().x;
            if (!jingleFrame && playsOf("sound/ClearSound.mp3")) jingleFrame = f;
            if (!thumpFrame && playsOf("sound/hit02.mp3")) thumpFrame = f;
            if (f == 300) {
                // Both draws of a frame are 0.005 apart; growth stops at 1.795 (step 720).
                EXPECT_NEAR(text[1].w / 440.0 - text[0].w / 440.0, 0.005, 1e-6);
            }
            if (f == 600) {
                EXPECT_NEAR(text[0].w / 440.0, 1.795, 1e-6);
            }
        }
        EXPECT_EQ(textFirst, 181);
        EXPECT_EQ(jingleFrame, 181);
        EXPECT_EQ(bannerFirst, 481);
        EXPECT_EQ(thumpFrame, 541);
        EXPECT_EQ(bannerRest, -2.0f);
        EXPECT_EQ(playsOf("sound/ClearSound.mp3"), 1) << "the jingle plays once";
        EXPECT_EQ(playsOf("sound/hit02.mp3"), 1);

        ASSERT_TRUE(frame());
        EXPECT_EQ(s->band, 2);
        EXPECT_EQ(s->stageCleared, 0);
        EXPECT_EQ(s->stageSetupPending, 1);
        EXPECT_EQ(s->playerActors[0].x, 160.0f);
        EXPECT_EQ(s->playerActors[0].y, 448.0f);
        EXPECT_EQ(s->playerActors[0].sheet, &s->runSheet);
        EXPECT_EQ(s->playerState.prevY, 448.0f);
        EXPECT_EQ(s->playerState.hearts, c.heartsAfter);
        EXPECT_EQ(s->items[7].sheet, nullptr);
        EXPECT_EQ(endSequence->sequenceStep, 0);
        EXPECT_EQ(endSequence->nextX, -835);
        EXPECT_EQ(endSequence->hitPlayed, 0);
        EXPECT_GE(endSequence->playerSheets.standSheet.image, 0)
            << "the sequence keeps its own copy of the poses";
        EXPECT_EQ(playerGraphics->standSheet.image, posesBefore);

        // The new band's music starts in its first frame.
        headlessClearSounds();
        frame();
        EXPECT_EQ(playsOf("sound/Stage_2.wav"), 1);
        // Back home: as at any band start, the camera's left limit lets it step 3 px past 0.
        EXPECT_LE(cameraX, 0.0f);
        EXPECT_GE(cameraX, -3.0f);
    }
}

TEST_F(EndSequenceTest, ClearsLeadFromTheTutorialToTheEnding) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    start(0);
    playerGraphics->skipTutorial = 1;
    for (int band = 0; band < 5; ++band) {
        frame();
        s->stageCleared = 1;
        int frames = 0;
        while (s->band == band && frames < 1000) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, 661) << "band " << band;
        EXPECT_EQ(s->band, band + 1);
    }
    // The tutorial choice in PlayerGraphics belongs to the next game start, not to the clear.
    EXPECT_EQ(playerGraphics->skipTutorial, 1);
    // The ending band goes on until the player leaves.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(s->band, 5);
    EXPECT_EQ(endSequence->sequenceStep, 0);
    // Even a stray clear there never leaves the six bands.
    s->stageCleared = 1;
    for (int i = 0; i < 661; ++i) frame();
    EXPECT_EQ(s->band, 5);
}

TEST_F(EndSequenceTest, GameOverTakes421FramesAndRecordsTheBand) {
    start(3);
    for (int i = 0; i < 10; ++i) frame();
    endSequence->savedBand = 0;
    s->playerState.dead = 1;
    s->playerState.deathTimeMs = PlatNowMs();
    headlessClearSounds();
    int pictureFirst = 0, maxOpacity = -1, soundFrame = 0;
    for (int f = 1; f <= 420; ++f) {
        ASSERT_TRUE(frame()) << f;
        ASSERT_EQ(endSequence->savedBand, 3) << f;
        auto pic = drawsOf(endSequence->gameOverImage);
        if (!pictureFirst && !pic.empty()) {
            pictureFirst = f;
            ASSERT_EQ(pic.size(), 2u);
            EXPECT_EQ(pic[0].blendMode, 1);
            EXPECT_EQ(pic[0].blendParam, 0);
            EXPECT_NEAR(pic[0].w, 520 * 1.5, 1e-3);
        }
        for (const HeadlessDraw& d : pic) maxOpacity = std::max(maxOpacity, d.blendParam);
        if (f == 300) {
            EXPECT_EQ(pic[0].blendParam, 239);
        }
        if (!soundFrame && playsOf("sound/GameOver.wav")) soundFrame = f;
    }
    EXPECT_EQ(pictureFirst, 61);
    EXPECT_EQ(soundFrame, 61);
    EXPECT_EQ(maxOpacity, 239);
    EXPECT_EQ(playsOf("sound/GameOver.wav"), 1);
    EXPECT_EQ(currentScene, &GameScene);

    // Frame 421 hands over at the step that finishes the sequence, with no step after it.
    EXPECT_FALSE(frame());
    EXPECT_EQ(currentScene, &GameOverScene);
    EXPECT_EQ(endSequence->sequenceStep, kGameOverFinishingStep);

    // Continue: a fresh game scene in the band of the death, with every scene value new.
    setUpGameScene(*s);
    EXPECT_EQ(s->band, 3);
    EXPECT_EQ(s->playerState.dead, 0);
    EXPECT_EQ(s->playerState.hearts, 6);
    EXPECT_EQ(endSequence->sequenceStep, 0);
}

TEST_F(EndSequenceTest, DeathPoseFollowsRealTimeWhateverTheFrameRate) {
    const struct {
        int extraMsPerFrame;  // a slow display: each frame takes longer than 1/60 s
    } cases[] = {{0}, {30}, {200}};
    for (const auto& c : cases) {
        SetUp();
        start(1);
        frame();
        s->playerState.dead = 1;
        s->playerState.deathTimeMs = PlatNowMs();
        bool sawDeath = false, sawDead = false;
        for (int f = 1; f <= 200; ++f) {
            int32_t elapsed = PlatNowMs() - s->playerState.deathTimeMs;
            frame();
            SpriteSheet* want = elapsed > 1000 ? &s->deadSheet : &s->deathSheet;
            ASSERT_EQ(s->playerActors[0].sheet, want) << c.extraMsPerFrame << " ms, frame " << f;
            (elapsed > 1000 ? sawDead : sawDeath) = true;
            PlatWaitMs(c.extraMsPerFrame);
        }
        EXPECT_TRUE(sawDeath && sawDead) << c.extraMsPerFrame;
    }
}

TEST_F(EndSequenceTest, DeathWinsOverAClearThatCameAfterIt) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    start(2);
    frame();
    s->playerState.dead = 1;
    s->playerState.deathTimeMs = PlatNowMs();
    s->stageCleared = 1;
    int frames = 0;
    while (frame() && frames < 1000) ++frames;
    EXPECT_EQ(frames + 1, 421);
    EXPECT_EQ(currentScene, &GameOverScene);
    EXPECT_EQ(endSequence->savedBand, 2);
}

TEST_F(EndSequenceTest, IdleStepsChangeNothing) {
    start(1);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(endSequence->sequenceStep, 0);
    EXPECT_EQ(stepEndSequence(*s), kSequenceRunning);
    EXPECT_EQ(endSequence->sequenceStep, 0);
    EXPECT_TRUE(drawsOf(endSequence->clearTextImage).empty());
}

}  // namespace
