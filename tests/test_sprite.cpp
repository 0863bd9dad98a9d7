// test_sprite.cpp -- sprite sheets: age to cell, finished animations, strips, centring of a drawn
// cell.
#include <gtest/gtest.h>

#include "picture_fixture.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "sprite/sprite_sheet.h"

namespace {

// Checks how an age turns into a source rectangle on a sheet, and how that rectangle is then
// drawn. SetUp starts the headless platform and registers three pictures by name and size. The
// tests load a sheet or strip, ask cellAt for chosen ages and compare the cell, and the last one
// passes a sheet to drawCell and reads the recorded draw back. Pictures have to be registered
// before a load, because a name that is not registered gives image -1.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        headlessDefineImage("graphics/run.png", 96, 32);
        headlessDefineImage("graphics/blast.png", 512, 256);
        headlessDefineImage("graphics/still.png", 40, 24);
    }
};

TEST_F(SpriteTest, LoopingSheetCyclesThroughItsCells) {
    // Three cells shown for 3 ticks each, so the expected x is age / 3 % 3 * 32. Age 300000 gives
    // 100000 % 3 = 1, hence x 32 even after a very long run.
    SpriteSheet s = loadSheet("graphics/run.png", nullptr, 32, 32, 3, 3, 3, 0, 0, 30, 32, 0);
    const struct {
        int age, x;
    } cases[] = {{0, 0}, {2, 0}, {3, 32}, {5, 32}, {6, 64}, {8, 64}, {9, 0}, {300000, 32}};
    for (const auto& c : cases) {
        CellRect r = cellAt(s, c.age);
        EXPECT_EQ(r.x, c.x) << "age " << c.age;
        EXPECT_EQ(r.w, 32);
        EXPECT_EQ(r.colour, PlatColor(255, 255, 255));
    }
}

TEST_F(SpriteTest, FiniteSheetWalksRowsThenFinishes) {
    // Eight cells in four columns at 5 ticks each, played once, last 40 ticks. Age 20 is cell 4,
    // the first of the second row, and age 39 is cell 7 at (384, 128). From age 40 on the cell is
    // empty, which shows as width 0.
    SpriteSheet s = loadSheet("graphics/blast.png", nullptr, 128, 128, 4, 8, 5, 0, 0, 128, 128, 1);
    const struct {
        int age, x, y, w;
    } cases[] = {{0, 0, 0, 128},      {4, 0, 0, 128}, {20, 0, 128, 128}, {24, 0, 128, 128},
                 {39, 384, 128, 128}, {40, 0, 0, 0},  {1000, 0, 0, 0}};
    for (const auto& c : cases) {
        CellRect r = cellAt(s, c.age);
        EXPECT_EQ(r.x, c.x) << "age " << c.age;
        EXPECT_EQ(r.y, c.y) << "age " << c.age;
        EXPECT_EQ(r.w, c.w) << "age " << c.age;
        EXPECT_EQ(isEmptyCell(r), c.w == 0);
    }
}

TEST_F(SpriteTest, FrameCountSmallerThanGridUsesFirstCells) {
    // The picture has room for 4 x 2 cells but the sheet plays two of them, so age 2 wraps to cell
    // 0 and does not go on to x 256.
    SpriteSheet s = loadSheet("graphics/blast.png", nullptr, 128, 128, 4, 2, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(cellAt(s, 1).x, 128);
    EXPECT_EQ(cellAt(s, 2).x, 0);
}

TEST_F(SpriteTest, StripIsStillPictureWithWholeHitBox) {
    SpriteSheet s = loadStrip("graphics/still.png", 1, 1);
    EXPECT_EQ(s.cellWidth, 40);
    EXPECT_EQ(s.cellHeight, 24);
    EXPECT_EQ(s.hitBox.w, 40);
    EXPECT_EQ(s.hitBox.h, 24);
    EXPECT_EQ(s.loopCount, 0);
    EXPECT_EQ(s.sound, 0);
    CellRect r = cellAt(s, 12345);
    EXPECT_FALSE(isEmptyCell(r));
    EXPECT_EQ(r.x, 0);

    SpriteSheet two = loadStrip("graphics/still.png", 3, 7);  // 40 / 3 leaves a column unused
    EXPECT_EQ(two.cellWidth, 13);
    EXPECT_EQ(two.columns, 3);
}

TEST_F(SpriteTest, MissingFilesGiveMinusOneAndNoSound) {
    // A sound that was asked for but cannot be loaded gives -1, while passing no sound gives 0, so
    // the two cases can be told apart.
    SpriteSheet s = loadSheet("graphics/none.png", "sound\\none.wav", 8, 8, 1, 1, 1, 0, 0, 8, 8, 0);
    EXPECT_EQ(s.image, -1);
    EXPECT_EQ(s.sound, -1);
    SpriteSheet silent = loadSheet("graphics/run.png", nullptr, 8, 8, 1, 1, 1, 0, 0, 8, 8, 0);
    EXPECT_EQ(silent.sound, 0);
    SpriteSheet strip = loadStrip("graphics/none.png", 1, 1);
    EXPECT_EQ(strip.cellWidth, 0);
    EXPECT_EQ(strip.cellHeight, 0);
}

// A sheet row names its picture: the file and the cells come from the manifest, timing, hit box
// and loops from the row.
TEST_F(SpriteTest, BuildSheetTakesFileAndCellsFromTheManifest) {
    // The row's numbers after the sound are frame time, hit box x, y, width and height, then
    // loops. Cell size, columns and frame count appear nowhere in the row.
    definePictures({PIC_IRON_ANIME, PIC_MOAI});
    SpriteSheet grid = buildSheet({PIC_IRON_ANIME, nullptr, 10, 40, 10, 175, 220, 2});
    EXPECT_GE(grid.image, 0);
    EXPECT_EQ(grid.cellWidth, 256);
    EXPECT_EQ(grid.cellHeight, 256);
    EXPECT_EQ(grid.columns, 4);
    EXPECT_EQ(grid.frameCount, 8);
    EXPECT_EQ(grid.frameTime, 10);
    EXPECT_EQ(grid.loopCount, 2);
    EXPECT_EQ(grid.hitBox.w, 175);
    SpriteSheet strip = buildSheet({PIC_MOAI, nullptr, 7, 5, 5, 25, 27, 0});
    EXPECT_EQ(strip.cellWidth, 32);
    EXPECT_EQ(strip.cellHeight, 32);
    EXPECT_EQ(strip.frameCount, 2);
    EXPECT_EQ(strip.frameTime, 7);
    EXPECT_EQ(strip.hitBox.x, 5);
    EXPECT_EQ(strip.hitBox.w, 25);
    // An id past the list loads nothing, as a missing file does.
    SpriteSheet outside = buildSheet({PictureId(PIC_COUNT), nullptr, 1, 0, 0, 8, 8, 0});
    EXPECT_EQ(outside.image, -1);
    // With no picture the cell is empty from age 0, yet the animation never counts as finished
    // here: the row has loop count 0, which repeats without end.
    EXPECT_TRUE(isEmptyCell(cellAt(outside, 0)));
    EXPECT_FALSE(isAnimationFinished(outside, 100));
}

TEST_F(SpriteTest, DrawCellCentresOnTruncatedBox) {
    SpriteSheet s = loadSheet("graphics/run.png", nullptr, 32, 32, 3, 3, 3, 0, 0, 30, 32, 0);
    headlessClearDraws();
    // The position is truncated toward zero, so (10.7, -0.5) becomes (10, 0); rounding down would
    // give y -1. Half of the 32-pixel cell is then added to reach (26, 16). Using the 30-pixel hit
    // box would put the centre at x 25.
    drawCell(s, 3, 10.7f, -0.5f, 0.25, 2.0, 1);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    ASSERT_EQ(n, 1);
    // Centre (26, 16) with a 64 x 64 destination after scaling.
    EXPECT_FLOAT_EQ(d[0].x + d[0].w / 2, 26.0f);
    EXPECT_FLOAT_EQ(d[0].y + d[0].h / 2, 16.0f);
    EXPECT_FLOAT_EQ(d[0].w, 64.0f);
    EXPECT_EQ(d[0].srcX, 32);
    EXPECT_EQ(d[0].srcW, 32);
    EXPECT_EQ(d[0].flip, 1);
    EXPECT_DOUBLE_EQ(d[0].angle, 0.25);
    EXPECT_EQ(d[0].transparent, 1);
}

}  // namespace
