// test_no_allocation.cpp -- scenes allocate nothing on the heap once their frame loop runs, on the
// headless backend and on the SDL one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/globals.h"
#include "app/invariants.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "platform/headless.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "player/player_graphics.h"
#include "sdl_tool_hooks.h"
#include "test_folder.h"

namespace {

// Frame bodies run so far; set to 0 before a scene starts, as the hook switches counting on when
// it reaches 1.
int bodies = 0;
uint8_t endWith = 0;  // 1: the stage is cleared after the first body; 2: the hero dies then

// Runs as afterFrameBody. The ending is forced after counting has begun, so whatever the scene
// does about a clear or a death falls inside the count.
void countFromSecondBody() {
    // The first body may still be the scene's set-up finishing; count from the second on.
    if (++bodies == 1) countAllocationsOnThisThread(true);
    if (bodies == 1 && endWith && activeGameScene) {
        GameSceneState& s = *const_cast<GameSceneState*>(activeGameScene);
        (endWith == 1 ? s.stageCleared : s.playerState.dead) = 1;
    }
}

// Set-up lies outside the count: the hook starts counting after the first body, and it stops as
// soon as the scene returns. The hook is then removed so that it cannot start the count again for
// another scene.
long allocationsWhileRunning(SceneFunction scene, int frames, int32_t input) {
    headlessStart();
    headlessSetInput(input);
    headlessSetFlipLimit(frames);
    createSingletons();
    bodies = 0;
    resetCountedAllocations();
    afterFrameBody = countFromSecondBody;
    currentScene = scene;
    scene();
    countAllocationsOnThisThread(false);
    afterFrameBody = nullptr;
    return countedAllocations();
}

TEST(NoAllocation, ScenesRunHundredsOfFramesWithoutHeapAllocation) {
    InvariantChecksOff off;  // its stand-ins are states play never reaches
    const struct {
        const char* name;
        SceneFunction scene;
        int32_t input;
        int band;
        uint8_t endWith;
        int frames;
    } cases[] = {
        {"title", TitleScene, 0, 0, 0, 400},
        {"tutorial prompt", TutorialPromptScene, PAD_DOWN, 0, 0, 400},
        {"game over", GameOverScene, PAD_UP, 0, 0, 400},
        {"game band 1, walking right", GameScene, PAD_RIGHT, 1, 0, 400},
        {"game band 3, jumping", GameScene, PAD_RIGHT | PAD_Z, 3, 0, 400},
        {"game band 1, throwing and charging", GameScene, PAD_RIGHT | PAD_X, 1, 0, 400},
        {"game band 2, cleared into band 3", GameScene, PAD_RIGHT, 2, 1, 700},
        {"game band 4, game over", GameScene, 0, 4, 2, 420},
    };
    for (const auto& c : cases) {
        createSingletons();
        endSequence->savedBand = c.band;
        playerGraphics->skipTutorial = 0;
        endWith = c.endWith;
        EXPECT_EQ(allocationsWhileRunning(c.scene, c.frames, c.input), 0) << c.name;
        // A scene that ended early would pass the zero check with little proved; 400 frames must
        // give at least 399 bodies.
        EXPECT_GE(bodies, c.frames - 1) << c.name;
    }
    // The last case leaves 2 here, and the SDL game test uses the same hook: its hero would die
    // after the first body.
    endWith = 0;
}

// The SDL backend offscreen or in a window of the dummy video driver, fed a fixed input: walking left first, so the hero is mirrored.
struct SdlRun {
    int flips = 0;
    int limit = 0;
};
// Shared by the two callbacks below: untilLimit advances flips and leftThenRight reads it.
SdlRun sdlRun;

int32_t leftThenRight(void*) { return sdlRun.flips < 120 ? PAD_LEFT : PAD_RIGHT | PAD_Z; }
// Counts before comparing: with a limit of 400 it returns true 400 times and false on the 401st
// call.
bool untilLimit(void*) { return ++sdlRun.flips <= sdlRun.limit; }

// Must precede PlatInit. Pacing is off and the clock virtual, so hundreds of frames need not last
// their real time. Without input there is no beforePresent either, and the caller's own loop
// decides how many flips are made.
void configureSdl(bool withInput, bool window = false) {
    countSdlAllocations();
    PlatSdlOptions o;
    o.offscreen = !window;
    o.pauseRequests = false;
    o.pace = false;
    o.virtualClock = true;
    o.dummyAudio = true;
    if (withInput) {
        o.input = leftThenRight;
        o.padCount = 0;
        o.beforePresent = untilLimit;
    }
    PlatSdlConfigure(o);
    PlatUseBackend(PlatSdlBackend());
}

// The four runs pair bands 1 and 3 with both targets: 0 and 1 are offscreen, 2 and 3 in a window.
TEST(NoAllocation, GameSceneOnTheSdlBackendRunsWithoutHeapAllocation) {
    for (int run = 0; run < 4; ++run) {
        const int band = run % 2 ? 3 : 1;
        const bool window = run >= 2;
        const char* where = window ? "in a window, band " : "offscreen, band ";
        createSingletons();
        endSequence->savedBand = band;
        playerGraphics->skipTutorial = 0;
        configureSdl(true, window);
        // Needed in each run: flips left over from the one before would already be past the limit
        // and end the scene at its first flip.
        sdlRun = SdlRun{0, 400};
        bodies = 0;
        resetCountedAllocations();
        afterFrameBody = countFromSecondBody;
        currentScene = GameScene;
        ASSERT_EQ(PlatInit(), 0);
        GameScene();
        // Comes before PlatEnd to keep the shutdown out of the count.
        countAllocationsOnThisThread(false);
        afterFrameBody = nullptr;
        PlatEnd();
        EXPECT_EQ(countedAllocations(), 0) << where << band;
        EXPECT_GE(bodies, 399) << where << band;
    }
}

// An opaque pattern, or with cutout one whose upper third has alpha 0x40: rows 0 to 20 of a 64-row
// picture. The colour bytes wrap at 256, so x = 100 gives 300 & 255 = 44. A failed write is
// reported here, but the path is still returned.
std::string writeTestPicture(const char* name, int w, int h, bool cutout) {
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(size_t)y * w + x] = (cutout && y < h / 3 ? 0x40000000u : 0xff000000u) |
                                    (uint32_t)((x * 3) & 255) << 16 | (uint32_t)(y & 255);
    std::string path = testPath(name);
    EXPECT_TRUE(PlatSdlWritePng(path.c_str(), w, h, px.data()));
    return path;
}

TEST(NoAllocation, SdlDrawsMirroredTurnedTintedAndFadedAllocateNothingOnceDrawn) {
    configureSdl(false);
    ASSERT_EQ(PlatInit(), 0);
    // The temporary path string lives until the load call has returned, so its c_str() stays valid
    // for it.
    int32_t back = PlatLoadImage(writeTestPicture("back.png", 800, 600, false).c_str());
    int32_t sky = PlatLoadImage(writeTestPicture("sky.png", 800, 600, true).c_str());
    int32_t sheet = PlatLoadImage(writeTestPicture("sheet.png", 256, 64, true).c_str());
    ASSERT_GE(back, 0);
    ASSERT_GE(sky, 0);
    ASSERT_GE(sheet, 0);
    resetCountedAllocations();
    // Frame 0 makes each picture's copies; later frames change every brightness, fade and angle.
    for (int frame = 0; frame < 60; ++frame) {
        // Off in frame 0, on from frame 1.
        countAllocationsOnThisThread(frame > 0);
        PlatClearScreen();
        // Runs from 250 down to 73 in frame 59, within the range of a byte.
        PlatSetBlend(1, 250 - frame * 3);
        PlatDrawImage(0, 0, back, 1);
        PlatSetBlend(0, 0);
        PlatSetBrightness(100 + frame, 100 + frame, 100 + frame);
        PlatDrawImage(0, 0, sky, 1);
        PlatDrawImage(-400, 0, sky, 1);
        PlatSetBrightness(255, frame * 4, 255);
        PlatDrawImageRegion(100, 300, 0, 0, 64, 64, sheet, 1, 1);
        PlatSetBrightness(255, 255, 255);
        PlatDrawImageRegion(200, 300, 64, 0, 64, 64, sheet, 1, 1);
        // Turns a tenth of a radian further each frame and is mirrored in the odd ones, so both
        // orientations are drawn while counting.
        PlatDrawRegionRotated(400, 400, 128, 0, 64, 64, 1.0, frame * 0.1, sheet, 1, frame & 1);
        PlatSetBlend(1, 128);
        PlatDrawRegionRotated(500, 400, 0, 0, 64, 64, 1.5, -frame * 0.2, sheet, 1, 0);
        PlatSetBlend(0, 0);
        PlatDrawBox(10, 10, 50, 50, PlatColor(255, 0, 0), frame & 1);
        ASSERT_EQ(PlatFlip(), 0);
    }
    countAllocationsOnThisThread(false);
    PlatEnd();
    EXPECT_EQ(countedAllocations(), 0);
}

}  // namespace
