// test_reflector.cpp -- the reflector field: returned shots and their damage, knock-backs, the
// bounce tally and hurling, bosses, and a field with no enemy alive.
#include <cmath>

#include "weapon_world.h"

namespace {

// A test fills the world with enemies and shots, puts up the field with raiseField, runs hitPass
// and then reads the thrown, enemies and weaponSystem state that the pass left.
class ReflectorTest : public WeaponWorld {
protected:
    void raiseField(int level, int power) {
        setWeapon(Reflector, level);
        weaponSystem->reflectorPower = power;
        launchActor(effects[kReflectorEffectSlot], &weaponSystem->reflectorSheet, 89, 377, 0, 0);
    }
    void hitPass() {
        // The views of the world are built anew on each call, so a pass sees what the test changed
        // since the one before.
        WeaponActors w = weapons();
        EnemyTargets t = targets();
        HitContext h = {band, ps.dead, player, &blastSheet, &largeBlastSheet, stageCleared, drops};
        weaponsVersusEnemies(t, w, h);
    }
};

TEST_F(ReflectorTest, ReturnedShotsFlyBackWithTheFieldsDamage) {
    // Damage starts at 5. Level 3 alone gives 10, power 2 at level 2 also gives 10, and level 3
    // with power 3 gives 15.
    const struct {
        int level, power, damage;
    } cases[] = {{0, 0, 5}, {3, 0, 10}, {2, 2, 10}, {3, 3, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " power " << c.power);
        SetUp();
        raiseField(c.level, c.power);
        // Stands far from the field and is there to be alive: without a living enemy no shot is
        // returned, as the next test shows.
        placeEnemy(60, 700, 100, 10);
        launchSpinningActor(shots[12], &enemySheet, 170, 440, -4.0f, 1.0f, 0.5, 0.0);
        hitPass();
        EXPECT_EQ(shots[12].sheet, nullptr);
        ASSERT_EQ(thrown[0].sheet, &enemySheet);
        EXPECT_EQ(thrown[0].vx, 4.0f);
        EXPECT_EQ(thrown[0].vy, -1.0f);
        // Reversing both speeds is a half turn, so the drawn angle grows by pi as well.
        EXPECT_NEAR(thrown[0].angle, 0.5 + 3.1415927, 1e-6);
        EXPECT_EQ(slotDamage[0], c.damage);
        EXPECT_EQ(plays("sound/REflect_Bullet.mp3"), 1);
    }
}

TEST_F(ReflectorTest, NoShotReturnsWhileNoEnemyLives) {
    raiseField(0, 0);
    launchSpinningActor(shots[12], &enemySheet, 170, 440, -4.0f, 1.0f, 0.0, 0.0);
    hitPass();
    EXPECT_NE(shots[12].sheet, nullptr);
    EXPECT_EQ(thrown[0].sheet, nullptr);
}

TEST_F(ReflectorTest, EnemyIsHurledOnItsThirdBounceOrAtOnceByAStrongField) {
    // The rows follow 3 minus power: three bounces at power 0, two at power 1, one at power 2.
    const struct { int level, power, fieldsToHurl; } cases[] = {{0, 0, 3}, {2, 2, 1}, {1, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power);
        SetUp();
        placeEnemy(8, 200, 440, 10);
        enemies[8].vx = -1.0f;
        for (int f = 1; f <= c.fieldsToHurl; ++f) {
            ASSERT_NE(enemies[8].sheet, nullptr);
            raiseField(c.level, c.power);
            hitPass();
            hitPass();  // the same field bounces an enemy once
            resetActor(effects[kReflectorEffectSlot]);
            hitPass();  // the field gone, the lock opens
        }
        EXPECT_EQ(enemies[8].sheet, nullptr);
        ASSERT_EQ(thrown[0].sheet, &enemySheet);
        // Away from the player, who stands to the left.
        EXPECT_NEAR(std::hypot(thrown[0].vx, thrown[0].vy), 10.0, 1e-4);
        // With a total speed of 10, a vx above 9 leaves less than 4.4 for vy, so the throw is
        // nearly level.
        EXPECT_GT(thrown[0].vx, 9.0f);
        EXPECT_EQ(slotDamage[0], c.level >= 3 ? 10 : 5);
        EXPECT_EQ(weaponSystem->bounceCount[8], 0);
        // Each field had two passes over the enemy but earns one point, so points count bounces
        // and not passes.
        EXPECT_EQ(weaponSystem->proficiencyPoints, c.fieldsToHurl);
    }
}

TEST_F(ReflectorTest, BouncesReverseTheEnemyButBossesAreImmune) {
    placeEnemy(8, 200, 440, 10);
    enemies[8].vx = -1.5f;
    placeEnemy(9, 150, 440, 10, true);
    enemies[9].vx = -1.5f;
    raiseField(0, 0);
    hitPass();
    EXPECT_EQ(enemies[8].vx, 1.5f);
    EXPECT_EQ(weaponSystem->bounceCount[8], 1);
    EXPECT_EQ(enemies[9].vx, -1.5f);
    EXPECT_EQ(weaponSystem->bounceCount[9], 0);
    EXPECT_EQ(enemyHp[9], 10);
}

TEST_F(ReflectorTest, FieldFollowsThePlayer) {
    placeEnemy(60, 700, 100, 10);
    raiseField(0, 0);
    player.x = 300.0f;
    player.y = 200.0f;
    hitPass();
    // The field's corner lies 71 left of and above the player's position: 300 - 71 = 229 and 200 -
    // 71 = 129.
    EXPECT_EQ(effects[kReflectorEffectSlot].x, 229.0f);
    EXPECT_EQ(effects[kReflectorEffectSlot].y, 129.0f);
}

}  // namespace
