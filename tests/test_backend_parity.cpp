// test_backend_parity.cpp -- the headless and SDL backends answer the same Plat* calls the same
// way: one table of cases, run on each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "offscreen_sdl.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "platform/sdl_sound.h"
#include "sdl_tool_hooks.h"
#include "tone_wav.h"

#include "test_folder.h"

namespace {

// Runs one table of cases against two backends and expects the same answers from both.
// BackendUnderTest hides what differs: how a backend starts and stops, and how a drawn colour or a
// played volume is read back. The test writes its picture and sound files first, then starts the
// backend anew for each case, so handles and draw state do not carry over. This helper gives the
// path of such a file in the test folder.
std::string fixture(const char* name) {
    return testPath(name);
}

void writeFixtures() {
    // One buffer serves both pictures: b.png uses just the first 8 of its 128 pixels. The two
    // sizes differ so that a mixed-up handle shows.
    std::vector<uint32_t> px(16 * 8, 0xffffffffu);
    ASSERT_TRUE(PlatSdlWritePng(fixture("a.png").c_str(), 16, 8, px.data()));
    ASSERT_TRUE(PlatSdlWritePng(fixture("b.png").c_str(), 4, 2, px.data()));
    // A second of a quiet tone.
    ASSERT_TRUE(writeToneWav(fixture("tone.wav").c_str(), 1.0, 4000));
}

// How a backend is started and how its effects are read back.
struct BackendUnderTest {
    const char* name;
    bool (*start)();
    void (*stop)();
    // Colour (0xRRGGBB) a filled white box drawn now over black comes out as.
    uint32_t (*whiteBox)();
    // Mixer volume (0..128) of the sound's newest play, after playing it once.
    int (*heardVolume)(int32_t sound);
};

bool startHeadless() {
    headlessStart();
    return true;
}
// Empty but needed, since the test calls every entry's stop without checking for null.
void stopHeadless() {}

// Nothing is rasterised here, so the colour is worked out from the last recorded draw. Blend mode
// 1 with 128 at full brightness gives 255 * 128 / 255 = 128 per channel, or 0x80; any other mode
// counts as opaque.
uint32_t headlessWhiteBox() {
    PlatDrawBox(0, 0, 4, 4, PlatColor(255, 255, 255), 1);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    // A marker that matches none of the colours the cases expect, so a missing draw fails the
    // check.
    if (n == 0) return 0xdeadu;
    const HeadlessDraw& last = d[n - 1];
    int alpha = last.blendMode == 1 ? last.blendParam : 255;
    auto channel = [&](int bright) { return (uint32_t)(bright * alpha / 255); };
    return channel(last.brightR) << 16 | channel(last.brightG) << 8 | channel(last.brightB);
}

int headlessHeardVolume(int32_t sound) {
    PlatPlaySound(sound, PLAY_ONCE);
    int v = headlessSoundVolume(sound);
    // Brings 0..255 to the mixer's 0..128, so that both backends are compared on one scale; a
    // negative volume stays an error as -1.
    return v < 0 ? -1 : v * 128 / 255;
}

bool startSdl() { return startOffscreenSdl(); }
void stopSdl() {
    // Blend and brightness go back to neutral before the backend is shut down.
    PlatSetBlend(0, 0);
    PlatSetBrightness(255, 255, 255);
    PlatEnd();
}

uint32_t sdlWhiteBox() {
    // Clears first, so that a blended box is mixed with black and not with an earlier draw.
    PlatClearScreen();
    PlatDrawBox(0, 0, 4, 4, PlatColor(255, 255, 255), 1);
    std::vector<uint32_t> px(800 * 600);
    if (!PlatSdlReadPixels(px.data())) return 0xdeadu;
    // Reads the pixel at x 2, y 2, inside the 4 by 4 box, and masks off the top byte to leave
    // 0xRRGGBB.
    return px[2 * 800 + 2] & 0xffffffu;
}

int sdlHeardVolume(int32_t sound) {
    // Played first because the volume is read from the sound's newest play.
    PlatPlaySound(sound, PLAY_ONCE);
    return sdlSoundMixerVolume(sound);
}

const BackendUnderTest kBackends[] = {
    {"headless", startHeadless, stopHeadless, headlessWhiteBox, headlessHeardVolume},
    {"sdl", startSdl, stopSdl, sdlWhiteBox, sdlHeardVolume},
};

// Channels may differ by one where SDL rounds a blend.
void expectColour(uint32_t got, uint32_t want, const std::string& what) {
    for (int shift = 0; shift < 24; shift += 8) {
        int g = (int)((got >> shift) & 255), w = (int)((want >> shift) & 255);
        EXPECT_LE(std::abs(g - w), 1) << what << std::hex << ": got " << got << ", want " << want;
    }
}

struct ParityCase {
    const char* what;
    void (*run)(const BackendUnderTest& b, const std::string& label);
};

const ParityCase kCases[] = {
    {"brightness is clamped to 0..255 per channel",
     [](const BackendUnderTest& b, const std::string& label) {
         // 300 becomes 255, -5 becomes 0 and 128 stays, which gives 0xff0080.
         PlatSetBrightness(300, -5, 128);
         expectColour(b.whiteBox(), 0xff0080u, label);
         PlatSetBrightness(255, 255, 255);
         expectColour(b.whiteBox(), 0xffffffu, label);
     }},
    {"the blend parameter is clamped and any mode but 1 draws opaque",
     [](const BackendUnderTest& b, const std::string& label) {
         // 400 is held at 255, so the box is opaque; -3 is held at 0, so the black below shows.
         // Mode 7 must ignore its parameter of 20 altogether.
         PlatSetBlend(1, 400);
         expectColour(b.whiteBox(), 0xffffffu, label + " param 400");
         PlatSetBlend(1, 128);
         expectColour(b.whiteBox(), 0x808080u, label + " param 128");
         PlatSetBlend(1, -3);
         expectColour(b.whiteBox(), 0x000000u, label + " param -3");
         PlatSetBlend(7, 20);
         expectColour(b.whiteBox(), 0xffffffu, label + " mode 7");
         PlatSetBlend(0, 0);
     }},
    {"volume is clamped to 0..255",
     [](const BackendUnderTest& b, const std::string& label) {
         int32_t s = PlatLoadSound(fixture("tone.wav").c_str(), 2);
         // A failed ASSERT returns from this case's function only, so the backend is still stopped
         // afterwards.
         ASSERT_GE(s, 0) << label;
         PlatSetVolume(300, s);
         EXPECT_EQ(b.heardVolume(s), 128) << label;
         PlatSetVolume(-20, s);
         EXPECT_EQ(b.heardVolume(s), 0) << label;
         PlatSetVolume(200, s);
         // Integer division gives 200 * 128 / 255 = 100.
         EXPECT_EQ(b.heardVolume(s), 200 * 128 / 255) << label;
         PlatStopSound(s);
     }},
    {"image handles: missing files, sizes, releases and stale handles",
     [](const BackendUnderTest&, const std::string& label) {
         EXPECT_EQ(PlatLoadImage("graphics/no-such-picture.png"), -1) << label;
         int32_t a = PlatLoadImage(fixture("a.png").c_str());
         ASSERT_GE(a, 0) << label;
         int w = -1, h = -1;
         PlatImageSize(a, &w, &h);
         // Packs both sizes into one number: 16 by 8 gives 1608, and 4 by 2 gives 402.
         EXPECT_EQ(w * 100 + h, 1608) << label;
         // A bad handle must write zeros over the 16 and 8 left from the call before, not leave
         // them standing.
         PlatImageSize(-1, &w, &h);
         EXPECT_EQ(w * 100 + h, 0) << label;
         PlatReleaseAllImages();
         PlatImageSize(a, &w, &h);
         EXPECT_EQ(w * 100 + h, 0) << label << ": released handle";
         int32_t b = PlatLoadImage(fixture("b.png").c_str());
         ASSERT_GE(b, 0) << label;
         EXPECT_NE(a, b) << label << ": a new image never takes a released handle's value";
         PlatImageSize(a, &w, &h);
         EXPECT_EQ(w * 100 + h, 0) << label << ": stale handle after a new load";
         PlatImageSize(b, &w, &h);
         EXPECT_EQ(w * 100 + h, 402) << label;
     }},
    {"sound handles: missing files, duplicates, releases and stale handles",
     [](const BackendUnderTest&, const std::string& label) {
         EXPECT_EQ(PlatLoadSound("sound/no-such-sound.wav", 1), -1) << label;
         EXPECT_EQ(PlatDuplicateSound(-1, 1), -1) << label;
         std::string back = fixture("tone.wav");
         // Backslashes in the name must come back as forward slashes from PlatSoundFile.
         for (char& c : back)
             if (c == '/') c = '\\';
         int32_t s = PlatLoadSound(back.c_str(), 0);
         ASSERT_GE(s, 0) << label;
         ASSERT_NE(PlatSoundFile(s), nullptr) << label;
         EXPECT_EQ(std::string(PlatSoundFile(s)), fixture("tone.wav")) << label;
         // Buffer counts of 0 above and 99 here must still give usable handles.
         int32_t d = PlatDuplicateSound(s, 99);
         ASSERT_GE(d, 0) << label;
         EXPECT_NE(d, s) << label;
         EXPECT_EQ(std::string(PlatSoundFile(d)), fixture("tone.wav")) << label;
         // Looped, so that the sound cannot run out before it is asked about.
         PlatPlaySound(d, PLAY_LOOP);
         EXPECT_EQ(PlatSoundPlaying(d), 1) << label;
         PlatStopSound(d);
         EXPECT_EQ(PlatSoundPlaying(d), 0) << label;
         PlatReleaseAllSounds();
         EXPECT_EQ(PlatSoundFile(s), nullptr) << label << ": released handle";
         int32_t t = PlatLoadSound(fixture("tone.wav").c_str(), 1);
         EXPECT_NE(t, s) << label;
         EXPECT_EQ(PlatSoundFile(s), nullptr) << label << ": stale handle after a new load";
         PlatPlaySound(s, PLAY_LOOP);
         EXPECT_EQ(PlatSoundPlaying(s), 0) << label;
     }},
    {"draws of bad or released handles and empty boxes do nothing",
     [](const BackendUnderTest& b, const std::string& label) {
         int32_t a = PlatLoadImage(fixture("a.png").c_str());
         PlatReleaseAllImages();
         PlatDrawImage(0, 0, a, 1);
         PlatDrawImage(0, 0, -7, 1);
         // Both x values are 10, so the box has no width.
         PlatDrawBox(10, 10, 10, 20, PlatColor(255, 0, 0), 1);
         // The white box still reads back as the only thing drawn.
         expectColour(b.whiteBox(), 0xffffffu, label);
     }},
};

TEST(BackendParity, SameCallsGiveTheSameResultsOnBothBackends) {
    writeFixtures();
    for (const BackendUnderTest& b : kBackends) {
        for (const ParityCase& c : kCases) {
            // A backend that fails to start ends the whole test, as no later case could run on it.
            ASSERT_TRUE(b.start()) << b.name;
            c.run(b, std::string(b.name) + ": " + c.what);
            b.stop();
        }
    }
}

}  // namespace
