// test_stage_events.cpp -- pass-through blocks, marker clearing and the trigger-removed tile groups
// of bands 3 and 4.
#include <gtest/gtest.h>

#include <memory>

#include "app/singletons.h"
#include "core/sound_bank.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "recording.h"
#include "world/scenery.h"
#include "world/stage_events.h"
#include "world/stage_map.h"

namespace {

// Runs the per-frame stage steps on a freshly filled map and checks what they leave behind: live
// blocks, remaining tile codes and sounds played. The fixture owns the map, the block array and a
// sound bank in which the vanishing sound is the one sound loaded. Most tests call frame(), which
// spawns pass-through blocks and then runs the stage events for one band and player position. Map
// changes last from frame to frame, so a test that needs the groups back has to fill the map
// again.
int countCode(const StageMap& map, int band, int code) {
    int n = 0;
    for (int i = 0; i < kBandCells; ++i) n += map.cells[band * kBandCells + i] == code;
    return n;
}

int countMarkers(const StageMap& map, int band) {
    int n = 0;
    for (int i = 0; i < kBandCells; ++i) n += isMarkerCode(map.cells[band * kBandCells + i]);
    return n;
}

class StageEventsTest : public ::testing::Test {
protected:
    // The block array has to exist before blocks() is used, since that returns a reference into
    // it. The bank is set to -1 first so that no slot keeps an unset value, and the sound record
    // is cleared last so that each test counts from zero.
    void SetUp() override {
        headlessStart();
        createSingletons();
        headlessDefineSound("sound/Disappear_Block.wav");
        for (int i = 0; i < SOUND_BANK_SIZE; ++i) bank.sounds[i] = -1;
        bank.sounds[SND_DISAPPEAR_BLOCK] = PlatLoadSound("sound\\Disappear_Block.wav", 3);
        map.reset(new StageMap);
        fillStageMap(*map);
        blockArray.reset(new BlockArray);
        for (Actor& a : blocks()) resetActor(a);
        headlessClearSounds();
    }

    int disappearPlays() const { return countPlays(bank.sounds[SND_DISAPPEAR_BLOCK]); }

    Actor playerAt(float x, float y) const {
        Actor p;
        p.x = x;
        p.y = y;
        return p;
    }

    // One frame of a band as the game scene runs it, with the spawners done.
    void frame(int band, float x, float y) {
        // Spawning comes first because its scan needs the 266 markers still in the map; once both
        // calls are done the band holds none.
        spawnPassBlocks(0, *map, band, blocks());
        runStageEvents(0, *map, band, playerAt(x, y), bank);
    }

    SoundBank bank;
    std::unique_ptr<StageMap> map;
    struct BlockArray {
        Actor slots[kBlockSlots];
    };
    std::unique_ptr<BlockArray> blockArray;
    // Returning a reference to the array keeps its length in the type, which the range-for in
    // SetUp relies on.
    Actor (&blocks())[kBlockSlots] { return blockArray->slots; }
};

int liveBlocks(const Actor* blocks) {
    int n = 0;
    // A slot counts as in use when it has a sheet; position plays no part.
    for (int i = 0; i < kBlockSlots; ++i) n += blocks[i].sheet != nullptr;
    return n;
}

TEST_F(StageEventsTest, BandTwoStartsItsFiftyNineBlocksOnce) {
    // Slots fill in scan order, row by row. The first block is at column 15, row 14 (480 / 32, 448
    // / 32) and the last at column 39, row 17.
    frame(2, 160, 448);
    ASSERT_EQ(liveBlocks(blocks()), 59);
    EXPECT_EQ(blocks()[0].sheet, &scenery->blockSheet);
    EXPECT_EQ(blocks()[0].x, 480.0f);
    EXPECT_EQ(blocks()[0].y, 448.0f);
    EXPECT_EQ(blocks()[58].x, 1248.0f);
    EXPECT_EQ(blocks()[58].y, 544.0f);
    EXPECT_EQ(blocks()[0].vx, 0.0f);
    EXPECT_EQ(countCode(*map, 2, 266), 0);
    // Later frames find no markers and keep the blocks.
    blocks()[0].x = 1.0f;
    frame(2, 160, 448);
    EXPECT_EQ(liveBlocks(blocks()), 59);
    EXPECT_EQ(blocks()[0].x, 1.0f);
}

TEST_F(StageEventsTest, BandThreeBlocksInScanOrder) {
    frame(3, 160, 448);
    // Rows outrank columns in the scan: the blocks at column 96 on rows 1 to 3 come before those
    // at column 62 on rows 4 and 5, though they lie farther right.
    const float want[5][2] = {{3072, 32}, {3072, 64}, {3072, 96}, {1984, 128}, {1984, 160}};
    ASSERT_EQ(liveBlocks(blocks()), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(blocks()[i].x, want[i][0]) << i;
        EXPECT_EQ(blocks()[i].y, want[i][1]) << i;
    }
}

TEST_F(StageEventsTest, NothingHappensWhileTheBandIsBeingSetUp) {
    // A first argument of 1 means the band is still being set up. Band 1 would normally empty the
    // array, so the one block left in slot 7 shows that the spawn step did nothing.
    placeActor(blocks()[7], &scenery->blockSheet, 0, 0);
    spawnPassBlocks(1, *map, 1, blocks());
    runStageEvents(1, *map, 3, playerAt(4000, 0), bank);
    EXPECT_EQ(liveBlocks(blocks()), 1);
    // The band keeps all its markers: 56 enemies, one of code 47, four of code 425 and five
    // pass-through blocks.
    EXPECT_EQ(countMarkers(*map, 3), 56 + 1 + 4 + 5);
    // The stepping stones go even so: the event groups do not wait for the markers.
    EXPECT_EQ(countCode(*map, 3, 134), 0);
}

TEST_F(StageEventsTest, OtherBandsEmptyTheBlockArray) {
    for (int i = 0; i < kBlockSlots; ++i) placeActor(blocks()[i], &scenery->blockSheet, i, 0);
    frame(1, 160, 448);
    EXPECT_EQ(liveBlocks(blocks()), 0);
    // The last slot is used so that a sweep ending one short would be noticed.
    placeActor(blocks()[499], &scenery->blockSheet, 0, 0);
    spawnPassBlocks(0, *map, 9, blocks());  // a band index outside the map
    EXPECT_EQ(liveBlocks(blocks()), 0);
}

TEST_F(StageEventsTest, BlocksStopAtFiveHundredSlots) {
    // All 3875 cells of the band become block markers, far more than the slots can hold. The last
    // block taken is cell 499, column 34 of row 3, so it stands at (1088, 96), and the remaining
    // markers start nothing.
    for (int i = 0; i < kBandCells; ++i) map->cells[2 * kBandCells + i] = 266;
    frame(2, 160, 448);
    EXPECT_EQ(liveBlocks(blocks()), kBlockSlots);
    EXPECT_EQ(blocks()[499].x, 32.0f * (499 % 155));
    EXPECT_EQ(blocks()[499].y, 32.0f * (499 / 155));
}

TEST_F(StageEventsTest, MarkersAreClearedOnlyInTheBandInPlay) {
    frame(0, 160, 448);
    EXPECT_EQ(countMarkers(*map, 0), 0);
    // Ordinary tiles stay: the 618 ground cells of code 265 are all still there after the
    // clearing.
    EXPECT_EQ(countCode(*map, 0, 265), 618);
    // Band 1's row-0 Moai and band 3's row-0 Moai survive another band's first frame.
    EXPECT_EQ(map->cells[1 * kBandCells + 71], 141);
    for (int column : {23, 26, 29, 33, 36, 40, 89})
        EXPECT_EQ(map->cells[3 * kBandCells + column], 141) << column;
    EXPECT_EQ(countMarkers(*map, 4), 50 + 3 + 5);
    EXPECT_EQ(disappearPlays(), 0);
}

TEST_F(StageEventsTest, SteppingStonesVanishWhenThePlayerReachesColumn96) {
    // Column 96 starts at 96 * 32 = 3072, so half a pixel short must leave all 51 stones. Each
    // removed cell plays the sound once, which makes the play count equal to the group size.
    frame(3, 3071.5f, 0);
    EXPECT_EQ(countCode(*map, 3, 134), 51);
    EXPECT_EQ(disappearPlays(), 0);
    frame(3, 3072.0f, 544);
    EXPECT_EQ(countCode(*map, 3, 134), 0);
    EXPECT_EQ(disappearPlays(), 51);
    headlessClearSounds();
    frame(3, 3100.0f, 544);
    EXPECT_EQ(disappearPlays(), 0);
    // Band 4 shares code 102 with band 1's scenery, which no trigger touches.
    frame(1, 3650.0f, 0);
    EXPECT_EQ(countCode(*map, 1, 102), 49);
}

TEST_F(StageEventsTest, BandFourTriggers) {
    struct Case {
        float x, y;
        int code;  // the group that must go, 0 for none
    } cases[] = {
        {719.9f, 448, 0},  {720, 448, 6},     {1616, 224, 38},   {1616, 224.5f, 0},
        {1615.5f, 100, 0}, {1840, 480, 166},  {1872, 480, 166},  {1872.5f, 480, 0},
        {1839.5f, 480, 0}, {1856, 479.5f, 0}, {4000, 288, 70},   {4032, 352, 70},
        {4033, 320, 0},    {3999.5f, 320, 0}, {4016, 287.5f, 0}, {4016, 352.5f, 0},
        {3632, 160, 102},  {3664, 0, 102},    {3664.5f, 0, 0},   {3632, 160.5f, 0},
    };
    const int groupCodes[] = {6, 38, 166, 70, 102};
    const int groupSizes[] = {5, 4, 4, 61, 51};
    for (const Case& c : cases) {
        // Removal is permanent, so without a fresh map a group taken by an earlier case would look
        // as if this one had removed it.
        fillStageMap(*map);
        headlessClearSounds();
        // Left of the door walls except for the cases that test them.
        const float x = c.x;
        runStageEvents(0, *map, 4, playerAt(x, c.y), bank);
        // Groups can go together, so the plays are summed over all expected ones. At (3632, 160)
        // the groups 6, 38 and 102 all vanish, giving 5 + 4 + 51 = 60.
        int expectedPlays = 0;
        for (int g = 0; g < 5; ++g) {
            bool gone = countCode(*map, 4, groupCodes[g]) == 0;
            // Every case right of x = 720 also opens the first door and, from 1,616 high up, the
            // second.
            bool wanted = groupCodes[g] == c.code || (groupCodes[g] == 6 && x + 16 >= 736) ||
                          (groupCodes[g] == 38 && x + 16 >= 1632 && c.y <= 224);
            EXPECT_EQ(gone, wanted) << "x " << c.x << " y " << c.y << " code " << groupCodes[g];
            if (wanted) expectedPlays += groupSizes[g];
        }
        EXPECT_EQ(disappearPlays(), expectedPlays) << c.x << " " << c.y;
    }
}

TEST_F(StageEventsTest, RemovedGroupsStayRemovedAndPlayNothingMore) {
    frame(4, 4010, 300);
    EXPECT_EQ(countCode(*map, 4, 70), 0);
    headlessClearSounds();
    frame(4, 4010, 300);
    EXPECT_EQ(disappearPlays(), 0);
    // The position (4010, 300) is to the right of the trigger for code 102 and below it, so that
    // group keeps its 51 tiles.
    EXPECT_EQ(countCode(*map, 4, 102), 51);
}

}  // namespace
