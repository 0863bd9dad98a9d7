// test_thrown_weapons.cpp -- weapons in flight: walls, hits and kills, the sword's one hit per
// swing, the bomb's arc and blast, the arrow's steering, boss kills and the band they clear.
#include <cmath>

#include "weapon_world.h"

namespace {

using ThrownTest = WeaponWorld;

TEST_F(ThrownTest, KnifeAndLanceStopAtTheFirstWallCellTheyTouch) {
    const struct {
        int32_t kind;
        float stopX;
    } cases[] = {{Knife, 300.0f}, {Lance, 304.0f}};
    for (const auto& c : cases) {
        // Each case needs its own fresh world. The sound check below expects one play per case,
        // and a count carried over from the knife would make it two for the lance.
        SetUp();
        for (int r = 0; r < kBandRows; ++r) setCell(r, 10);  // x 320 to 351
        setWeapon(c.kind);
        frame(PAD_X);
        float lastX = 0.0f;
        int guard = 0;
        while (thrown[0].sheet && guard++ < 100) {
            // Read before the frame is stepped, so after the loop lastX holds the position at the
            // start of the frame that freed the slot. The guard ends the loop after 100 frames if
            // no wall stops the weapon.
            lastX = thrown[0].x;
            frame(0);
        }
        EXPECT_EQ(lastX, c.stopX);
        EXPECT_EQ(effects[0].sheet, &weaponSystem->hitSparkSheet);
        EXPECT_EQ(effects[0].x, c.stopX - 16.0f) << "the spark is centred on the weapon";
        EXPECT_EQ(effects[0].y, 428.0f);
        EXPECT_EQ(effects[0].vx, 0.0f);
        EXPECT_EQ(plays("sound/Hit_map20.wav"), 1);
        EXPECT_EQ(headlessSoundVolume(bank.sounds[SND_HIT_TILE]), 128);
    }
}

// A swing takes 4 from each enemy however many frames it stays in reach: 20 to 16, then 16 to 12
// on the second swing. The two sounds after the first swing are one per enemy.
TEST_F(ThrownTest, SwordHitsEachEnemyOncePerSwing) {
    setWeapon(Sword);
    placeEnemy(3, 200, 440, 20);
    placeEnemy(7, 230, 440, 20);
    frame(PAD_X);
    frames(15, 0);
    EXPECT_EQ(enemyHp[3], 16);
    EXPECT_EQ(enemyHp[7], 16);
    EXPECT_EQ(plays("sound/Hit0.wav"), 2);
    frame(PAD_X);  // the cool-down has passed 15
    frames(12, 0);
    EXPECT_EQ(enemyHp[3], 12);
    EXPECT_EQ(enemyHp[7], 12);
}

TEST_F(ThrownTest, LanceKillRewardsPointsAndASmallExplosion) {
    setWeapon(Lance, 2);  // damage 4
    placeEnemy(5, 300, 448, 2);
    frame(PAD_X);
    frames(30, 0);
    EXPECT_EQ(enemies[5].sheet, nullptr);
    // Hit points are not clamped at zero: 2 minus the lance's 4 leaves -2. What marks the enemy as
    // gone is its null sheet.
    EXPECT_EQ(enemyHp[5], -2);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 2);
    EXPECT_EQ(plays("sound/Explosion14.wav"), 1);
    EXPECT_EQ(thrown[0].sheet, nullptr) << "the lance goes with its hit";
}

TEST_F(ThrownTest, NoPointsFromLevelThreeOn) {
    setWeapon(Knife, 3);
    placeEnemy(5, 300, 448, 1);
    frame(PAD_X);
    frames(20, 0);
    // Checked before the points, so that zero points means an unrewarded kill and not a knife that
    // missed.
    EXPECT_EQ(enemies[5].sheet, nullptr);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 0);
}

TEST_F(ThrownTest, SecretProjectileHitsInEveryFrameOfOverlap) {
    setWeapon(Secret);
    placeEnemy(2, 170, 430, 50);
    frame(PAD_X);
    // Taken after the throwing frame, so the drop checked next must come from the three frames
    // that follow.
    int hp0 = enemyHp[2];
    frames(3, 0);
    EXPECT_LT(enemyHp[2], hp0);
    // Each hit takes 1 and plays the sound once, so the lost hit points equal the play count;
    // three hits would leave 47. Two or more plays are what set this weapon apart from the sword.
    EXPECT_EQ(enemyHp[2], 50 - (plays("sound/Hit0.wav")));
    EXPECT_GE(plays("sound/Hit0.wav"), 2);
}

TEST_F(ThrownTest, DroppedBombRisesEightThenFallsBackOntoTheGrid) {
    setWeapon(Bomb);
    frame(PAD_X | PAD_DOWN);
    ASSERT_EQ(thrown[0].sheet, &weaponSystem->bombSheet);
    // The upward speed starts at 8 and loses 0.5 a frame: 448 - 8 = 440, then steps of 7.5, 7, 6.5
    // and 6 give the other values.
    const float rise[] = {440.0f, 432.5f, 425.5f, 419.0f, 413.0f};
    EXPECT_EQ(thrown[0].y, rise[0]);
    for (int k = 1; k < 5; ++k) {
        frame(0);
        EXPECT_EQ(thrown[0].y, rise[k]) << k;
    }
    float top = thrown[0].y;
    int guard = 0;
    while (weaponSystem->bombAirborne && guard++ < 60) {
        frame(0);
        top = std::min(top, thrown[0].y);
    }
    // The rising steps 8, 7.5 and so on down to 0.5 add up to 68, so the peak is 448 - 68 = 380.
    EXPECT_EQ(top, 380.0f);
    // The fall ends on a row boundary, 14 * 32 = 448, the height the rise began from.
    EXPECT_EQ(thrown[0].y, 448.0f);
    EXPECT_EQ(thrown[0].x, 160.0f);
    frames(10, 0);
    EXPECT_EQ(thrown[0].y, 448.0f) << "a landed bomb burns where it lies";
}

TEST_F(ThrownTest, BombBouncesOffAWall) {
    for (int r = 0; r < kBandRows; ++r) setCell(r, 7);  // x 224 to 255
    setWeapon(Bomb);
    frame(PAD_X);
    EXPECT_EQ(thrown[0].vx, 3.0f);
    bool reversed = false;
    float maxX = 0.0f;
    for (int k = 0; k < 40 && weaponSystem->bombAirborne; ++k) {
        frame(0);
        // Noted as it happens, because the speed may have changed again by the time the bomb
        // lands.
        reversed = reversed || thrown[0].vx == -3.0f;
        maxX = std::max(maxX, thrown[0].x);
    }
    EXPECT_TRUE(reversed);
    // Taking the bomb as 32 wide, its right edge may pass the wall's left side at x 224 by less
    // than 4 pixels, which leaves room for one 3-pixel step before the turn.
    EXPECT_LT(maxX + 32.0f, 224.0f + 4.0f) << "the bomb never sinks into the wall";
    EXPECT_LT(thrown[0].x, maxX);
}

TEST_F(ThrownTest, BlastHitsEachEnemyOnceAndLevelThreeMakesItLarge) {
    const struct {
        int level;
        bool large;
        // The bomb is dropped at x 160, so the blast starts 48 pixels to its left and the large
        // one 80.
        float x;
    } cases[] = {{0, false, 112.0f}, {3, true, 80.0f}};
    for (const auto& c : cases) {
        SetUp();
        setWeapon(Bomb, c.level);
        placeEnemy(9, 200, 448, 20);
        frame(PAD_X | PAD_DOWN);
        // After these 110 frames the blast stands in slot 4, not in the bomb's slot 0; 50 more see
        // it gone and bombThrown back at 0.
        frames(110, 0);
        ASSERT_EQ(thrown[4].sheet, c.large ? &largeBlastSheet : &blastSheet)
            << "the blast follows the burnt-out bomb";
        EXPECT_EQ(thrown[4].x, c.x);
        frames(50, 0);
        EXPECT_EQ(thrown[4].sheet, nullptr);
        // One hit of 15, from 20 to 5, at both levels: level 3 changes the sheet and its position,
        // not the damage. A second hit would have killed the enemy.
        EXPECT_EQ(enemyHp[9], 5);
        EXPECT_NE(enemies[9].sheet, nullptr);
        EXPECT_EQ(weaponSystem->bombThrown, 0);
    }
}

TEST_F(ThrownTest, BlastWaitsWhileNoEnemyLives) {
    setWeapon(Bomb);
    frame(PAD_X | PAD_DOWN);
    // Well past the 110 frames by which the test above finds a blast, so the bomb is being held
    // back. bombThrown staying 1 shows it is still pending.
    frames(150, 0);
    EXPECT_EQ(thrown[4].sheet, nullptr);
    EXPECT_EQ(weaponSystem->bombThrown, 1);
    // At x 600 the enemy is far from the bomb at 160: a living enemy somewhere, not one in range,
    // is what lets the blast start.
    placeEnemy(0, 600, 448, 50);
    frame(0);
    EXPECT_NE(thrown[4].sheet, nullptr);
}

TEST_F(ThrownTest, ArrowTurnsAtMostItsLevelsDegreesTowardAnEnemy) {
    const float kDeg = 0.017453293f;
    const struct {
        int level;
        bool charged;
        float enemyX;
        // 4.712389 is three quarters of a turn. Less one full turn it is -1.5707963, straight up
        // where y grows downward, and the 3-degree turn is added to that.
        float startAngle;
        float angle;
    } cases[] = {
        {0, false, 100, 0.0f, 3 * kDeg},  // turns 3 degrees down toward the enemy
        {2, false, 100, 0.0f, 7 * kDeg},  // 7 at level 2
        {2, true, 100, 0.0f, 0.0f},       // a charged arrow flies straight
        {0, false, 900, 0.0f, 0.0f},      // an enemy off screen does not steer it
        {0, false, 100, 4.712389f, -1.5707963f + 3 * kDeg},  // up, wrapped, turning right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " angle " << c.startAngle);
        SetUp();
        setWeapon(Bow, c.level);
        // Launched at 17, not at the steered speed of 15, so the speed alone tells whether
        // steerArrow acted on the arrow.
        launchSpinningActor(thrown[0], &weaponSystem->arrowSheet, 100, 300, 17.0f, 0.0f,
                            c.startAngle, 0.0);
        weaponSystem->arrowUnguided[0] = c.charged;
        // Below the arrow for the first cases; above it for the one thrown up.
        placeEnemy(4, c.enemyX, c.startAngle > 1.0f ? 50 : 500, 10);
        WeaponActors w = weapons();
        EnemyTargets t = targets();
        steerArrow(0, 4, t, w);
        EXPECT_NEAR(thrown[0].angle, c.angle, 1e-6);
        // The charged arrow comes through here too: its angle stays 0, but its speed is still
        // brought to 15. With the enemy at 900 both angle and speed stay as launched.
        if (c.enemyX < 800) {
            EXPECT_NEAR(std::hypot(thrown[0].vx, thrown[0].vy), 15.0, 1e-4);
        } else {
            EXPECT_EQ(thrown[0].vx, 17.0f);
        }
    }
}

TEST_F(ThrownTest, BossKillClearsTheBandOnItsFirstOrSecondBoss) {
    const struct {
        int band;
        int killsToClear;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band);
        SetUp();
        band = c.band;
        setWeapon(Lance);
        placeEnemy(50, 600, 100, 30);  // an ordinary enemy far away
        for (int k = 1; k <= c.killsToClear; ++k) {
            // On the second pass for bands 3 and 4 this proves that their first boss did not clear
            // them.
            EXPECT_EQ(stageCleared, 0);
            placeEnemy(k, 300, 300, 1, true);
            launchActor(thrown[0], &weaponSystem->lanceSheet, 290, 310, 0, 0);
            // The lance is put straight into its slot without a throw, so its damage is set by
            // hand; 2 against 1 hit point kills.
            slotDamage[0] = 2;
            WeaponActors w = weapons();
            EnemyTargets t = targets();
            HitContext h = {band, 0, player, &blastSheet, &largeBlastSheet, stageCleared, drops};
            weaponsVersusEnemies(t, w, h);
            EXPECT_EQ(enemies[k].sheet, nullptr);
            EXPECT_EQ(explosions[0].sheet, &weaponSystem->bigBlastSheet);
        }
        EXPECT_EQ(stageCleared, 1);
        EXPECT_EQ(enemies[50].sheet, nullptr) << "a clear frees every enemy";
        EXPECT_EQ(weaponSystem->proficiencyPoints, 10 * c.killsToClear);
        // The count returns to 0 with the clear, so these bosses do not count toward a later band.
        EXPECT_EQ(weaponSystem->bossKills, 0);
    }
}

// Once the player is dead no kill clears the band: the game-over sequence runs and the two
// sequences never meet (with both flags set neither would run and the game would hang).
TEST_F(ThrownTest, KillAfterDeathNeverClearsTheBand) {
    band = 2;
    setWeapon(Lance);
    // Band 2 clears on its first boss, as the test above shows, so this flag alone holds the clear
    // back. It reaches the hit pass as the second field of HitContext.
    ps.dead = 1;
    placeEnemy(50, 600, 100, 30);
    placeEnemy(1, 300, 300, 1, true);
    launchActor(thrown[0], &weaponSystem->lanceSheet, 290, 310, 0, 0);
    slotDamage[0] = 2;
    WeaponActors w = weapons();
    EnemyTargets t = targets();
    HitContext h = {band, ps.dead, player, &blastSheet, &largeBlastSheet, stageCleared, drops};
    weaponsVersusEnemies(t, w, h);
    EXPECT_EQ(enemies[1].sheet, nullptr) << "the boss still dies";
    EXPECT_EQ(stageCleared, 0);
    EXPECT_NE(enemies[50].sheet, nullptr);
}

// The other order in one frame: the boss falls in the hit pass, then the player falls out of the
// band in the tile pass. The clear wins and the fall does not hurt.
TEST_F(ThrownTest, FallInTheFrameOfTheClearingKillDoesNotKill) {
    band = 2;
    setWeapon(Lance);
    placeEnemy(1, 300, 300, 1, true);
    launchActor(thrown[0], &weaponSystem->lanceSheet, 290, 310, 0, 0);
    slotDamage[0] = 2;
    player.y = 700.0f;
    ps.prevY = 690.0f;
    ps.playerAirborne = 1;
    // A whole frame, not the hit pass alone, because the order of the two passes is what decides
    // the outcome.
    frame(0);
    EXPECT_EQ(stageCleared, 1);
    EXPECT_EQ(ps.dead, 0);
    EXPECT_EQ(ps.hearts, 6);
}

TEST_F(ThrownTest, WeaponsLeavingTheScreenMarginAreFreed) {
    // The limits are 32 pixels outside an 800 by 600 view, measured from the camera, and a weapon
    // exactly on the limit stays. With camX 500, x 1332 is 832 on screen and kept, while 400 is
    // -100 and freed.
    const struct {
        float camX, x, y;
        bool kept;
    } cases[] = {
        {0, 832.0f, 100, true},  {0, 832.5f, 100, false}, {0, -32.0f, 100, true},
        {0, -32.5f, 100, false}, {0, 100, 632.0f, true},  {0, 100, 632.5f, false},
        {0, 100, -32.5f, false}, {500, 1332, 100, true},  {500, 400, 100, false},
    };
    for (const auto& c : cases) {
        cameraX = c.camX;
        // Slot 2 is filled anew for each case, so a removal in one case cannot decide the next.
        launchActor(thrown[2], &weaponSystem->knifeSheet, 0, 0, 0, 0);
        thrown[2].x = c.x;
        thrown[2].y = c.y;
        removeOffscreenWeapons(thrown);
        EXPECT_EQ(thrown[2].sheet != nullptr, c.kept) << c.camX << " " << c.x << " " << c.y;
    }
}

}  // namespace
