// test_platform_sdl.cpp -- the SDL backend's promises: pixels of boxes, blending, brightness,
// rotation and flip, image handles, sound buffers and volume, input latching and merging.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "offscreen_sdl.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "platform/sdl_sound.h"
#include "sdl_tool_hooks.h"
#include "test_folder.h"
#include "tone_wav.h"

namespace {

const int W = 800, H = 600;

std::string tempPath(const char* name) { return testPath(name); }

// Pixels of a small test image, ARGB.
void writeImage(const char* name, int w, int h, uint32_t (*colourAt)(int x, int y)) {
    std::vector<uint32_t> px(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = colourAt(x, y);
    ASSERT_TRUE(PlatSdlWritePng(tempPath(name).c_str(), w, h, px.data()));
}

// 16-bit mono WAV of a tone, seconds long.
void writeWav(const char* name, double seconds) {
    ASSERT_TRUE(writeToneWav(tempPath(name).c_str(), seconds, 8000));
}

class SdlPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        writeImage("white.png", 8, 8, [](int, int) { return 0xffffffffu; });
        writeImage("red.png", 8, 8, [](int, int) { return 0xffff0000u; });
        // Top half red, bottom half blue; left column green: shows turns and mirrors.
        writeImage("marks.png", 8, 8, [](int x, int y) {
            if (x == 0) return 0xff00ff00u;
            return y < 4 ? 0xffff0000u : 0xff0000ffu;
        });
        writeImage("holes.png", 8, 8, [](int x, int) { return x < 4 ? 0x00000000u : 0xffffffffu; });
        writeWav("tone.wav", 0.05);
        writeWav("long.wav", 3.0);
    }

    void SetUp() override {
        ASSERT_TRUE(startOffscreenSdl());
        pixels.assign(W * H, 0);
        PlatClearScreen();
    }

    void TearDown() override {
        PlatSetBlend(0, 0);
        PlatSetBrightness(255, 255, 255);
        PlatEnd();
    }

    uint32_t at(int x, int y) {
        PlatSdlReadPixels(pixels.data());
        return pixels[y * W + x] & 0xffffff;
    }

    int32_t image(const char* name) { return PlatLoadImage(tempPath(name).c_str()); }

    std::vector<uint32_t> pixels;
};

TEST_F(SdlPlatformTest, BoxCoversUpToButNotIncludingSecondCorner) {
    PlatDrawBox(10, 10, 20, 15, PlatColor(255, 0, 0), 1);
    EXPECT_EQ(at(10, 10), 0xff0000u);
    EXPECT_EQ(at(19, 14), 0xff0000u);
    EXPECT_EQ(at(20, 10), 0u);
    EXPECT_EQ(at(10, 15), 0u);
    EXPECT_EQ(at(9, 10), 0u);

    PlatDrawBox(100, 100, 110, 105, PlatColor(0, 255, 0), 0);
    EXPECT_EQ(at(100, 100), 0x00ff00u);
    EXPECT_EQ(at(109, 104), 0x00ff00u);
    EXPECT_EQ(at(104, 102), 0u);  // outline only
    EXPECT_EQ(at(110, 100), 0u);
}

TEST_F(SdlPlatformTest, TransparentFlagHonoursAlpha) {
    PlatDrawBox(0, 0, 40, 40, PlatColor(0, 0, 255), 1);
    int32_t img = image("holes.png");
    PlatDrawImage(0, 0, img, 1);
    EXPECT_EQ(at(1, 1), 0x0000ffu);  // see-through half keeps the box
    EXPECT_EQ(at(5, 1), 0xffffffu);
    PlatDrawImage(20, 0, img, 0);
    EXPECT_NE(at(21, 1), 0x0000ffu);  // drawn opaque
}

TEST_F(SdlPlatformTest, BlendAndBrightnessStayInForceUntilChanged) {
    int32_t white = image("white.png");
    PlatSetBlend(1, 128);
    PlatDrawImage(0, 0, white, 1);
    PlatDrawImage(20, 0, white, 1);
    uint32_t a = at(1, 1), b = at(21, 1);
    EXPECT_NEAR((int)(a & 255), 128, 2);
    EXPECT_EQ(a, b);
    PlatSetBlend(1, 1000);  // larger values act as 255
    PlatDrawImage(40, 0, white, 1);
    EXPECT_EQ(at(41, 1), 0xffffffu);
    PlatSetBlend(0, 0);

    PlatSetBrightness(128, 255, 0);
    PlatDrawImage(0, 20, white, 1);
    PlatDrawBox(20, 20, 30, 30, PlatColor(255, 255, 255), 1);
    uint32_t c = at(1, 21), d = at(21, 21);
    EXPECT_NEAR((int)((c >> 16) & 255), 128, 1);
    EXPECT_EQ((c >> 8) & 255, 255u);
    EXPECT_EQ(c & 255, 0u);
    EXPECT_EQ(d, c);
    PlatSetBrightness(255, 255, 255);
    PlatDrawImage(40, 20, white, 1);
    EXPECT_EQ(at(41, 21), 0xffffffu);
}

TEST_F(SdlPlatformTest, RotationIsClockwiseAboutCentreAndFlipMirrors) {
    int32_t img = image("marks.png");
    // Unrotated at 4x: top red, bottom blue, left column green.
    PlatDrawImageRotated(100, 100, 4.0, 0.0, img, 1, 0);
    EXPECT_EQ(at(100, 90), 0xff0000u);
    EXPECT_EQ(at(100, 110), 0x0000ffu);
    EXPECT_EQ(at(85, 100), 0x00ff00u);
    // A quarter turn clockwise puts the top on the right and the left column on top.
    PlatDrawImageRotated(300, 100, 4.0, M_PI / 2, img, 1, 0);
    EXPECT_EQ(at(310, 100), 0xff0000u);
    EXPECT_EQ(at(290, 100), 0x0000ffu);
    EXPECT_EQ(at(300, 85), 0x00ff00u);
    // Mirrored: the green column is on the right.
    PlatDrawImageRotated(500, 100, 4.0, 0.0, img, 1, 1);
    EXPECT_EQ(at(514, 100), 0x00ff00u);
    EXPECT_NE(at(485, 100), 0x00ff00u);
}

TEST_F(SdlPlatformTest, RegionAndStretchDrawWhereAsked) {
    int32_t img = image("marks.png");
    PlatDrawImageRegion(50, 50, 0, 4, 8, 4, img, 1, 0);  // the blue half only
    EXPECT_EQ(at(54, 51), 0x0000ffu);
    EXPECT_EQ(at(54, 54), 0u);
    PlatDrawImageStretched(200, 200, 280, 240, img, 1);
    EXPECT_EQ(at(240, 205), 0xff0000u);
    EXPECT_EQ(at(240, 235), 0x0000ffu);
    EXPECT_EQ(at(280, 220), 0u);
    int w = 0, h = 0;
    PlatImageSize(img, &w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
}

TEST_F(SdlPlatformTest, BadAndReleasedHandlesDoNothing) {
    EXPECT_EQ(PlatLoadImage("graphics/no-such-file.png"), -1);
    PlatDrawImage(0, 0, -1, 1);
    int32_t img = image("white.png");
    PlatReleaseAllImages();
    PlatDrawImage(0, 0, img, 1);
    EXPECT_EQ(at(1, 1), 0u);
    int w = 7, h = 7;
    PlatImageSize(img, &w, &h);
    EXPECT_EQ(w, 0);
    int32_t again = image("white.png");
    EXPECT_NE(again, img);
    PlatDrawImage(0, 0, again, 1);
    EXPECT_EQ(at(1, 1), 0xffffffu);
}

TEST_F(SdlPlatformTest, BackslashPathsOpen) {
    // The fixtures' own paths, every separator written as a backslash.
    auto backslashed = [](std::string p) {
        for (char& c : p)
            if (c == '/') c = '\\';
        return p;
    };
    std::string back = backslashed(tempPath("white.png"));
    EXPECT_GE(PlatLoadImage(back.c_str()), 0) << back;
    std::string snd = backslashed(tempPath("tone.wav"));
    EXPECT_GE(PlatLoadSound(snd.c_str(), 1), 0) << snd;
}

TEST_F(SdlPlatformTest, SoundsShareDecodedDataAndHonourBuffers) {
    std::string tone = tempPath("long.wav");
    int32_t a = PlatLoadSound(tone.c_str(), 2);
    int32_t b = PlatLoadSound(tone.c_str(), 1);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(sdlSoundData(a), sdlSoundData(b));
    EXPECT_EQ(PlatLoadSound("sound/no-such.wav", 1), -1);

    PlatPlaySound(a, PLAY_ONCE);
    PlatPlaySound(a, PLAY_ONCE);
    PlatPlaySound(a, PLAY_ONCE);
    EXPECT_EQ(sdlSoundVoices(a), 2);
    PlatPlaySound(b, PLAY_ONCE);
    PlatPlaySound(b, PLAY_ONCE);
    EXPECT_EQ(sdlSoundVoices(b), 1);  // one buffer restarts

    int32_t d = PlatDuplicateSound(b, 3);
    EXPECT_EQ(sdlSoundData(d), sdlSoundData(b));
    PlatPlaySound(d, PLAY_ONCE);
    EXPECT_EQ(sdlSoundVoices(b), 1);
    EXPECT_EQ(sdlSoundVoices(d), 1);

    PlatStopSound(a);
    EXPECT_EQ(PlatSoundPlaying(a), 0);
    EXPECT_EQ(PlatSoundPlaying(b), 1);
    PlatReleaseAllSounds();
    EXPECT_EQ(PlatSoundPlaying(b), 0);
    PlatPlaySound(b, PLAY_ONCE);  // released: nothing
    EXPECT_EQ(sdlSoundVoices(b), 0);
}

TEST_F(SdlPlatformTest, VolumeAppliesToCurrentAndLaterPlays) {
    int32_t s = PlatLoadSound(tempPath("long.wav").c_str(), 3);
    PlatPlaySound(s, PLAY_ONCE);
    EXPECT_EQ(sdlSoundMixerVolume(s), 128);
    PlatSetVolume(128, s);
    EXPECT_EQ(sdlSoundMixerVolume(s), 64);
    PlatPlaySound(s, PLAY_ONCE);
    EXPECT_EQ(sdlSoundMixerVolume(s), 64);
    PlatSetVolume(0, s);
    EXPECT_EQ(sdlSoundMixerVolume(s), 0);
}

// On the virtual clock a play lasts its length in frames, whatever the wall clock does: the frames
// outrun the mixer, and the game's rules ask whether a sound still plays.
TEST_F(SdlPlatformTest, OncePlaysEndAfterTheirLengthInFramesAndLoopsGoOn) {
    int32_t once = PlatLoadSound(tempPath("tone.wav").c_str(), 1);  // 0.05 s: 3 frames
    int32_t loop = PlatLoadSound(tempPath("tone.wav").c_str(), 1);
    PlatPlaySound(once, PLAY_ONCE);
    PlatPlaySound(loop, PLAY_LOOP);
    EXPECT_EQ(PlatSoundPlaying(once), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(PlatSoundPlaying(once), 1) << "no frame has ended";
    PlatFlip();
    PlatFlip();
    EXPECT_EQ(PlatSoundPlaying(once), 1);
    PlatFlip();
    EXPECT_EQ(PlatSoundPlaying(once), 0);
    EXPECT_EQ(PlatSoundPlaying(loop), 1);
    PlatStopSound(loop);
    EXPECT_EQ(PlatSoundPlaying(loop), 0);
    // A fourth play of one file ends the oldest of three sounding at once.
    int32_t many = PlatLoadSound(tempPath("long.wav").c_str(), 4);
    int32_t other = PlatDuplicateSound(many, 1);
    PlatPlaySound(other, PLAY_ONCE);
    for (int i = 0; i < 3; ++i) PlatPlaySound(many, PLAY_ONCE);
    EXPECT_EQ(sdlSoundVoices(other), 0);
    EXPECT_EQ(sdlSoundVoices(many), 3);
    EXPECT_EQ(Mix_Playing(-1), 3) << "the oldest play is cut in the mixer too";
}

// The mixer hands a channel on once the play on it has ended: a buffer restarted later must cut
// its own play, not the one that took its old channel.
TEST_F(SdlPlatformTest, RestartingABufferCutsOnlyItsOwnPlay) {
    int32_t s = PlatLoadSound(tempPath("long.wav").c_str(), 2);
    PlatPlaySound(s, PLAY_ONCE);  // buffer 0
    Mix_HaltChannel(-1);             // as if its play had ended
    PlatPlaySound(s, PLAY_ONCE);  // buffer 1, on the channel buffer 0 had
    PlatPlaySound(s, PLAY_ONCE);  // buffer 0 again
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(sdlSoundVoices(s), 2);
}

TEST_F(SdlPlatformTest, OnlySoundsTheGameNamesAreLoaded) {
    // The game's folder holds every sound; naming one must not decode the others.
    int32_t jump = PlatLoadSound("sound\\Jump.mp3", 1);
    ASSERT_GE(jump, 0);
    EXPECT_NE(sdlSoundData(jump), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sdlSoundCache().effects, 1);
    PlatLoadSound("sound\\Jump.mp3", 2);
    EXPECT_EQ(sdlSoundCache().effects, 1);
}

TEST_F(SdlPlatformTest, EffectsNamedBeforeAPictureAreDecodedWhenItShows) {
    // A scene names its effects while it sets up; a frame after its first picture must find
    // them decoded, not decode one itself.
    for (int i = 0; i < 6; ++i) {
        std::string name = "named-" + std::to_string(i) + ".wav";
        writeWav(name.c_str(), 2.0);
        ASSERT_GE(PlatLoadSound(tempPath(name.c_str()).c_str(), 1), 0);
    }
    PlatFlip();
    EXPECT_EQ(sdlSoundCache().undecoded, 0);
}

TEST_F(SdlPlatformTest, SoundFilesBeyondWhatTheCacheHoldsFailLoudly) {
    // The 128 files the cache holds load; the next one fails, and says so once.
    int loaded = 0;
    for (int i = 0; i < 130; ++i) {
        std::string name = "many-" + std::to_string(i) + ".wav";
        writeWav(name.c_str(), 0.01);
        if (PlatLoadSound(tempPath(name.c_str()).c_str(), 1) >= 0) ++loaded;
    }
    EXPECT_EQ(loaded, 128);
    EXPECT_GE(PlatLoadSound(tempPath("many-5.wav").c_str(), 1), 0) << "cached files still load";
}

TEST_F(SdlPlatformTest, MusicIsOpenedBeforeTheGameNamesIt) {
    // The game names its music inside frames: by then the piece must already be open.
    for (int i = 0; i < 200 && sdlSoundCache().streamsOpen < 9; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sdlSoundCache().streamsOpen, 9) << "every piece of the game's music";
    EXPECT_EQ(sdlSoundCache().effects, 0) << "effects wait until they are named";
    int32_t boss = PlatLoadSound("sound\\Boss.wav", 3);
    ASSERT_GE(boss, 0);
    EXPECT_TRUE(sdlSoundStreamed(boss));
    EXPECT_EQ(sdlSoundCache().streamsOpen, 9) << "naming a piece opens nothing new";
}

TEST_F(SdlPlatformTest, MusicStreamsOnePieceAtATimeAndEffectsStayDecoded) {
    int32_t stage = PlatLoadSound("sound\\Stage_2.wav", 3);
    int32_t boss = PlatLoadSound("sound\\Boss.wav", 3);
    int32_t jump = PlatLoadSound("sound\\Jump.mp3", 3);
    ASSERT_GE(stage, 0);
    ASSERT_GE(boss, 0);
    EXPECT_TRUE(sdlSoundStreamed(stage));
    EXPECT_TRUE(sdlSoundStreamed(boss));
    EXPECT_FALSE(sdlSoundStreamed(jump));
    PlatPlaySound(stage, PLAY_LOOP);
    PlatSetVolume(128, stage);
    EXPECT_EQ(PlatSoundPlaying(stage), 1);
    EXPECT_EQ(sdlSoundMixerVolume(stage), 64);
    // An effect plays beside the music.
    PlatPlaySound(jump, PLAY_ONCE);
    EXPECT_EQ(PlatSoundPlaying(stage), 1);
    EXPECT_EQ(PlatSoundPlaying(jump), 1);
    // The boss piece takes over, as the game stops one piece before it starts the next.
    PlatStopSound(stage);
    EXPECT_EQ(PlatSoundPlaying(stage), 0);
    PlatPlaySound(boss, PLAY_LOOP);
    EXPECT_EQ(PlatSoundPlaying(boss), 1);
    EXPECT_EQ(sdlSoundMixerVolume(boss), 128);
    PlatReleaseAllSounds();
    EXPECT_EQ(PlatSoundPlaying(boss), 0);
}

// Where there is no sound device (as on this test machine), the real drivers are tried first.
TEST(SdlSoundDevice, MissingDeviceFallsBackToSilenceWithoutLibraryMessages) {
    writeWav("tone.wav", 0.05);
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    std::string keep = asked ? asked : "";
    unsetenv("SDL_AUDIODRIVER");
    std::fflush(stderr);
    int savedStderr = dup(2);
    FILE* captured = std::tmpfile();
    ASSERT_TRUE(captured);
    dup2(fileno(captured), 2);

    PlatSdlOptions o;
    o.offscreen = true;
    o.pace = false;
    o.virtualClock = true;
    PlatSdlConfigure(o);
    PlatUseBackend(PlatSdlBackend());
    int started = PlatInit();
    int32_t tone = PlatLoadSound(tempPath("tone.wav").c_str(), 1);
    PlatPlaySound(tone, PLAY_ONCE);
    PlatEnd();

    std::fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    if (!keep.empty()) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    std::string text;
    std::rewind(captured);
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, captured)) text.append(buf, n);
    std::fclose(captured);
    // The platform names the asset folder when it is not beside the program; that line is ours.
    const std::string ours = "sevenarms: assets from ";
    if (text.compare(0, ours.size(), ours) == 0) text.erase(0, text.find('\n') + 1);
    EXPECT_EQ(started, 0);
    EXPECT_GE(tone, 0);
    EXPECT_EQ(text, "");
}

// A window on SDL's dummy video driver, so events and controllers are real.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(startDummyWindowSdl()) << "run with SDL_VIDEODRIVER=dummy";
        PlatPumpMessages();
    }
    void TearDown() override {
        PlatSdlDetachVirtualPad();
        PlatEnd();
    }
};

TEST_F(SdlInputTest, TapBetweenFramesCountsForOneFrameAndRepeatsAreIgnored) {
    PlatSdlPushKey("X", true, false, false);
    PlatSdlPushKey("X", false, false, false);
    ASSERT_EQ(PlatPumpMessages(), 0);
    EXPECT_EQ(PlatReadInput() & PAD_X, PAD_X);
    PlatPumpMessages();
    EXPECT_EQ(PlatReadInput() & PAD_X, 0);

    PlatSdlPushKey("Z", true, true, false);  // auto-repeat of a key we never saw go down
    PlatPumpMessages();
    EXPECT_EQ(PlatReadInput() & PAD_Z, 0);

    PlatSdlPushKey("Escape", true, false, false);
    PlatSdlPushKey("Escape", false, false, false);
    PlatPumpMessages();
    EXPECT_EQ(PlatKeyDown(KEY_ESCAPE), 1);
    EXPECT_EQ(PlatReadInput() & PAD_ESC, PAD_ESC);
}

TEST_F(SdlInputTest, ClosingTheWindowEndsThePumpAtOnce) {
    EXPECT_EQ(PlatPumpMessages(), 0);
    PlatSdlPushWindowClose();
    EXPECT_NE(PlatPumpMessages(), 0);
    EXPECT_NE(PlatPumpMessages(), 0);  // and stays closed
}

TEST_F(SdlInputTest, AltEnterTogglesFullscreenWithoutReachingTheGame) {
    PlatSdlPushKey("Return", true, false, true);
    PlatPumpMessages();
    EXPECT_EQ(PlatKeyDown(KEY_ENTER), 0);
    PlatSdlPushKey("Return", false, false, false);
    PlatSdlPushKey("Return", true, false, false);
    PlatPumpMessages();
    EXPECT_EQ(PlatKeyDown(KEY_ENTER), 1);
}

TEST_F(SdlInputTest, ControllerMergesWithKeyboardAndMayBeUnplugged) {
    EXPECT_EQ(PlatPadCount(), 0);
    ASSERT_TRUE(PlatSdlAttachVirtualPad());
    PlatPumpMessages();
    EXPECT_EQ(PlatPadCount(), 1);
    PlatSdlSetVirtualPadButton(0, true);  // A: the throw button, like X
    PlatSdlPushKey("Left", true, false, false);
    PlatPumpMessages();
    int32_t bits = PlatReadInput();
    EXPECT_EQ(bits & PAD_X, PAD_X);
    EXPECT_EQ(bits & PAD_LEFT, PAD_LEFT);
    PlatSdlDetachVirtualPad();
    PlatPumpMessages();
    EXPECT_EQ(PlatPadCount(), 0);
    EXPECT_EQ(PlatReadInput() & PAD_X, 0);
}

}  // namespace
