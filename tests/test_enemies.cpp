// test_enemies.cpp -- spawning from markers, waking, walls and falls, the Grenade's hops and blast,
// the Gamma's shots, culling and life bars.
#include <algorithm>
#include <set>
#include <vector>

#include "app/end_sequence.h"
#include "enemy_fixture.h"
#include "player/player_graphics.h"

namespace {

using EnemyTest = EnemyFixture;

// One map serves all the bands: each is spawned into cleared arrays, and every slot is read back
// against the marker cell its enemy stands on. Band 5 has no enemies, so there every slot must
// stay empty.
TEST_F(EnemyTest, SpawnFillsSlotsInScanOrderWithBossesInTheirSlots) {
    const struct {
        int band, count;
        std::set<int> bossSlots;
    } cases[] = {{0, 4, {1, 2}},    {1, 13, {4}},      {2, 24, {19}},
                 {3, 56, {39, 46}}, {4, 50, {33, 46}}, {5, 0, {}}};
    fillStageMap(s->map);
    for (const auto& c : cases) {
        resetEnemies(s->enemies, s->enemyShots);
        // resetEnemies is not handed the boss flags, so they are cleared here; a flag left from
        // the band before would join this band's boss set.
        std::memset(s->bossFlags, 0, sizeof s->bossFlags);
        // The flag lets a band spawn once. spawnEnemies sets it to 0, and the repeat call at the
        // end of the loop passes that 0 and must report no enemies.
        uint8_t pending = 1;
        ASSERT_EQ(spawnEnemies(c.band, pending, s->map, s->enemyHp, s->enemies, s->bossFlags,
                               s->enemyCentreX, s->enemyCentreY),
                  c.count);
        EXPECT_EQ(pending, 0);
        int previousCell = -1;
        std::set<int> bosses;
        for (int n = 0; n < kEnemySlots; ++n) {
            const Actor& e = s->enemies[n];
            // Slots fill from 0 without gaps, so from the expected count on each one must be free,
            // which a null sheet marks.
            if (n >= c.count) {
                EXPECT_EQ(e.sheet, nullptr) << c.band << " " << n;
                continue;
            }
            const int k = es().kind[n];
            ASSERT_TRUE(k >= 0 && k < kEnemyKindCount);
            const EnemyKindInfo& info = kEnemyKinds[k];
            // An enemy starts at the corner of its marker's 32-pixel cell, so dividing gives the
            // cell back: x 736 is column 23.
            const int row = (int)e.y / 32, column = (int)e.x / 32;
            EXPECT_EQ(cellCode(s->map, c.band, row, column), info.mapCode);
            const int cell = row * kMapColumns + column;
            // Cells are numbered row by row, so a rising number means the scan goes along a row
            // before the next one down. It also rules out two enemies from one marker.
            EXPECT_GT(cell, previousCell) << "scan order, band " << c.band << " slot " << n;
            previousCell = cell;
            EXPECT_EQ(e.sheet, &(es().*info.sheet));
            EXPECT_EQ(e.birthFrame, FrameCounter);
            EXPECT_EQ(e.vx, 0.0f);
            EXPECT_EQ(s->enemyHp[n], info.hitPoints);
            EXPECT_EQ(s->enemyCentreX[n], info.centreX);
            if (s->bossFlags[n]) bosses.insert(n);
            // Slots follow scan order, so each marker added to a map ahead of an Iron pushes it
            // one slot higher; this catches the one that pushes it past the limit.
            if (k == Iron) {
                EXPECT_LT(n, kIronChargeSlotLimit);
            }
        }
        EXPECT_EQ(bosses, c.bossSlots) << c.band;
        // Band 3's Moai markers on its first row appear at y = 0 when their own band starts.
        if (c.band == 3) {
            EXPECT_EQ(s->enemies[0].x, 23.0f * 32);
            EXPECT_EQ(s->enemies[0].y, 0.0f);
        }
        // A second call in the same band does nothing.
        EXPECT_EQ(spawnEnemies(c.band, pending, s->map, s->enemyHp, s->enemies, s->bossFlags,
                               s->enemyCentreX, s->enemyCentreY),
                  0);
    }
}

TEST_F(EnemyTest, MarkersBeyondTheHundredthFindNoSlotAndStillLeaveTheMap) {
    // i / 150 is 0 for all 120 markers, so they fill row 1 from column 0 to 119. The last slot,
    // 99, therefore gets column 99 at x 3168, and 20 markers are left over.
    for (int i = 0; i < 120; ++i) setCell(2, 1 + i / 150, i % 150, 141);
    setCell(3, 0, 0, 141);  // the next band is not read
    EXPECT_EQ(spawn(2), kEnemySlots);
    EXPECT_EQ(s->enemies[99].x, 99.0f * 32);
    frame(2);
    int left = 0;
    // Any cell that is not 0 counts, because the test puts nothing but markers in band 2. The 20
    // that got no slot must be gone too, or they would be left as tiles.
    for (int i = 0; i < kBandCells; ++i) left += s->map.cells[2 * kBandCells + i] != 0;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(cellCode(s->map, 3, 0, 0), 141);
}

// In a band's first frame the marker cells are still in the map when the walkers first meet the
// tiles: a 64-pixel walker finds its own marker at its left side and turns; a Moai finds it on
// both sides and keeps going left. Then the markers go, before anything is drawn.
TEST_F(EnemyTest, WalkersMeetTheirOwnMarkerInTheFirstFrame) {
    // The floor's top is at y 384. A 32-pixel Moai in row 11 and the 64-pixel walkers in row 10
    // all end there, so they stand on it from the first frame.
    floorRow(1, 12, 0, 60);
    setCell(1, 11, 5, 141);   // Moai
    setCell(1, 10, 10, 267);  // Cube
    setCell(1, 10, 20, 174);  // Malphas
    ASSERT_EQ(spawn(1), 3);
    frame(1);
    EXPECT_EQ(s->enemies[0].vx, 2.0f);   // Cube (row 10 comes first)
    EXPECT_EQ(s->enemies[1].vx, 4.0f);   // Malphas
    EXPECT_EQ(s->enemies[2].vx, -1.0f);  // Moai
    for (int i = 0; i < kBandCells; ++i)
        EXPECT_FALSE(enemyKindOfMarker(s->map.cells[kBandCells + i]) >= 0) << i;
    // The second frame runs without markers, so the Cube must keep the direction it turned to.
    // Once a walker is under way, flip shows its side: 1 for right, 0 for left.
    frame(1);
    EXPECT_EQ(s->enemies[0].vx, 2.0f);
    EXPECT_EQ(s->enemies[0].flip, 1);  // walks right: mirrored
    EXPECT_EQ(s->enemies[2].flip, 0);
}

TEST_F(EnemyTest, FirstFrameOfEveryBandDrawsNoEnemyMarker) {
    for (int band = 0; band <= 4; ++band) {
        // With this flag at 0 the saved band is the start band. Were it set, every round would
        // start in band 1 and the other bands would go unchecked.
        playerGraphics->skipTutorial = 0;
        endSequence->savedBand = band;
        setUpGameScene(*s);
        headlessClearDraws();
        PlatClearScreen();
        gameSceneFrame(*s);
        ++FrameCounter;
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        int tiles = 0;
        for (int i = 0; i < n; ++i) {
            if (d[i].image != s->tileset.image || s->tileset.columns == 0) continue;
            ++tiles;
            // Turns the drawn part of the tileset back into a map code, counted from 1 row by row.
            // With 10 columns, srcX 64 and srcY 32 give 1 * 10 + 2 + 1 = 13.
            const int code = (d[i].srcY / 32) * s->tileset.columns + d[i].srcX / 32 + 1;
            EXPECT_LT(enemyKindOfMarker(code), 0) << "band " << band << " code " << code;
        }
        // Without a single tile drawn the loop above would pass having checked nothing.
        EXPECT_GT(tiles, 0);
    }
}

// From x 1056, a camera at 224 leaves the Moai 832 pixels in, and one at 192 leaves the Cube and
// Malphas 864 in: the 800-pixel view plus the walker's own width. A camera one pixel short of that
// must leave it asleep.
TEST_F(EnemyTest, WalkersWakeAsTheCameraNearsAndThenWalkForGood) {
    const struct {
        EnemyKind kind;
        float wakeCamera, speed, fall;
    } cases[] = {{Moai, 224, 1, 3}, {Cube, 192, 2, 2}, {Malphas, 192, 4, 3}};
    for (const auto& c : cases) {
        Actor& e = put(0, c.kind, 1056, 100);
        cameraX = c.wakeCamera - 1;
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        EXPECT_EQ(e.vx, 0.0f) << c.kind;
        EXPECT_EQ(e.flip, 1);  // asleep: drawn mirrored
        cameraX = c.wakeCamera;
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        EXPECT_EQ(e.vx, -c.speed) << c.kind;
        EXPECT_EQ(e.vy, c.fall);
        EXPECT_EQ(e.flip, 0);
        // Camera 0 puts the walker 1056 pixels in, beyond either waking distance. A wake test
        // repeated for a moving walker would stop it or send it left again.
        cameraX = 0;
        e.vx = c.speed;  // turned at a wall: the camera no longer matters
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        EXPECT_EQ(e.vx, c.speed);
    }
}

TEST_F(EnemyTest, MoaiTurnsAtAWallThenFallsIntoAPitAndLeavesThePlay) {
    floorRow(1, 12, 0, 30);
    for (int r = 0; r < 12; ++r) setCell(1, r, 2, 265);  // wall at x 64..95
    for (int c = 8; c <= 9; ++c) setCell(1, 12, c, 0);   // pit at x 256..319
    Actor& moai = put(0, Moai, 160, 352);
    float leftmost = 160;
    int turnedAt = -1;
    // At 1 pixel a frame it takes 66 frames to the wall and about 162 back to the pit, then about
    // 94 at 3 pixels a frame to fall from 352 past 632. So 800 frames are ample, and the loop ends
    // once the slot is freed.
    for (int f = 0; f < 800 && moai.sheet; ++f) {
        frame(1);
        if (moai.x < leftmost) leftmost = moai.x;
        if (turnedAt < 0 && moai.vx > 0) turnedAt = f;
    }
    EXPECT_GE(turnedAt, 0);
    EXPECT_EQ(leftmost, 94.0f);      // its left probe, one pixel in, touches the wall at 95
    EXPECT_EQ(moai.sheet, nullptr);  // fell through the pit and out of view
    // The position can still be read here because culling clears only the sheet and leaves x and y
    // as they were.
    EXPECT_GT(moai.y, 632.0f);
}

// Frame 0 is the frame the Grenade is placed in.
TEST_F(EnemyTest, GrenadeRestsFiftyFramesAndHopsThirtyTwo) {
    floorRow(1, 12, 0, 30);
    setCell(1, 11, 5, 175);
    ASSERT_EQ(spawn(1), 1);
    Actor& g = s->enemies[0];
    const float y0 = 352;
    std::vector<int> starts, landings;
    std::vector<float> ys;
    for (int f = 0; f < 200; ++f) {
        // Read before the frame, so that a change across it marks a start or a landing. The sheet
        // is checked only when both readings agree, which leaves the frames of the change itself
        // out.
        const uint8_t was = es().jumping[0];
        frame(1);
        ys.push_back(g.y);
        if (!was && es().jumping[0]) starts.push_back(f);
        if (was && !es().jumping[0]) landings.push_back(f);
        if (was && es().jumping[0]) {
            EXPECT_EQ(g.sheet, &es().grenadeJumpSheet) << f;
        }
        if (!was && !es().jumping[0]) {
            EXPECT_EQ(g.sheet, &es().grenadeSheet) << f;
        }
    }
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(landings.size(), 1u);
    EXPECT_EQ(starts[0], 50);
    EXPECT_EQ(landings[0], starts[0] + 32);
    EXPECT_EQ(starts[1], landings[0] + 50);
    // The heights fit steps that shrink by one a frame: 16 + 15 + ... + 1 = 136 at the top, then
    // the same steps back down, which ends at y0 32 frames after the start.
    EXPECT_EQ(ys[starts[0]], y0 - 16);
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), y0 - 136);
    EXPECT_EQ(ys[starts[0] + 16], y0 - 136);  // the top of the hop
    EXPECT_EQ(ys[landings[0]], y0);
    EXPECT_EQ(g.vx, 0.0f);
    EXPECT_EQ(g.vy, 0.0f);
}

TEST_F(EnemyTest, GrenadeHopsAtOnceWhenThePlayerJumps) {
    floorRow(1, 12, 0, 30);
    Actor& g = put(0, Grenade, 160, 352);
    // Two frames are far short of the 50 of a normal rest, so the hop in the third can come only
    // from the jump passed to frame().
    frame(1);
    frame(1);
    EXPECT_EQ(es().jumping[0], 0);
    frame(1, 1);
    EXPECT_EQ(es().jumping[0], 1);
    EXPECT_EQ(g.y, 352.0f - 16);
}

TEST_F(EnemyTest, GrenadeThatHitsACeilingDropsTenThenFalls) {
    floorRow(1, 12, 0, 30);
    floorRow(1, 8, 0, 30);  // ceiling at y 256..287
    Actor& g = put(0, Grenade, 160, 352);
    frame(1, 1);
    float prev = g.y;
    bool hit = false;
    // 40 frames are more than a full hop's 32, so a Grenade that never lands shows up below as
    // still jumping.
    for (int f = 0; f < 40 && es().jumping[0]; ++f) {
        frame(1);
        // A free hop would climb to 352 - 136 = 216. Under this ceiling, whose lower edge is at
        // 288, it may reach at most 10 pixels in.
        EXPECT_GE(g.y, 288.0f - 10);
        if (hit) {
            EXPECT_GT(g.y, prev) << f;  // only down after the ceiling
        } else if (g.y > prev) {
            // The first frame that moves down is taken as the hit; each one after it must go
            // further down. The check after the loop makes sure that this happened at all.
            hit = true;
        }
        prev = g.y;
    }
    EXPECT_TRUE(hit);
    EXPECT_EQ(es().jumping[0], 0);
    EXPECT_EQ(g.y, 352.0f);
}

TEST_F(EnemyTest, DeadGrenadesExplodeOnceInTheSharedSlot) {
    put(3, Grenade, 400, 200);
    put(7, Grenade, 600, 300);
    // Both Grenades are still alive in this call, so it must start nothing; the blast belongs to
    // the call after their sheets are gone.
    explodeDeadGrenades(s->enemies, s->explosions, &s->bombBlastSheet);
    EXPECT_EQ(s->explosions[99].sheet, nullptr);
    s->enemies[3].sheet = nullptr;
    s->enemies[7].sheet = nullptr;
    explodeDeadGrenades(s->enemies, s->explosions, &s->bombBlastSheet);
    // Both deaths write slot 99 in one call, and slot 7 comes last: 600 - 48 = 552 and 300 - 48 =
    // 252.
    const Actor& blast = s->explosions[99];
    ASSERT_EQ(blast.sheet, &s->bombBlastSheet);
    EXPECT_EQ(blast.x, 600.0f - 48);  // the higher slot's
    EXPECT_EQ(blast.y, 300.0f - 48);
    // The counter moves on so that a blast started again would carry a newer birthFrame; the old
    // one proves that a death counts once.
    ++FrameCounter;
    explodeDeadGrenades(s->enemies, s->explosions, &s->bombBlastSheet);
    EXPECT_EQ(blast.birthFrame, FrameCounter - 1);
}

TEST_F(EnemyTest, GammaShootsStraightDownOrUpWhenThePlayerPassesUnderOrOver) {
    const struct {
        float playerX, playerY;
        int32_t timer;
        bool fires;
        float vy;
        // Compared exactly, so the f on the literals matters: 3.1415927f widened to double is not
        // the same number as 3.1415927.
        double angle;
    } cases[] = {
        {410, 448, 100, true, 5, 0.0},          // below it
        {380, 40, 100, true, -5, 3.1415927f},   // above it
        {400, 100, 100, true, -5, 3.1415927f},  // level counts as above
        {433, 448, 100, false, 0, 0},           // 32 pixels aside or more
        {368, 448, 100, false, 0, 0},          {410, 448, 99, false, 0, 0},  // not reloaded
    };
    for (const auto& c : cases) {
        resetEnemies(s->enemies, s->enemyShots);
        Actor& g = put(2, Gamma, 400, 100);
        // The fraction must not reach the shot: 400.6 has to give 400 + 12 = 412, not 412.6.
        g.x = 400.6f;
        es().attackTimer[2] = c.timer;
        player().x = c.playerX;
        player().y = c.playerY;
        plays();
        updateEnemyAttacks(s->enemyShots, s->enemies, player(), s->effects, s->soundBank,
                           s->enemyHp);
        const Actor& shot = s->enemyShots[0];
        if (!c.fires) {
            EXPECT_EQ(shot.sheet, nullptr);
            EXPECT_EQ(es().attackTimer[2], c.timer + 1);
            continue;
        }
        ASSERT_EQ(shot.sheet, &es().gammaShotSheet);
        EXPECT_EQ(shot.x, 412.0f);
        EXPECT_EQ(shot.y, 110.0f);
        EXPECT_EQ(shot.vx, 0.0f);
        EXPECT_EQ(shot.vy, c.vy);
        EXPECT_EQ(shot.angle, c.angle);
        // Counting on from 1, the timer is back at 100 after 99 calls, so the next shot can come
        // in the 100th call after this one.
        EXPECT_EQ(es().attackTimer[2], 1);
        EXPECT_EQ(plays(), "sound/gamma_shot.wav;");
    }
}

TEST_F(EnemyTest, GammaFollowsThePlayerSidewaysOnlyOnScreen) {
    Actor& g = put(0, Gamma, 400, 100);
    const struct {
        float camera, playerX, vx;
        int flip;
    } cases[] = {{-432, 300, 2, 1}, {0, 300, -2, 0}, {0, 500, 2, 1}, {0, 400, 0, 1}};
    // Set once, before the loop. In the first case the player is to the left, yet the Gamma must
    // keep this 2 because it is off screen; in the others its speed follows the player's side.
    g.vx = 2;
    for (const auto& c : cases) {
        cameraX = c.camera;  // -432 puts it 832 pixels in: off screen, it keeps going
        player().x = c.playerX;
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        EXPECT_EQ(g.vx, c.vx) << c.playerX;
        EXPECT_EQ(g.flip, c.flip);
    }
}

TEST_F(EnemyTest, EnemiesLeaveOnlyUpOrDownAndShotsOnEverySide) {
    // All limits are inclusive. Shots live from 968 to 1864, that is from 32 pixels left of the
    // camera to 864 right of it. Enemies have no sideways limit, since a band's are all placed at
    // its start and the far ones must wait for the camera.
    cameraX = 1000;
    const struct {
        bool shot;
        float x, y;
        bool kept;
    } cases[] = {
        {false, 1000, 632, true},  {false, 1000, 633, false}, {false, 1000, -32, true},
        {false, 1000, -33, false}, {false, 9000, 300, true},  {false, -500, 300, true},
        {true, 967, 300, false},   {true, 968, 300, true},    {true, 1864, 300, true},
        {true, 1865, 300, false},  {true, 1200, 633, false},  {true, 1200, -33, false},
    };
    for (const auto& c : cases) {
        Actor& a = c.shot ? s->enemyShots[5] : s->enemies[5];
        placeActor(a, &es().moaiSheet, 0, 0);
        a.x = c.x;
        a.y = c.y;
        cullEnemiesAndShots(s->enemies, s->enemyShots);
        EXPECT_EQ(a.sheet != nullptr, c.kept) << c.shot << " " << c.x << " " << c.y;
        EXPECT_EQ(a.x, c.x);  // freed where it was
    }
}

// The fill is the bar's width times the share of hit points left, cut to whole pixels: 75 fill all
// of an Iron's 256, so 1 gives 256 / 75 = 3.41, drawn as 3.
TEST_F(EnemyTest, LifeBarShowsTheHitPointsLeftAcrossTheCell) {
    const struct {
        EnemyKind kind;
        int32_t hp, fill, width;
    } cases[] = {{Cube, 7, 44, 64},    {Iron, 1, 3, 256},   {Moai, 1, 16, 32},
                 {Wheel, 25, 64, 128}, {Gamma, 3, 19, 32},  {Malphas, 5, 20, 64},
                 {Grenade, 1, 32, 32}, {Iron, 75, 256, 256}};
    cameraX = 100;
    for (const auto& c : cases) {
        put(4, c.kind, 500, 200);
        // The bar sits on whole pixels: 500.7 moved by the offset of -100 must be drawn at 400.
        s->enemies[4].x = 500.7f;
        s->enemyHp[4] = c.hp;
        headlessClearDraws();
        drawEnemyLifeBars(s->enemies, -100, s->enemyHp);
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        const bool boss = c.kind == Iron || c.kind == Wheel;
        // A boss's bar is thicker and outlined in black; an ordinary one is the fill and frame.
        ASSERT_EQ(n, boss ? 5 : 2) << c.kind;
        const HeadlessDraw* fill = nullptr;
        const HeadlessDraw* frame = nullptr;
        const HeadlessDraw* outline = nullptr;
        for (int i = 0; i < n; ++i) {
            if (d[i].filled && d[i].colour == PlatColor(255, 0, 0)) fill = &d[i];
            if (!d[i].filled && d[i].colour == PlatColor(128, 128, 0)) frame = &d[i];
            if (d[i].filled && d[i].colour == PlatColor(0, 0, 0)) outline = &d[i];
        }
        // The search leaves a pointer null when no draw matches, so the test has to stop here
        // before the lines below read through them.
        ASSERT_TRUE(fill && frame) << c.kind;
        EXPECT_EQ(fill->x, 400.0f);
        EXPECT_EQ(fill->y, 200.0f);
        EXPECT_EQ(fill->w, (float)c.fill) << c.kind << " " << c.hp;
        EXPECT_EQ(fill->h, boss ? 10.0f : 5.0f);
        EXPECT_EQ(frame->w, (float)c.width);
        // Subtracting d gives a draw's place in the log, and a later draw covers an earlier one.
        EXPECT_LT(fill - d, frame - d) << "the frame over the fill";
        if (!boss) continue;
        ASSERT_TRUE(outline);
        // The outline reaches 2 pixels past the bar on both sides, hence 400 - 2 and a width 4
        // larger.
        EXPECT_EQ(outline->x, 398.0f);
        EXPECT_EQ(outline->w, (float)c.width + 4);
        EXPECT_LT(outline - d, fill - d) << "the outline under the fill";
    }
}

}  // namespace
