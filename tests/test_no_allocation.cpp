// test_no_allocation.cpp -- scenes allocate nothing on the heap once their frame loop runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
int bodies = 0;

void countFromSecondBody() {
    // The first body may still be the scene's set-up finishing; count from the second on.
    if (++bodies == 1) counting = true;
}

}  // namespace

// Replacing the global allocator is the point here; GCC mistakes the pairing for a bug.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

long allocationsWhileRunning(SceneFunction scene, int frames, int32_t input) {
    headlessStart();
    headlessSetInput(input);
    headlessSetFlipLimit(frames);
    createSingletons();
    bodies = 0;
    allocations = 0;
    afterFrameBody = countFromSecondBody;
    currentScene = scene;
    scene();
    counting = false;
    afterFrameBody = nullptr;
    return allocations;
}

TEST(NoAllocation, ScenesRunHundredsOfFramesWithoutHeapAllocation) {
    const struct {
        const char* name;
        SceneFunction scene;
        int32_t input;
        int band;
    } cases[] = {
        {"title", TitleScene, 0, 0},
        {"game band 1, walking right", GameScene, PAD_RIGHT, 1},
        {"game band 3, jumping", GameScene, PAD_RIGHT | PAD_Z, 3},
        {"game band 1, throwing and charging", GameScene, PAD_RIGHT | PAD_X, 1},
    };
    for (const auto& c : cases) {
        createSingletons();
        endSequence->savedBand = c.band;
        playerGraphics->skipTutorial = 0;
        EXPECT_EQ(allocationsWhileRunning(c.scene, 400, c.input), 0) << c.name;
        EXPECT_GE(bodies, 399) << c.name;
    }
}

}  // namespace
