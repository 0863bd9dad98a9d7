// test_stage_map.cpp -- tile lookup with its wrap and out-of-grid rules, marker codes, tileset and
// map drawing.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/globals.h"
#include "core/picture_manifest.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "world/stage_map.h"

namespace {

// Every cell holds its own flat index + 1, so a lookup shows exactly which cell it read.
std::unique_ptr<StageMap> indexedMap() {
    std::unique_ptr<StageMap> map(new StageMap);
    for (int i = 0; i < kMapCells; ++i) map->cells[i] = i + 1;
    return map;
}

int cellIndex(int band, int row, int column) { return (25 * band + row) * 155 + column; }

TEST(StageMapTest, TileAtReadsTheFlatGrid) {
    auto map = indexedMap();
    struct Case {
        int band, px, py;
        int32_t want;  // flat index + 1, or 0 outside the grid
    } cases[] = {
        {1, 40, 500, cellIndex(1, 15, 1) + 1},
        {0, -5, 0, 1},  // -31..-1 truncate to column 0
        {0, -31, 40, cellIndex(0, 1, 0) + 1},
        {1, -32, 0, cellIndex(0, 24, 154) + 1},   // column -1 is the row above's last cell
        {0, 4960, 320, cellIndex(0, 11, 0) + 1},  // column 155 is the next row's first cell
        {2, 4959, 799, cellIndex(2, 24, 154) + 1},
        {2, 0, 800, cellIndex(3, 0, 0) + 1},  // row 25 reads the next band
        {0, 0, -31, 1},
        {0, 0, -40, 0},  // before the grid
        {5, 0, 800, 0},  // past the grid
        {0, -32, 0, 0},
        {5, INT_MAX, INT_MAX, 0},
        {0, INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tileAt(*map, c.band, c.px, c.py), c.want) << c.band << " " << c.px << " " << c.py;
    }
    EXPECT_EQ(cellCode(*map, 0, 0, -1), 0);
    EXPECT_EQ(cellCode(*map, 5, 24, 154), kMapCells);
    EXPECT_EQ(cellCode(*map, 5, 24, 155), 0);
}

TEST(StageMapTest, ShippedMapAnswersTheDocumentedLookups) {
    std::unique_ptr<StageMap> map(new StageMap);
    fillStageMap(*map);
    EXPECT_EQ(tileAt(*map, 1, 40, 500), 265);
    // Column 0 is solid on every visible row, so a probe just past the right edge meets a wall.
    for (int band = 0; band < kBandCount; ++band)
        for (int row = 0; row < 18; ++row)
            EXPECT_NE(tileAt(*map, band, 4960, 32 * row), 0) << band << " " << row;
    for (int i = 0; i < kMapCells; ++i) ASSERT_EQ(map->cells[i], kStageLayout[i]) << i;
}

TEST(StageMapTest, MarkerCodes) {
    for (int code : {141, 267, 45, 425, 266, 46, 47, 48, 173, 174, 175})
        EXPECT_TRUE(isMarkerCode(code)) << code;
    for (int code : {0, 1, 44, 49, 134, 140, 172, 176, 233, 265, 268, 424, 426, -141})
        EXPECT_FALSE(isMarkerCode(code)) << code;
}

TEST(StageMapTest, VisibleCells) {
    struct Case {
        int cx, cy, firstColumn, lastColumn, firstRow, lastRow;
    } cases[] = {
        {1000, 0, 31, 56, 0, 18}, {0, 0, 0, 24, 0, 18},       {-3, 0, 0, 24, 0, 18},
        {-32, 0, 0, 23, 0, 18},   {4161, 0, 130, 154, 0, 18}, {992, 0, 31, 55, 0, 18},
        {961, 0, 30, 55, 0, 18},  {0, 10, 0, 24, 0, 19},      {0, -40, 0, 24, 0, 17},
    };
    for (const Case& c : cases) {
        VisibleCells v = visibleCells(c.cx, c.cy);
        EXPECT_EQ(v.firstColumn, c.firstColumn) << c.cx;
        EXPECT_EQ(v.lastColumn, c.lastColumn) << c.cx;
        EXPECT_EQ(v.firstRow, c.firstRow) << c.cy;
        EXPECT_EQ(v.lastRow, c.lastRow) << c.cy;
    }
    // Far right of the band nothing is left to draw.
    VisibleCells v = visibleCells(5000, 0);
    EXPECT_GT(v.firstColumn, v.lastColumn);
}

class StageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        headlessDefineImage(pictureFile(PIC_ZATU0001), 1024, 512);
        tileset = loadTileset();
        map.reset(new StageMap{});
        cameraX = cameraY = 0.0f;
    }
    void TearDown() override { cameraX = cameraY = 0.0f; }

    std::unique_ptr<StageMap> map;
    Tileset tileset;
};

TEST_F(StageDrawTest, TilesetColumnsComeFromTheImageWidth) {
    EXPECT_EQ(tileset.columns, 32);
    EXPECT_EQ(tileset.cellWidth, 32);
    EXPECT_EQ(tileset.cellHeight, 32);
    EXPECT_GE(tileset.image, 0);
    headlessStart();
    headlessDefineImage(pictureFile(PIC_ZATU0001), 1000, 64);
    EXPECT_EQ(loadTileset().columns, 31);
}

TEST_F(StageDrawTest, DrawsOnlyTheVisibleCellsOfTheBand) {
    const int band = 2;
    auto put = [&](int b, int row, int column, int code) {
        map->cells[cellIndex(b, row, column)] = code;
    };
    put(band, 0, 31, 1);       // starts 8 pixels left of the screen
    put(band, 1, 30, 33);      // wholly off screen to the left
    put(band, 18, 56, 34);     // last visible row and column
    put(band, 19, 40, 5);      // below the screen
    put(band, 5, 57, 5);       // right of the screen
    put(band - 1, 24, 40, 7);  // other bands are never drawn
    put(band + 1, 0, 40, 7);
    cameraX = 1000.7f;  // truncated to 1000
    headlessClearDraws();
    drawStageBand(*map, band, tileset);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(d[0].x, -8.0f);
    EXPECT_EQ(d[0].y, 0.0f);
    EXPECT_EQ(d[0].srcX, 0);  // code 1: top-left tileset cell
    EXPECT_EQ(d[0].srcY, 0);
    EXPECT_EQ(d[0].srcW, 32);
    EXPECT_EQ(d[0].srcH, 32);
    EXPECT_EQ(d[0].transparent, 1);
    EXPECT_EQ(d[0].flip, 0);
    EXPECT_EQ(d[0].image, tileset.image);
    EXPECT_EQ(d[1].x, 32.0f * 56 - 1000);
    EXPECT_EQ(d[1].y, 576.0f);
    EXPECT_EQ(d[1].srcX, 32);  // code 34 = columns + 2: second cell of the second tileset row
    EXPECT_EQ(d[1].srcY, 32);
}

TEST_F(StageDrawTest, CameraLeftOfTheBandShiftsColumnZeroRight) {
    map->cells[cellIndex(0, 3, 0)] = 33;  // code columns + 1: first cell of the second row
    cameraX = -3.0f;
    headlessClearDraws();
    drawStageBand(*map, 0, tileset);
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(d[0].x, 3.0f);
    EXPECT_EQ(d[0].y, 96.0f);
    EXPECT_EQ(d[0].srcX, 0);
    EXPECT_EQ(d[0].srcY, 32);
}

TEST_F(StageDrawTest, ShippedBandDrawsEveryVisibleNonzeroCellButMarkers) {
    fillStageMap(*map);
    cameraX = 1000.0f;
    headlessClearDraws();
    drawStageBand(*map, 1, tileset);
    int expected = 0;
    for (int row = 0; row <= 18; ++row)
        for (int column = 31; column <= 56; ++column)
            expected += map->cells[cellIndex(1, row, column)] != 0 &&
                        !isMarkerCode(map->cells[cellIndex(1, row, column)]);
    int n = 0;
    headlessDraws(&n);
    EXPECT_EQ(n, expected);
    // The view holds markers, so the test would see a marker drawn.
    int markers = 0;
    for (int row = 0; row <= 18; ++row)
        for (int column = 31; column <= 56; ++column)
            markers += isMarkerCode(map->cells[cellIndex(1, row, column)]);
    EXPECT_GT(markers, 0);
}

TEST_F(StageDrawTest, MissingTilesetDrawsNothing) {
    fillStageMap(*map);
    Tileset none;
    headlessClearDraws();
    drawStageBand(*map, 1, none);
    int n = -1;
    headlessDraws(&n);
    EXPECT_EQ(n, 0);
}

}  // namespace
