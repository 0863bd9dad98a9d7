// test_stage_layout.cpp -- the shipped layout: tile counts, structures, markers, event groups, and
// that each band can be finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "world/stage_events.h"
#include "world/stage_map.h"
#include "world/tile_codes.h"

namespace {

// Checks the built-in layout table directly, without running the game. The first tests fix tile
// counts and marker positions, the next ones check rules that hold for any layout, such as solid
// ground under the start, and a search over grid cells then shows that each band can be finished.
// Band tests read the table through at(), which takes 25 rows of 155 columns per band. Reach does
// the search: moves() lists where the player can get from a state, and explore() follows these
// moves and then walks them backwards from the goal to find dead ends.
int at(int band, int row, int column) { return kStageLayout[(25 * band + row) * 155 + column]; }

// Only codes that occur get an entry, so comparing whole maps also catches a code that is new to
// the band or has gone from it.
std::map<int, int> bandCounts(int band) {
    std::map<int, int> counts;
    for (int i = 0; i < kBandCells; ++i) ++counts[kStageLayout[band * kBandCells + i]];
    return counts;
}

TEST(StageLayoutTest, TileCountsPerBand) {
    // Empty cells are counted too, so each row adds up to 25 * 155 = 3875; in band 0 that is 3251
    // + 2 + 1 + 1 + 1 + 618 + 1. Changing one tile therefore alters two counts.
    const std::map<int, int> want[kBandCount] = {
        {{0, 3251}, {45, 2}, {48, 1}, {141, 1}, {173, 1}, {265, 618}, {425, 1}},
        {{0, 2962}, {3, 30},   {35, 6},   {36, 24},   {45, 1},   {66, 18},  {69, 24},
         {97, 15},  {102, 49}, {129, 64}, {141, 8},   {161, 15}, {174, 1},  {175, 1},
         {193, 7},  {198, 9},  {259, 4},  {265, 622}, {267, 2},  {291, 11}, {425, 2}},
        {{0, 3080},
         {46, 1},
         {48, 1},
         {141, 11},
         {173, 1},
         {174, 2},
         {175, 2},
         {194, 15},
         {233, 6},
         {265, 684},
         {266, 59},
         {267, 7},
         {425, 6}},
        {{0, 3195}, {33, 85},  {45, 1},    {46, 1},   {47, 1},   {97, 35}, {98, 51}, {99, 9},
         {101, 12}, {134, 51}, {141, 35},  {161, 20}, {162, 22}, {173, 2}, {174, 1}, {175, 1},
         {226, 63}, {233, 20}, {265, 246}, {266, 5},  {267, 15}, {425, 4}},
        {{0, 2634}, {6, 5},    {38, 4},  {46, 2},  {48, 3},    {70, 61},   {102, 51},
         {141, 22}, {166, 4},  {173, 2}, {174, 9}, {193, 179}, {194, 678}, {195, 41},
         {196, 78}, {197, 51}, {200, 5}, {205, 5}, {233, 21},  {267, 15},  {425, 5}},
        {{0, 3225}, {66, 323}, {265, 327}},
    };
    for (int band = 0; band < kBandCount; ++band)
        EXPECT_EQ(bandCounts(band), want[band]) << "band " << band;
}

// Narrower than isMarkerCode: pass-through block markers, for one, are not listed and so take no
// enemy slot.
bool isEnemyMarker(int code) {
    return code == TILE_MOAI || code == TILE_CUBE || code == TILE_IRON_BOSS ||
           code == TILE_WHEEL_BOSS || code == TILE_GAMMA || code == TILE_MALPHAS ||
           code == TILE_GRENADE;
}

TEST(StageLayoutTest, EnemyMarkersAndBossSlots) {
    const int totals[kBandCount] = {4, 13, 24, 56, 50, 0};
    // A boss's slot is the number of enemy markers scanned before it, row by row from the top. The
    // boss of band 1 has slot 4, so adding an enemy above row 8, or to its left on that row, moves
    // the boss to slot 5 and breaks this table.
    const std::vector<std::array<int, 4>> bosses = {
        // band, slot, row, column
        {0, 1, 10, 74},   {0, 2, 10, 140},  {1, 4, 8, 142},   {2, 19, 12, 139},
        {3, 39, 10, 142}, {3, 46, 14, 138}, {4, 33, 11, 146}, {4, 46, 13, 148},
    };
    for (int band = 0; band < kBandCount; ++band) {
        std::vector<std::array<int, 3>> scan;  // slot order: row, column, code
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 155; ++column)
                if (isEnemyMarker(at(band, row, column)))
                    scan.push_back({row, column, at(band, row, column)});
        EXPECT_EQ(static_cast<int>(scan.size()), totals[band]) << band;
        std::set<int> bossSlots;
        for (const auto& b : bosses) {
            if (b[0] != band) continue;
            // Stops the test before a slot past the end of scan is read.
            ASSERT_LT(b[1], static_cast<int>(scan.size()));
            EXPECT_EQ(scan[b[1]][0], b[2]) << band;
            EXPECT_EQ(scan[b[1]][1], b[3]) << band;
            bossSlots.insert(b[1]);
        }
        for (int slot = 0; slot < static_cast<int>(scan.size()); ++slot) {
            // Checked both ways: a boss in a slot that is not listed fails, and so does a listed
            // slot that holds an ordinary enemy.
            bool boss = scan[slot][2] == TILE_IRON_BOSS || scan[slot][2] == TILE_WHEEL_BOSS;
            EXPECT_EQ(boss, bossSlots.count(slot) == 1) << "band " << band << " slot " << slot;
        }
    }
    // The loop above accepts either boss code in a boss slot, so these lines fix which of the two
    // stands there.
    EXPECT_EQ(at(0, 10, 74), 45);
    EXPECT_EQ(at(2, 12, 139), 46);
    EXPECT_EQ(at(3, 10, 142), 45);
    EXPECT_EQ(at(3, 14, 138), 46);
    EXPECT_EQ(at(1, 8, 142), 45);
    // The Moai markers on row 0.
    std::vector<int> row0[kBandCount];
    for (int band = 0; band < kBandCount; ++band)
        for (int column = 0; column < 155; ++column)
            if (isEnemyMarker(at(band, 0, column))) row0[band].push_back(column);
    EXPECT_EQ(row0[1], std::vector<int>({71}));
    EXPECT_EQ(row0[3], std::vector<int>({23, 26, 29, 33, 36, 40, 89}));
    EXPECT_EQ(at(1, 0, 71), 141);
    for (int column : row0[3]) EXPECT_EQ(at(3, 0, column), 141);
}

TEST(StageLayoutTest, ColumnZeroIsSolidOnTheVisibleRows) {
    // The check is only for a nonzero code. Together with the rule that markers never lie in
    // column 0, it means that these cells hold real tiles, which do not vanish when markers are
    // cleared.
    for (int band = 0; band < kBandCount; ++band)
        for (int row = 0; row <= 18; ++row) EXPECT_NE(at(band, row, 0), 0) << band << " " << row;
}

// Invariants the game's rules lean on, whatever the layout's details.
TEST(StageLayoutTest, EveryBandStartsOnGroundBelowAnEmptyStart) {
    // The start position in pixels becomes column 5, row 14, the same cell from which
    // Reach::explore begins.
    const int column = 160 / kTile, row = 448 / kTile;
    for (int band = 0; band < kBandCount; ++band) {
        EXPECT_EQ(at(band, row, column), 0) << band;
        // Looks down past empty cells and markers, since markers give no footing. A column without
        // any ground stops at kBandRows, which is 25, and fails the limit of 18.
        int r = row;
        while (r < kBandRows && (at(band, r, column) == 0 || isMarkerCode(at(band, r, column))))
            ++r;
        EXPECT_LE(r, 18) << "band " << band << ": the start has no visible ground";
    }
}

TEST(StageLayoutTest, EventGroupsLieInTheirBandAndAreNotMarkers) {
    for (const StageEventGroup& g : kStageEventGroups) {
        // A code that was also a marker would count as empty ground from the start, so its trigger
        // would have nothing left to open.
        EXPECT_FALSE(isMarkerCode(g.code)) << g.code;
        int cells = 0;
        for (int i = 0; i < kBandCells; ++i) cells += at(g.band, i / 155, i % 155) == g.code;
        // Catches a group whose code or band no longer matches the layout; its trigger would
        // remove nothing.
        EXPECT_GT(cells, 0) << "band " << g.band << " code " << g.code;
    }
}

TEST(StageLayoutTest, MarkersLieInsideTheBandAndPassBlocksOnlyWhereTheyStay) {
    for (int band = 0; band < kBandCount; ++band)
        for (int r = 0; r < kBandRows; ++r)
            for (int c = 0; c < kMapColumns; ++c) {
                int code = at(band, r, c);
                if (!isMarkerCode(code)) continue;
                EXPECT_GT(c, 0) << "band " << band << " row " << r;
                // Blocks outside bands 2 and 3 are emptied in the band's first frame.
                if (code == kPassBlockMarker) {
                    EXPECT_TRUE(band == 2 || band == 3) << band;
                }
            }
}

TEST(StageLayoutTest, HazardFloorsCanBeStoodOn) {
    // Rows start at 1 because the cell above is read. It may be empty, a marker, another hazard
    // tile or a tile of an event group, which can vanish and uncover the floor.
    for (int band = 0; band < kBandCount; ++band)
        for (int r = 1; r < kBandRows; ++r)
            for (int c = 0; c < kMapColumns; ++c) {
                if (at(band, r, c) != kHazardTile) continue;
                int above = at(band, r - 1, c);
                bool group = false;
                // The band is compared as well as the code, because the same code can be plain
                // scenery in another band.
                for (const StageEventGroup& g : kStageEventGroups)
                    group |= g.band == band && g.code == above;
                EXPECT_TRUE(above == 0 || isMarkerCode(above) || above == kHazardTile || group)
                    << "band " << band << " row " << r << " column " << c;
            }
}

// Reachability on the grid, by the player's reach: a jump climbs up to 4 tiles (3 columns
// across at that height, 4 at 2-3 tiles, 5 at 0-1 tiles), drops fall straight, a fall past
// row 20 is a death. Markers and pass-through blocks are empty; event groups vanish when their
// trigger is met, so the state is the standing cell plus the set of groups gone.
class Reach {
public:
    // A group's position in groups_ is also its bit number in State::gone, so the order must not
    // change once the search has begun.
    explicit Reach(int band) : band_(band) {
        for (const StageEventGroup& g : kStageEventGroups)
            if (g.band == band) groups_.push_back(g);
    }

    struct State {
        // The cell the player stands in, plus one bit for each vanished group: gone = 5 means that
        // groups 0 and 2 are gone. The same cell with different bits is a different state, as a
        // wall may be open in one and closed in the other.
        int row, column, gone;
        bool operator<(const State& o) const {
            return std::tie(row, column, gone) < std::tie(o.row, o.column, o.gone);
        }
    };

    bool solid(int r, int c, int gone) const {
        // The sides count as walls, while the space above and below the band is open, so a jump
        // may rise past the top row. Both tests come before at(), which does not check its
        // indexes.
        if (c < 0 || c >= 155) return true;
        if (r < 0 || r >= 25) return false;
        int k = at(band_, r, c);
        if (k == 0 || isMarkerCode(k)) return false;
        for (size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].code == k && (gone >> g & 1)) return false;
        return true;
    }

    int trigger(int x, int y, int gone) const {
        // Works in pixels, so callers multiply cells by 32. Bits are only ever added, which keeps
        // the number of states finite.
        for (size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].trigger((float)x, (float)y)) gone |= 1 << g;
        return gone;
    }

    // Falls from (r, c) to the standing row, noting triggers on the way; -1 for a death.
    int fall(int r, int c, int& gone) const {
        // The cell below is tested again with the updated bits at every row, so a floor that
        // vanishes during the fall lets the player drop on through it. Row 20 can still be stood
        // on; row 21 returns -1.
        while (!solid(r + 1, c, gone)) {
            ++r;
            if (r > 20) return -1;
            gone = trigger(32 * c, 32 * r, gone);
        }
        return r;
    }

    std::vector<State> moves(const State& s) const {
        std::vector<State> out;
        // Takes gone by value, so the triggers met on one landing do not leak into the next move.
        // Deaths add no state.
        auto land = [&](int r, int c, int gone) {
            gone = trigger(32 * c, 32 * r, gone);
            int r2 = fall(r, c, gone);
            if (r2 >= 0) out.push_back({r2, c, gone});
        };
        // A step to either side needs one open cell, and if there is no ground under it the player
        // drops from there.
        for (int d : {-1, 1})
            if (!solid(s.row, s.column + d, s.gone)) land(s.row, s.column + d, s.gone);
        // Counts the open cells straight above, up to 5: the highest jump of 4 tiles needs one
        // more for headroom.
        int free = 0;
        while (free < 5 && !solid(s.row - free - 1, s.column, s.gone)) ++free;
        if (free == 0) return out;
        // The top of a jump is 150 pixels up, or lower under a ceiling. Since y grows downward,
        // max picks the lower point: from row 14 with two free cells it is max(298, 384) = 384.
        int g = trigger(32 * s.column, std::max(32 * s.row - 150, 32 * (s.row - free)), s.gone);
        for (int i = 1; i <= std::min(free, 4); ++i)
            g = trigger(32 * s.column, 32 * (s.row - i), g);
        // A jump straight up ends in the same column but can still give a new state, when a
        // trigger on the way has removed a group.
        land(s.row, s.column, g);
        // Columns across for each height h: at h = 4 the player gets 3 columns, at h = 0 it gets
        // 5.
        const int maxAcross[5] = {5, 5, 4, 4, 3};
        for (int h = 0; h <= 4 && h + 1 <= free; ++h)
            for (int d : {-1, 1}) {
                // Starts again from the bits of the upward part for each height and direction,
                // since these are separate jumps.
                int gone = g;
                for (int dx = 1; dx <= maxAcross[h]; ++dx) {
                    int c = s.column + d * dx;
                    // The flight needs two open cells, one above the other. A blocked column ends
                    // this direction because nothing beyond it can be reached at this height.
                    if (solid(s.row - h, c, gone) || solid(s.row - h - 1, c, gone)) break;
                    gone = trigger(32 * c, 32 * (s.row - h), gone);
                    land(s.row - h, c, gone);
                }
            }
        return out;
    }

    // Explores from the start; returns the states seen and, in stuck, those from which no
    // state with a column at least goalColumn can be reached any more.
    std::set<State> explore(int goalColumn, std::vector<State>& stuck) const {
        int gone = 0;
        // Values in braces are evaluated left to right, so gone already holds the triggers met by
        // the fall when it is copied into the state.
        State start{fall(14, 5, gone), 5, gone};
        std::set<State> seen{start};
        std::vector<State> queue{start};
        std::map<State, std::vector<State>> from;
        // The queue grows while it is being walked, so it is indexed; push_back could invalidate
        // an iterator.
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const State& n : moves(queue[i])) {
                // The way back is recorded even for a state already seen. Without that, the
                // backward walk would miss some routes and report false dead ends.
                from[n].push_back(queue[i]);
                if (seen.insert(n).second) queue.push_back(n);
            }
        }
        std::set<State> good;
        std::vector<State> back;
        // Starts from every seen state at or past the goal column and follows the recorded moves
        // backwards; whatever this never touches is stuck.
        for (const State& s : seen)
            if (s.column >= goalColumn) good.insert(s), back.push_back(s);
        for (size_t i = 0; i < back.size(); ++i)
            for (const State& p : from[back[i]])
                if (good.insert(p).second) back.push_back(p);
        for (const State& s : seen)
            if (!good.count(s)) stuck.push_back(s);
        return seen;
    }

private:
    int band_;
    std::vector<StageEventGroup> groups_;
};

TEST(StageLayoutTest, EveryBandCanBeFinishedFromItsStart) {
    // The column from which the player can reach the band's (last) boss.
    const int goalColumn[kBandCount] = {128, 132, 128, 128, 136, 140};
    for (int band = 0; band < kBandCount; ++band) {
        std::vector<Reach::State> stuck;
        // If the goal cannot be reached at all, every state comes back as stuck, so both checks
        // below fail together.
        std::set<Reach::State> seen = Reach(band).explore(goalColumn[band], stuck);
        bool reached = false;
        for (const auto& s : seen) reached |= s.column >= goalColumn[band];
        EXPECT_TRUE(reached) << "band " << band;
        // No place the player can get to is a dead end.
        for (const auto& s : stuck)
            ADD_FAILURE() << "band " << band << " dead end at row " << s.row << " column "
                          << s.column;
    }
}

TEST(StageLayoutTest, TutorialIronInTheMiddleIsReachable) {
    std::vector<Reach::State> stuck;
    std::set<Reach::State> seen = Reach(0).explore(128, stuck);
    bool nearFirstIron = false;
    // Columns 64 to 81 lie around the marker at column 74. The goal column 128 affects only the
    // stuck list, so seen holds all that can be reached.
    for (const auto& s : seen) nearFirstIron |= s.column >= 64 && s.column <= 81 && s.row == 16;
    EXPECT_TRUE(nearFirstIron);
}

TEST(StageLayoutTest, SecretWeaponLedgeCanBeLeft) {
    std::vector<Reach::State> stuck;
    std::set<Reach::State> seen = Reach(3).explore(128, stuck);
    bool onLedge = false;
    // Row 19 is below the visible rows but above the fatal drop past row 20, so the search can
    // stand there.
    for (const auto& s : seen) onLedge |= s.row == 19 && s.column >= 24 && s.column <= 26;
    EXPECT_TRUE(onLedge);
    // This covers the whole band, not just the ledge: no reachable state may be cut off from
    // column 128.
    EXPECT_TRUE(stuck.empty());
}

}  // namespace

// One list names every code: each name and each code once, and every code a band holds is named,
// so a legend, a rule and a tile picture cannot drift apart.
TEST(StageLayoutTest, EveryCodeTheBandsHoldIsNamedOnce) {
    std::set<std::string> names;
    std::set<int32_t> codes;
    for (const TileCodeRow& row : kTileCodes) {
        // insert reports false for a value already in the set, which is how a repeated name or
        // code is found.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        // Set to -1 for each row, so a lookup that succeeds without writing a code is noticed.
        int32_t back = -1;
        EXPECT_TRUE(tileCodeNamed(row.name, std::strlen(row.name), &back));
        EXPECT_EQ(back, row.code);
    }
    for (int i = 0; i < kMapCells; ++i)
        ASSERT_NE(tileCodeName(kStageLayout[i]), nullptr) << "code " << kStageLayout[i];
    int32_t code = 0;
    EXPECT_FALSE(tileCodeNamed("pyramid", 7, &code)) << "a prefix is not a name";
}
