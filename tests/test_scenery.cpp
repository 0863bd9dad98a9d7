// test_scenery.cpp -- camera dead zone and limits, background offsets, lightning, band 4's sky,
// music.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/globals.h"
#include "app/singletons.h"
#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "recording.h"
#include "world/camera.h"
#include "world/scenery.h"

namespace {

// Runs the scenery code on the headless platform, which records draws and sounds so that a test
// can step frames and read back what happened. SetUp defines the pictures and sounds, resets the
// scenery and puts the camera at 0. The camera tests then call followCamera frame by frame, and
// the background tests call drawBackground, clearing the recorded draws first so that a count
// belongs to one call.
class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        definePictures({PIC_STAGE_1, PIC_STAGE_2, PIC_STAGE_3, PIC_STAGE_3_2, PIC_STAGE_4,
                        PIC_STAGE_4_2, PIC_STAGE_4_3, PIC_STAGE_4_4, PIC_STAGE_4_5,
                        PIC_THROUGH_BLOCK});
        for (const char* f :
             {"sound/Thunder.wav", "sound/Stage_1.mp3", "sound/Stage_2.wav", "sound/Boss.wav"})
            headlessDefineSound(f);
        resetScenery();
        loadSceneryImages();
        // The fill has to come before the thunder handle is stored, or it would overwrite it.
        // Bytes of 0xff read as -1 in a signed integer.
        std::memset(&bank, 0xff, sizeof bank);
        bank.sounds[SND_THUNDER] = PlatLoadSound("sound\\Thunder.wav", 3);
        cameraX = cameraY = 0.0f;
    }

    SoundBank bank;
};

TEST_F(SceneryTest, CameraFirstFrameAndDeadZone) {
    Actor player;
    placeActor(player, nullptr, 160, 448);
    int32_t bg = 0, sign = 0;
    // The camera starts at 0, so a player at 160 is left of the dead zone and pulls it one step of
    // 3 to -3. The background moves a third as far the other way (1), the sign the full distance
    // (3).
    followCamera(player, 0, bg, sign);
    EXPECT_EQ(cameraX, -3.0f);
    EXPECT_EQ(bg, 1);
    EXPECT_EQ(sign, 3);
    // With the camera at -3, x from 160 to 412 is 163 to 415 on screen, all inside the dead zone.
    // At 413 the player reaches 416 and the camera steps 3 to the right.
    for (float x = 160.0f; x < 413.0f; x += 1.0f) {
        player.x = x;
        followCamera(player, 0, bg, sign);
        ASSERT_EQ(cameraX, -3.0f) << x;
    }
    player.x = 413.0f;
    followCamera(player, 0, bg, sign);
    EXPECT_EQ(cameraX, 0.0f);
    EXPECT_EQ(sign, -(int)cameraX);
}

TEST_F(SceneryTest, CameraStopsOneStepPastTheRightLimit) {
    Actor player;
    placeActor(player, nullptr, 4900, 448);
    int32_t bg = 0, sign = 0;
    float last = 0.0f;
    // At 3 per frame the limit takes about 1387 frames, so 2000 leave plenty at rest. The player
    // would still be at 4900 - 4161 = 739 on screen, right of the dead zone, so it is the limit
    // that holds the camera.
    for (int i = 0; i < 2000; ++i) {
        last = cameraX;
        followCamera(player, 0, bg, sign);
    }
    EXPECT_EQ(cameraX, 4161.0f);
    EXPECT_EQ(last, 4161.0f);
    EXPECT_EQ(sign, -4161);
    EXPECT_EQ(bg, -1387);  // a third of the camera's travel
}

// Collects the x of image draws in drawing order, skipping other operations. It stops at max so
// that xs is not overrun, so a result equal to max does not rule out further draws.
int imageDrawsAt(float* xs, int max) {
    int n = 0, k = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    for (int i = 0; i < n && k < max; ++i)
        if (d[i].op == HDRAW_IMAGE) xs[k++] = d[i].x;
    return k;
}

// The first copy lies at offset % 800, whose sign follows the offset, and the others 800 to either
// side: -1000 gives -200, then -1000 and 600.
TEST_F(SceneryTest, BackgroundRepeatsAroundTheSignedRemainder) {
    const struct {
        int offset;
        float a, b, c;
    } cases[] = {{-1000, -200.0f, -1000.0f, 600.0f},
                 {850, 50.0f, -750.0f, 850.0f},
                 {0, 0.0f, -800.0f, 800.0f}};
    for (const auto& c : cases) {
        headlessClearDraws();
        drawBackground(1, c.offset, bank);
        float xs[3];
        ASSERT_EQ(imageDrawsAt(xs, 3), 3);
        EXPECT_EQ(xs[0], c.a);
        EXPECT_EQ(xs[1], c.b);
        EXPECT_EQ(xs[2], c.c);
    }
}

TEST_F(SceneryTest, LightningTimeline) {
    int thunderFrame = -1;
    int flashStart = -1, flashEnd = -1, nextFlash = -1, brightnessAfter = 0;
    for (int f = 0; f < 1200; ++f) {
        headlessClearDraws();
        headlessClearSounds();
        drawBackground(3, 0, bank);
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        // A plain frame makes 3 draws. During lightning there are 6: the flash's three come first,
        // then the darkened background, which is why d[0] is checked for alpha and d[3] for
        // brightness.
        bool lightning = n == 6;
        if (lightning && flashStart < 0) {
            flashStart = f;
            EXPECT_EQ(d[0].blendParam, 255);
            EXPECT_EQ(d[3].brightR, 101);
        }
        if (!lightning && flashStart >= 0 && flashEnd < 0) flashEnd = f;
        if (lightning && flashEnd >= 0 && nextFlash < 0) nextFlash = f;
        if (f == 700) brightnessAfter = scenery->flashBrightness;
        int sn = 0;
        headlessSounds(&sn);
        if (sn > 0 && thunderFrame < 0) thunderFrame = f;
        if (f == 400) {
            EXPECT_EQ(d[0].brightR, 255);
        }
    }
    EXPECT_EQ(flashStart, 500);
    EXPECT_EQ(thunderFrame, 524);
    EXPECT_EQ(flashEnd, 628);
    EXPECT_EQ(brightnessAfter, 228);
    // The flash lasts 128 frames, 500 to 627, and the next begins at 628 + 499 = 1127, inside the
    // 1200 frames run.
    EXPECT_EQ(nextFlash, flashEnd + 499);
}

// The comfort setting softens the flash or leaves it out; its timing and the thunder stay.
TEST_F(SceneryTest, ReducedOrNoFlashesKeepTheLightningsTimeline) {
    const struct {
        int flashes;
        int draws, alpha, brightness;  // at the flash's first frame
    } cases[] = {
        {FLASHES_FULL, 6, 255, 101},
        {FLASHES_REDUCED, 6, 63, 217},
        {FLASHES_OFF, 3, -1, 255},
    };
    for (const auto& c : cases) {
        Settings s;
        settingsDefaults(s);
        s.value[SET_FLASHES] = c.flashes;
        PlatUseSettings(s);
        // Starts the timeline again, so that frame 500 is the first flash in each case.
        resetScenery();
        int thunderFrame = -1;
        for (int f = 0; f <= 530; ++f) {
            headlessClearDraws();
            headlessClearSounds();
            drawBackground(3, 0, bank);
            int n = 0;
            const HeadlessDraw* d = headlessDraws(&n);
            if (f == 500) {
                ASSERT_EQ(n, c.draws) << c.flashes;
                if (c.alpha >= 0) {
                    EXPECT_EQ(d[0].blendParam, c.alpha) << c.flashes;
                }
                EXPECT_EQ(d[n - 1].brightR, c.brightness) << c.flashes;
            }
            int sn = 0;
            headlessSounds(&sn);
            if (sn > 0 && thunderFrame < 0) thunderFrame = f;
        }
        EXPECT_EQ(thunderFrame, 524) << c.flashes;
    }
    Settings d;
    settingsDefaults(d);
    PlatUseSettings(d);
}

TEST_F(SceneryTest, Band4SkyChangesEvery100Frames) {
    int32_t expected[] = {4, 5, 6, 7, 8, 4};
    // f / 100 picks the expected entry, so the last hundred frames check that the sky goes back
    // from image 8 to image 4.
    for (int f = 0; f < 600; ++f) {
        headlessClearDraws();
        drawBackground(4, 0, bank);
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        ASSERT_EQ(n, 3);
        ASSERT_EQ(d[0].image, scenery->backgroundImages[expected[f / 100]]) << "frame " << f;
    }
}

std::string lastPlayed() { return lastPlayedFile(); }

TEST_F(SceneryTest, MusicPerBandAndBossMusicWhenABossComesNear) {
    uint8_t boss[100] = {};
    Actor enemies[100];
    for (Actor& a : enemies) resetActor(a);
    int32_t music = PlatLoadSound("sound\\Stage_1.mp3", 3);

    updateStageMusic(1, music, 1, boss, enemies);
    EXPECT_EQ(lastPlayed(), "sound/Stage_1.mp3");
    updateStageMusic(2, music, 1, boss, enemies);
    EXPECT_EQ(lastPlayed(), "sound/Stage_2.wav");
    EXPECT_EQ(headlessSoundVolume(music), 200);

    boss[7] = 1;
    // The boss must be less than 832 from the camera: exactly 832 stays silent, 831.5 starts the
    // music.
    enemies[7].x = cameraX + 832.0f;
    headlessClearSounds();
    updateStageMusic(2, music, 0, boss, enemies);
    EXPECT_EQ(lastPlayed(), "");
    enemies[7].x = cameraX + 831.5f;
    updateStageMusic(0, music, 0, boss, enemies);  // never in the tutorial
    EXPECT_EQ(lastPlayed(), "");
    updateStageMusic(2, music, 0, boss, enemies);
    EXPECT_EQ(lastPlayed(), "sound/Boss.wav");
    EXPECT_EQ(scenery->bossMusicOn, 1);
    headlessClearSounds();
    // The boss is still near, but bossMusicOn is already set, so the track is not started a second
    // time.
    updateStageMusic(2, music, 0, boss, enemies);
    EXPECT_EQ(lastPlayed(), "");
}

}  // namespace
