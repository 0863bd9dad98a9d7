// test_actor.cpp -- actors: waiting, moving, loop sounds, freeing finished animations, hit boxes.
#include <gtest/gtest.h>

#include <cstring>

#include "core/globals.h"
#include "headless.h"
#include "platform/platform.h"
#include "recording.h"
#include "sprite/actor.h"

namespace {

// Checks the life of an actor on the headless backend: waiting, moving, sounding, being drawn,
// being freed and being hit. Each test places actors on one of four sheets built in SetUp, runs
// the update and draw passes by hand, and reads back the recorded draws and sounds. Time is the
// global FrameCounter, which a test must advance itself, since an actor's age is that counter
// minus its birthFrame. The camera is global as well, so SetUp puts both back before each test.
class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        // Pictures are defined before the sheets that use them, because a sheet whose picture
        // cannot be loaded ends up with cells of size 0.
        headlessDefineImage("graphics/blast.png", 512, 256);
        headlessDefineImage("graphics/box.png", 64, 64);
        headlessDefineSound("sound/boom.wav");
        FrameCounter = 1000;
        cameraX = cameraY = 0.0f;
        // Eight cells of 5 frames each give a 40-frame animation that plays once; its hit box
        // fills the 128-pixel cell.
        blast =
            loadSheet("graphics/blast.png", "sound/boom.wav", 128, 128, 4, 8, 5, 0, 0, 128, 128, 1);
        // Two cells of 3 frames make a 6-frame loop.
        looping = loadSheet("graphics/box.png", "sound/boom.wav", 32, 32, 2, 2, 3, 0, 0, 10, 10, 0);
        looping.soundInPlace = true;
        box10 = loadSheet("graphics/box.png", nullptr, 10, 10, 1, 1, 1, 0, 0, 10, 10, 0);
        // The picture has a size but the hit box is 0 by 0, so this actor can be seen and not hit.
        noHit = loadSheet("graphics/box.png", nullptr, 32, 32, 1, 1, 1, 0, 0, 0, 0, 0);
    }

    int plays() { return countPlays(); }

    SpriteSheet blast, looping, box10, noHit;
};

// The slot is first filled with spin, flip and scale values, so a field that placeActor failed to
// overwrite would show its old value.
TEST_F(ActorTest, InitialisersWriteTheWholeRecord) {
    Actor a;
    launchSpinningActor(a, &blast, 3, 4, 1.5f, -2.0f, 0.5, 0.1);
    a.flip = 1;
    a.scale = 3.0;
    placeActor(a, &box10, 7, 8);
    EXPECT_FLOAT_EQ(a.x, 7.0f);
    EXPECT_FLOAT_EQ(a.vx, 0.0f);
    EXPECT_EQ(a.angle, 0.0);
    EXPECT_EQ(a.spin, 0.0);
    EXPECT_EQ(a.scale, 1.0);
    EXPECT_EQ(a.flip, 0);
    EXPECT_EQ(a.tag, 1);
    EXPECT_EQ(a.birthFrame, FrameCounter);
    resetActor(a);
    EXPECT_EQ(a.sheet, nullptr);
    EXPECT_FALSE(isActorLive(a));
}

TEST_F(ActorTest, WaitingActorIsNeitherMovedDrawnNorHit) {
    Actor a, other;
    launchActor(a, &blast, 0, 0, 1.0f, 0.0f);
    // A birth frame in the future gives ages -30 to -1, during which the actor waits. The other
    // actor is live at the same spot, so only the wait can explain the missing overlap.
    a.birthFrame = FrameCounter + 30;
    placeActor(other, &blast, 0, 0);
    for (int i = 0; i < 30; ++i) {
        updateActorRange(&a, 1);
        headlessClearDraws();
        drawActorRange(&a, 1);
        int n = 0;
        headlessDraws(&n);
        EXPECT_EQ(n, 0);
        EXPECT_FALSE(actorsOverlap(other, a));
        ++FrameCounter;
    }
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(plays(), 0);
    updateActorRange(&a, 1);  // age 0 now: moves and sounds
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(plays(), 1);
    EXPECT_TRUE(actorsOverlap(other, a));
}

// Ages 0 to 39 each draw one picture. At age 40 the update pass leaves the sheet in place and the
// draw pass clears it, so a finished actor that is never drawn keeps its slot.
TEST_F(ActorTest, FiniteAnimationSoundsOnceAndIsFreedByDrawingAtItsEnd) {
    Actor a;
    placeActor(a, &blast, 0, 0);
    for (int age = 0; age < 40; ++age) {
        updateActorRange(&a, 1);
        headlessClearDraws();
        drawActorRange(&a, 1);
        int n = 0;
        headlessDraws(&n);
        ASSERT_EQ(n, 1) << "age " << age;
        ++FrameCounter;
    }
    EXPECT_EQ(plays(), 1);
    updateActorRange(&a, 1);
    EXPECT_NE(a.sheet, nullptr);  // the update pass never frees
    drawActorRange(&a, 1);
    EXPECT_EQ(a.sheet, nullptr);
}

// The picture was never defined, so the cell width is 0. The actor must still move, 5 updates of 2
// pixels from 10 to 20, and must not be mistaken for a finished animation.
TEST_F(ActorTest, SheetWhosePictureFailedToLoadDrawsNothingButKeepsItsActor) {
    SpriteSheet missing = loadStrip("graphics/none.png", 1, 1);
    ASSERT_EQ(missing.cellWidth, 0);
    Actor a;
    placeActor(a, &missing, 10, 10);
    a.vx = 2.0f;
    for (int i = 0; i < 5; ++i) {
        headlessClearDraws();
        updateActorRange(&a, 1);
        drawActorRange(&a, 1);
        ++FrameCounter;
    }
    int n = 0;
    headlessDraws(&n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(a.sheet, &missing);
    EXPECT_FLOAT_EQ(a.x, 20.0f);
}

// Starts fall at ages 0, 6, 12 and 18, so the expected count is raised before the comparison on
// those frames.
TEST_F(ActorTest, LoopingSheetSoundsAtEveryLoopStart) {
    Actor a;
    placeActor(a, &looping, 0, 0);
    int expected = 0;
    for (int age = 0; age < 20; ++age) {
        updateActorRange(&a, 1);
        if (age % 6 == 0) ++expected;
        EXPECT_EQ(plays(), expected) << "age " << age;
        ++FrameCounter;
    }
}

TEST_F(ActorTest, DuplicatesPlayWhenSoundIsNotInPlace) {
    Actor a;
    placeActor(a, &blast, 0, 0);
    updateActorRange(&a, 1);
    int n = 0;
    const HeadlessSound* s = headlessSounds(&n);
    ASSERT_EQ(n, 1);
    // A different handle with the same path shows that a copy was played and not the sheet's own
    // sound.
    EXPECT_NE(s[0].sound, blast.sound);
    EXPECT_STREQ(s[0].path, "sound/boom.wav");
}

// Boxes 10 pixels wide and 9 apart share one pixel column, yet do not count as overlapping; at 8
// apart they do. Each pair is tested in both orders.
TEST_F(ActorTest, OverlapIsStrictOnEdgesAndSymmetric) {
    const struct {
        int ax, ay, bx, by;
        bool overlap;
    } cases[] = {{0, 0, 8, 8, true},  {0, 0, 9, 0, false},  {0, 0, 8, 0, true},
                 {0, 0, 0, 9, false}, {0, 0, -8, -8, true}, {0, 0, -9, 0, false}};
    for (const auto& c : cases) {
        Actor a, b;
        placeActor(a, &box10, c.ax, c.ay);
        placeActor(b, &box10, c.bx, c.by);
        EXPECT_EQ(actorsOverlap(a, b), c.overlap) << c.bx << "," << c.by;
        EXPECT_EQ(actorsOverlap(b, a), c.overlap);
    }
}

// The 1-pixel box lies wholly inside the big one, so a test that only looked for corners of the
// first box within the second would fail in one order. The ghost shares the big box's position,
// which leaves its zero size as the only reason for a miss.
TEST_F(ActorTest, TinyBoxInsideOverlapsAndZeroBoxesNever) {
    SpriteSheet dot = box10;
    dot.hitBox = makeCellRect(0, 0, 1, 1);
    Actor big, small, ghost;
    placeActor(big, &box10, 0, 0);
    placeActor(small, &dot, 4, 4);
    placeActor(ghost, &noHit, 0, 0);
    EXPECT_TRUE(actorsOverlap(big, small));
    EXPECT_TRUE(actorsOverlap(small, big));
    EXPECT_FALSE(actorsOverlap(big, ghost));
    EXPECT_FALSE(actorsOverlap(ghost, big));
    Actor freeSlot;
    EXPECT_FALSE(actorsOverlap(big, freeSlot));
}

TEST_F(ActorTest, HitBoxUsesTruncatedPosition) {
    SpriteSheet offset = box10;
    offset.hitBox = makeCellRect(5, 5, 25, 27);
    Actor a;
    placeActor(a, &offset, 0, 0);
    // Truncation goes toward zero: -0.5 becomes 0 and the box starts at 5, where rounding down
    // would give 4. Likewise 10.9 becomes 10, giving 15.
    a.x = -0.5f;
    a.y = 10.9f;
    CellRect r = actorHitBox(a);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.y, 15);
    EXPECT_EQ(r.w, 25);
}

// Centring uses cell sizes, not hit boxes. The source centre is 100 + 16 and 200 + 4, and taking
// off half of 128 gives 52 and 140. Going back adds 64 and takes off 16 and 4, which returns to
// 100 and 200.
TEST_F(ActorTest, SpawnCentredOnSourceKeepsVelocity) {
    SpriteSheet shot = box10;
    shot.cellWidth = 32;
    shot.cellHeight = 8;
    Actor source, boom;
    launchActor(source, &shot, 100, 200, 2.0f, -1.0f);
    spawnActorCentredOn(boom, &blast, source);
    EXPECT_FLOAT_EQ(boom.x, 52.0f);
    EXPECT_FLOAT_EQ(boom.y, 140.0f);
    EXPECT_FLOAT_EQ(boom.vx, 2.0f);
    EXPECT_FLOAT_EQ(boom.vy, -1.0f);
    Actor back;
    spawnActorCentredOn(back, &shot, boom);  // smaller: moves right and down
    EXPECT_FLOAT_EQ(back.x, 100.0f);
    EXPECT_FLOAT_EQ(back.y, 200.0f);
}

TEST_F(ActorTest, DrawingIsRelativeToCamera) {
    Actor a;
    placeActor(a, &box10, 100, 50);
    // Only the horizontal camera moves, so x becomes 100 - 30 = 70 while y stays at 50.
    cameraX = 30.0f;
    headlessClearDraws();
    drawActorRange(&a, 1);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    ASSERT_EQ(n, 1);
    EXPECT_FLOAT_EQ(d[0].x, 70.0f);
    EXPECT_FLOAT_EQ(d[0].y, 50.0f);
}

}  // namespace
