// test_frame_loop.cpp -- the frame loop's pause: held bodies, a kept FrameCounter, the overlay.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_loop.h"
#include "app/globals.h"
#include "headless.h"
#include "platform/platform.h"

namespace {

struct Script {
    int requestAt[32];  // PAUSE_* answered when that many flips are done
    int escapeAt = -1;  // Escape goes down when that many flips are done
    int dimBoxesAtResume = -1;
};

struct LoopRun {
    Script script;
    std::vector<int> bodyFlips;  // flips done when each body ran
};

int scriptedPause(int flip, void* ctx) {
    LoopRun& run = *(LoopRun*)ctx;
    if (flip == run.script.escapeAt) headlessSetKey(KEY_ESCAPE, true);
    if (flip < 0 || flip >= 32) return PAUSE_NONE;
    int request = run.script.requestAt[flip];
    if (request != PAUSE_NONE) {
        // What the paused frames showed is still in the log until the next clear.
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        run.script.dimBoxesAtResume = 0;
        for (int i = 0; i < n; ++i)
            if (d[i].op == HDRAW_BOX && d[i].blendMode == 1 && d[i].w == 800 && d[i].h == 600)
                ++run.script.dimBoxesAtResume;
    }
    return request;
}

bool countingBody(void* ctx) {
    LoopRun& run = *(LoopRun*)ctx;
    run.bodyFlips.push_back(headlessFlipCount());
    PlatDrawBox(0, 0, 10, 10, PlatColor(255, 0, 0), 1);
    return true;
}

// Runs `scene` until its 12th flip fails.
LoopRun runScene(const char* scene, const Script& script) {
    headlessStart();
    headlessSetFlipLimit(12);
    LoopRun run;
    run.script = script;
    headlessSetPauseFunction(scriptedPause, &run);
    runFrameLoop(scene, countingBody, &run);
    headlessSetPauseFunction(nullptr, nullptr);
    return run;
}

TEST(FrameLoopPauseTest, PausedFramesRunNoBodyAndKeepTheFrameCounter) {
    const struct {
        const char* name;
        const char* scene;
        std::vector<std::pair<int, int>> requests;  // (flips done, request)
        int escapeAt;
        std::vector<int> bodies;
    } cases[] = {
        {"toggle and toggle back",
         "game",
         {{3, PAUSE_TOGGLE}, {8, PAUSE_TOGGLE}},
         -1,
         {1, 2, 8, 9, 10, 11, 12}},
        {"focus loss holds; the key resumes",
         "game",
         {{2, PAUSE_HOLD}, {5, PAUSE_HOLD}, {9, PAUSE_TOGGLE}},
         -1,
         {1, 9, 10, 11, 12}},
        {"Escape ends a paused loop", "game", {{3, PAUSE_TOGGLE}}, 6, {1, 2}},
        {"menus never pause",
         "title",
         {{3, PAUSE_TOGGLE}, {4, PAUSE_HOLD}},
         -1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        Script script{};
        for (auto& r : c.requests) script.requestAt[r.first] = r.second;
        script.escapeAt = c.escapeAt;
        FrameCounter = 500;
        LoopRun run = runScene(c.scene, script);
        EXPECT_EQ(run.bodyFlips, c.bodies) << c.name;
        EXPECT_EQ(FrameCounter, 500 + (int)c.bodies.size()) << c.name;
    }
}

TEST(FrameLoopPauseTest, ThePauseDimsTheLastPictureOnce) {
    Script script{};
    script.requestAt[3] = PAUSE_TOGGLE;
    script.requestAt[8] = PAUSE_TOGGLE;
    LoopRun run = runScene("game", script);
    // Five paused presents, one wash: drawn again it would darken the picture step by step.
    EXPECT_EQ(run.script.dimBoxesAtResume, 1);

    // The overlay sits on the last frame's drawing, which was not cleared away.
    headlessStart();
    headlessSetFlipLimit(5);
    LoopRun held;
    held.script.requestAt[3] = PAUSE_TOGGLE;
    headlessSetPauseFunction(scriptedPause, &held);
    runFrameLoop("game", countingBody, &held);
    headlessSetPauseFunction(nullptr, nullptr);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    ASSERT_GT(n, 2);
    EXPECT_EQ(d[0].w, 10.0f) << "the body's own drawing comes first";
    EXPECT_EQ(d[1].blendMode, 1);
    EXPECT_EQ(d[1].w, 800.0f);
    int letters = 0;
    for (int i = 2; i < n; ++i) letters += d[i].op == HDRAW_BOX && d[i].blendMode == 0;
    EXPECT_GT(letters, 20) << "PAUSED in block letters";
    EXPECT_EQ(d[n - 1].blendMode, 0);
}

TEST(FrameLoopPauseTest, SoundsHoldWhilePausedAndGoOnAfter) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> requests;
        int escapeAt;
        std::vector<int> ops;
    } cases[] = {
        {"toggle and back",
         {{3, PAUSE_TOGGLE}, {8, PAUSE_TOGGLE}},
         -1,
         {HSOUND_PAUSE, HSOUND_RESUME}},
        {"a second hold does not pause again",
         {{2, PAUSE_HOLD}, {5, PAUSE_HOLD}, {9, PAUSE_TOGGLE}},
         -1,
         {HSOUND_PAUSE, HSOUND_RESUME}},
        // Leaving the loop while paused lets the sounds go, so the next scene is not silent.
        {"Escape while paused", {{3, PAUSE_TOGGLE}}, 6, {HSOUND_PAUSE, HSOUND_RESUME}},
    };
    for (const auto& c : cases) {
        Script script{};
        for (auto& r : c.requests) script.requestAt[r.first] = r.second;
        script.escapeAt = c.escapeAt;
        runScene("game", script);
        headlessSetKey(KEY_ESCAPE, false);
        int n = 0;
        const HeadlessSound* log = headlessSounds(&n);
        std::vector<int> ops;
        for (int i = 0; i < n; ++i) ops.push_back(log[i].op);
        EXPECT_EQ(ops, c.ops) << c.name;
    }
}

}  // namespace
