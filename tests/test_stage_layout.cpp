// test_stage_layout.cpp -- the shipped layout: tile counts, structures, markers, event groups, and
// that each band can be finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "world/stage_map.h"

namespace {

int at(int band, int row, int column) { return kStageLayout[(25 * band + row) * 155 + column]; }

std::map<int, int> bandCounts(int band) {
    std::map<int, int> counts;
    for (int i = 0; i < kBandCells; ++i) ++counts[kStageLayout[band * kBandCells + i]];
    return counts;
}

TEST(StageLayoutTest, TileCountsPerBand) {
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

bool isEnemyMarker(int code) {
    return code == 141 || code == 267 || code == 45 || code == 46 || code == 173 || code == 174 ||
           code == 175;
}

TEST(StageLayoutTest, EnemyMarkersAndBossSlots) {
    const int totals[kBandCount] = {4, 13, 24, 56, 50, 0};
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
            ASSERT_LT(b[1], static_cast<int>(scan.size()));
            EXPECT_EQ(scan[b[1]][0], b[2]) << band;
            EXPECT_EQ(scan[b[1]][1], b[3]) << band;
            bossSlots.insert(b[1]);
        }
        for (int slot = 0; slot < static_cast<int>(scan.size()); ++slot) {
            bool boss = scan[slot][2] == 45 || scan[slot][2] == 46;
            EXPECT_EQ(boss, bossSlots.count(slot) == 1) << "band " << band << " slot " << slot;
        }
    }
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
    for (int band = 0; band < kBandCount; ++band)
        for (int row = 0; row <= 18; ++row) EXPECT_NE(at(band, row, 0), 0) << band << " " << row;
}

std::vector<std::pair<int, int>> cellsOf(int band, int code) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 155; ++column)
            if (at(band, row, column) == code) cells.push_back({row, column});
    return cells;
}

std::vector<std::pair<int, int>> rect(int r0, int r1, int c0, int c1) {
    std::vector<std::pair<int, int>> cells;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cells.push_back({r, c});
    return cells;
}

TEST(StageLayoutTest, PassThroughMarkersAndItems) {
    auto band2 = cellsOf(2, 266);
    ASSERT_EQ(band2.size(), 59u);
    EXPECT_EQ(band2.front(), std::make_pair(14, 15));
    EXPECT_EQ(band2.back(), std::make_pair(17, 39));
    for (auto [r, c] : band2) {
        EXPECT_GE(r, 14);
        EXPECT_LE(r, 17);
        EXPECT_GE(c, 15);
        EXPECT_LE(c, 39);
    }
    EXPECT_EQ(cellsOf(3, 266),
              (std::vector<std::pair<int, int>>{{1, 96}, {2, 96}, {3, 96}, {4, 62}, {5, 62}}));
    // The hollow behind the blocks at columns 15-16 holds the knife and three hearts.
    EXPECT_EQ(at(2, 17, 10), 48);
    for (int c = 11; c <= 13; ++c) EXPECT_EQ(at(2, 17, c), 425);
    EXPECT_EQ(at(2, 18, 10), 265);
    EXPECT_EQ(at(2, 17, 15), 266);
    int hearts79 = 0;
    for (auto [r, c] : cellsOf(2, 425)) hearts79 += r >= 7 && r <= 9;
    EXPECT_EQ(hearts79, 3);
    // The hidden weapon on its ledge below the visible area.
    EXPECT_EQ(at(3, 19, 25), 47);
    for (int c = 24; c <= 26; ++c) EXPECT_NE(at(3, 20, c), 0);
    EXPECT_EQ(cellsOf(0, 48), (std::vector<std::pair<int, int>>{{16, 21}}));
    EXPECT_EQ(cellsOf(0, 425), (std::vector<std::pair<int, int>>{{16, 23}}));
    EXPECT_EQ(cellsOf(1, 425), (std::vector<std::pair<int, int>>{{2, 65}, {6, 125}}));
}

TEST(StageLayoutTest, EventGroupCells) {
    EXPECT_EQ(cellsOf(4, 6), rect(7, 11, 24, 24));
    EXPECT_EQ(cellsOf(4, 38), rect(3, 6, 52, 52));
    EXPECT_EQ(cellsOf(4, 166), rect(3, 4, 128, 129));
    auto bar102 = rect(7, 7, 67, 112);
    for (auto cell :
         std::vector<std::pair<int, int>>{{8, 67}, {8, 112}, {13, 59}, {14, 59}, {15, 59}})
        bar102.push_back(cell);
    std::sort(bar102.begin(), bar102.end());
    EXPECT_EQ(cellsOf(4, 102), bar102);
    auto bar70 = rect(13, 13, 68, 121);
    for (auto cell : std::vector<std::pair<int, int>>{
             {11, 68}, {12, 68}, {11, 121}, {12, 121}, {13, 60}, {14, 60}, {15, 60}})
        bar70.push_back(cell);
    std::sort(bar70.begin(), bar70.end());
    EXPECT_EQ(cellsOf(4, 70), bar70);
    for (auto [r, c] : cellsOf(3, 134)) {
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 18);
        EXPECT_GE(c, 63);
        EXPECT_LE(c, 95);
    }
    for (auto [r, c] : cellsOf(4, 233))
        EXPECT_TRUE((r == 8 && c >= 68 && c <= 111) || (r == 11 && (c - 34) % 5 == 0 && c <= 49))
            << r << " " << c;
}

TEST(StageLayoutTest, BandStructures) {
    // Band 0: ground with its two pits, the dividing wall, the tunnel beneath it, the posts.
    for (int c = 0; c < 155; ++c) {
        bool pit17 = c == 82 || c == 83 || (c >= 100 && c <= 103);
        bool pit18 = c == 82 || c == 83 || c == 100 || c == 101;
        EXPECT_EQ(at(0, 17, c), pit17 ? 0 : 265) << c;
        EXPECT_EQ(at(0, 18, c), pit18 ? 0 : 265) << c;
    }
    for (auto [r, c] : rect(0, 18, 84, 99)) EXPECT_EQ(at(0, r, c), 265);
    for (auto [r, c] : rect(19, 20, 82, 101)) EXPECT_EQ(at(0, r, c), 0);
    for (auto [r, c] : rect(21, 21, 81, 102)) EXPECT_EQ(at(0, r, c), 265);
    for (int r : {19, 20}) EXPECT_EQ(at(0, r, 81) * at(0, r, 102), 265 * 265);
    for (int c : {33, 43, 61}) EXPECT_EQ(at(0, 16, c), 265);
    // Band 1: ground over the whole width and the wall of 161.
    for (auto [r, c] : rect(15, 18, 0, 154)) EXPECT_EQ(at(1, r, c), 265);
    for (int r = 0; r <= 14; ++r) EXPECT_EQ(at(1, r, 0), 161);
    // Band 2: the ground either side of the gap, the posts, the keep's reach to row 0.
    for (int c = 54; c < 90; ++c)
        EXPECT_TRUE(at(2, 15, c) == 0 || c == 69 || c == 72 || c == 75) << c;
    for (int c = 90; c < 155; ++c) EXPECT_EQ(at(2, 15, c), 265) << c;
    for (auto [r, c] : std::vector<std::pair<int, int>>{{16, 61}, {16, 67}, {17, 64}})
        EXPECT_EQ(at(2, r, c), 265);
    for (int r = 0; r <= 14; ++r) EXPECT_EQ(at(2, r, 0), 194);
    for (auto [r, c] : std::vector<std::pair<int, int>>{
             {12, 20}, {12, 21}, {14, 42}, {14, 43}, {14, 91}, {14, 92}})
        EXPECT_EQ(at(2, r, c), 233);
    EXPECT_NE(at(2, 0, 95) * at(2, 0, 120), 0);
    // Band 3: the walls of the middle section, its open exit, the pit's hazard pairs.
    for (int r = 0; r <= 18; ++r) EXPECT_EQ(at(3, r, 62), (r == 4 || r == 5) ? 266 : 265) << r;
    for (int r = 0; r <= 16; ++r)
        EXPECT_EQ(at(3, r, 96), (r >= 1 && r <= 3) ? 266 : (r >= 15 ? 0 : 265)) << r;
    for (int c = 65; c <= 95; ++c)
        for (int r : {17, 18}) EXPECT_TRUE(at(3, r, c) == 0 || at(3, r, c) == 134) << c;
    for (int c = 16; c <= 41; ++c) EXPECT_EQ(at(3, 17, c), 0) << c;
    for (int c : {28, 29, 31, 32, 34, 35, 37, 38}) EXPECT_EQ(at(3, 18, c), 233);
    for (int c = 99; c <= 115; ++c)
        EXPECT_TRUE(at(3, 5, c) == 233 || at(3, 5, c) == 0 || at(3, 5, c) == 141) << c;
    // Band 4: the corridor's ceiling rows, floor and row 1 with its one Gamma.
    for (int c = 1; c < 155; ++c) {
        EXPECT_EQ(at(4, 0, c), 194);
        EXPECT_EQ(at(4, 2, c), 194);
        EXPECT_EQ(at(4, 16, c), 194);
        EXPECT_EQ(at(4, 17, c), 194);
        EXPECT_EQ(at(4, 1, c), c == 1 ? 173 : 0);
    }
    EXPECT_EQ(at(4, 18, 1), 173);
    // Band 5: wall, floor and the two lines of letters within their rows and columns.
    for (auto [r, c] : rect(17, 18, 0, 154)) EXPECT_EQ(at(5, r, c), 265);
    for (int r = 0; r <= 16; ++r) EXPECT_EQ(at(5, r, 0), 265);
    int minC[2] = {155, 155}, maxC[2] = {-1, -1};
    for (auto [r, c] : cellsOf(5, 66)) {
        int line = r >= 10;
        EXPECT_TRUE((r >= 3 && r <= 7) || (r >= 10 && r <= 14)) << r;
        minC[line] = std::min(minC[line], c);
        maxC[line] = std::max(maxC[line], c);
    }
    EXPECT_EQ(minC[0], 1);
    EXPECT_EQ(maxC[0], 119);
    EXPECT_EQ(minC[1], 102);
    EXPECT_EQ(maxC[1], 148);
}

// Reachability on the grid, by the player's reach: a jump climbs up to 4 tiles (3 columns
// across at that height, 4 at 2-3 tiles, 5 at 0-1 tiles), drops fall straight, a fall past
// row 20 is a death. Markers and pass-through blocks are empty; event groups vanish when their
// trigger is met, so the state is the standing cell plus the set of groups gone.
class Reach {
public:
    explicit Reach(int band) : band_(band) {
        if (band == 3) groups_ = {134};
        if (band == 4) groups_ = {6, 38, 166, 70, 102};
    }

    struct State {
        int row, column, gone;
        bool operator<(const State& o) const {
            return std::tie(row, column, gone) < std::tie(o.row, o.column, o.gone);
        }
    };

    bool solid(int r, int c, int gone) const {
        if (c < 0 || c >= 155) return true;
        if (r < 0 || r >= 25) return false;
        int k = at(band_, r, c);
        if (k == 0 || isMarkerCode(k)) return false;
        for (size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g] == k && (gone >> g & 1)) return false;
        return true;
    }

    int trigger(int x, int y, int gone) const {
        if (band_ == 3 && x >= 3072) gone |= 1;
        if (band_ == 4) {
            int m = x + 16;
            if (m >= 736) gone |= 1;
            if (m >= 1632 && y <= 224) gone |= 2;
            if (m >= 1856 && m <= 1888 && y >= 480) gone |= 4;
            if (x >= 4000 && x <= 4032 && y >= 288 && y <= 352) gone |= 8;
            if (m >= 3648 && m <= 3680 && y <= 160) gone |= 16;
        }
        return gone;
    }

    // Falls from (r, c) to the standing row, noting triggers on the way; -1 for a death.
    int fall(int r, int c, int& gone) const {
        while (!solid(r + 1, c, gone)) {
            ++r;
            if (r > 20) return -1;
            gone = trigger(32 * c, 32 * r, gone);
        }
        return r;
    }

    std::vector<State> moves(const State& s) const {
        std::vector<State> out;
        auto land = [&](int r, int c, int gone) {
            gone = trigger(32 * c, 32 * r, gone);
            int r2 = fall(r, c, gone);
            if (r2 >= 0) out.push_back({r2, c, gone});
        };
        for (int d : {-1, 1})
            if (!solid(s.row, s.column + d, s.gone)) land(s.row, s.column + d, s.gone);
        int free = 0;
        while (free < 5 && !solid(s.row - free - 1, s.column, s.gone)) ++free;
        if (free == 0) return out;
        int g = trigger(32 * s.column, std::max(32 * s.row - 150, 32 * (s.row - free)), s.gone);
        for (int i = 1; i <= std::min(free, 4); ++i)
            g = trigger(32 * s.column, 32 * (s.row - i), g);
        land(s.row, s.column, g);
        const int maxAcross[5] = {5, 5, 4, 4, 3};
        for (int h = 0; h <= 4 && h + 1 <= free; ++h)
            for (int d : {-1, 1}) {
                int gone = g;
                for (int dx = 1; dx <= maxAcross[h]; ++dx) {
                    int c = s.column + d * dx;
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
        State start{fall(14, 5, gone), 5, gone};
        std::set<State> seen{start};
        std::vector<State> queue{start};
        std::map<State, std::vector<State>> from;
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const State& n : moves(queue[i])) {
                from[n].push_back(queue[i]);
                if (seen.insert(n).second) queue.push_back(n);
            }
        }
        std::set<State> good;
        std::vector<State> back;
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
    std::vector<int> groups_;
};

TEST(StageLayoutTest, EveryBandCanBeFinishedFromItsStart) {
    // The column from which the player can reach the band's (last) boss.
    const int goalColumn[kBandCount] = {128, 132, 128, 128, 136, 140};
    for (int band = 0; band < kBandCount; ++band) {
        std::vector<Reach::State> stuck;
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
    for (const auto& s : seen) nearFirstIron |= s.column >= 64 && s.column <= 81 && s.row == 16;
    EXPECT_TRUE(nearFirstIron);
}

TEST(StageLayoutTest, SecretWeaponLedgeCanBeLeft) {
    std::vector<Reach::State> stuck;
    std::set<Reach::State> seen = Reach(3).explore(128, stuck);
    bool onLedge = false;
    for (const auto& s : seen) onLedge |= s.row == 19 && s.column >= 24 && s.column <= 26;
    EXPECT_TRUE(onLedge);
    EXPECT_TRUE(stuck.empty());
}

}  // namespace
