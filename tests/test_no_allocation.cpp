// test_no_allocation.cpp -- scenes allocate nothing on the heap once their frame loop runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/end_sequence.h"
#include "app/frame_loop.h"
#include "app/game_scene.h"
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
uint8_t endWith = 0;  // 1: the stage is cleared after the first body; 2: the hero dies then

void countFromSecondBody() {
    // The first body may still be the scene's set-up finishing; count from the second on.
    if (++bodies == 1) counting = true;
    if (bodies == 1 && endWith && activeGameScene) {
        GameSceneState& s = *const_cast<GameSceneState*>(activeGameScene);
        (endWith == 1 ? s.stageCleared : s.playerState.dead) = 1;
    }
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
        EXPECT_GE(bodies, c.frames - 1) << c.name;
    }
    endWith = 0;
}

}  // namespace
