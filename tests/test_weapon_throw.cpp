// test_weapon_throw.cpp -- each kind's throw, the charge timeline, proficiency levels and the
// game-over penalty.
#include <cmath>

#include "weapon_world.h"

namespace {

// Checks the throw pass at two scales on top of WeaponWorld. The table tests call attempt(), which
// stages the button edge and the charge by hand and runs updateChargeAndThrow alone, so one throw
// can be examined before anything moves it. The timeline tests feed buttons through frame() and
// frames(), where cool-down, charge counters and points build up as in play. Results are read from
// the thrown and effect slots, slotDamage, weaponSystem and the sound log.
class ThrowTest : public WeaponWorld {
protected:
    // One throw attempt in isolation: a fresh press of X, or the release of a complete charge.
    void attempt(bool charged) {
        WeaponActors w = weapons();
        // A press is no button before and X now; a release is the reverse. Both fields must be
        // written, since the pass works from the change between them.
        ps.prevInput = charged ? PAD_X : 0;
        ps.input = charged ? 0 : PAD_X;
        weaponSystem->charged = charged ? 1 : 0;
        // 50 is more than the 40 counts the lance needs at level 0, so the counter agrees with the
        // charged flag.
        weaponSystem->chargeCounters[0] = charged ? 50 : 0;
        updateChargeAndThrow(ps, player, 0, w);
    }
};

// Angles are in radians with right as 0. Since y grows downwards, a quarter turn points down and
// three quarters point up.
const float kUp = 4.71238898f, kDown = 1.57079633f, kLeft = 3.14159265f;

TEST_F(ThrowTest, EachKindThrowsFromItsPlaceWithItsSpeedAngleAndDamage) {
    // Down means held in the air and throws downwards. GroundDown is the same button on the floor:
    // the lance still flies forward, while the bomb is laid with no speed.
    enum Dir { Up, Down, Right, Left, GroundDown };
    const struct {
        int32_t kind, level;
        bool charged;
        Dir dir;
        int slot;
        float x, y, vx, vy, angle;
        // The damage slot can differ from the actor's slot: a bomb's damage goes to slot 4 and an
        // upward sword swing's to slot 1, though both actors are in slot 0. The lance shows how
        // the numbers grow: speed 6 + level and damage 2 + level, both doubled by a charge, so
        // level 2 charged gives 16 and 8.
        int damageSlot, damage;
    } cases[] = {
        {Knife, 0, false, Right, 0, 160, 456, 10, 0, 0, 0, 1},
        {Knife, 0, true, Left, 0, 160, 456, -20, 0, kLeft, 0, 2},
        {Knife, 2, false, Up, 0, 160, 456, 0, -10, kUp, 0, 1},
        {Lance, 0, false, Right, 0, 160, 456, 6, 0, 0, 0, 2},
        {Lance, 2, true, Down, 0, 160, 456, 0, 16, kDown, 0, 8},
        {Lance, 3, false, GroundDown, 0, 160, 456, 9, 0, 0, 0, 5},
        {Sword, 0, false, Right, 0, 160, 429, 0, 0, 0, 0, 4},
        {Sword, 1, true, Left, 0, 96, 429, 0, 0, kLeft, 0, 10},
        {Sword, 0, false, Up, 0, 136, 403, 0, 0, kUp, 1, 4},
        {Sword, 0, false, Down, 0, 136, 454, 0, 0, kDown, 0, 4},
        {Bomb, 0, false, Right, 0, 160, 448, 3, 0, 0, 4, 15},
        {Bomb, 2, true, Left, 0, 160, 448, -5, 0, 0, 4, 30},
        {Bomb, 0, false, GroundDown, 0, 160, 448, 0, 0, 0, 4, 15},
        {Bow, 0, false, Right, 0, 160, 456, 15, 0, 0, 0, 1},
        {Bow, 2, true, Up, 0, 160, 456, 0, -17, kUp, 0, 5},
        {Secret, 0, false, Right, 0, 160, 424, 10, 0, 0, 0, 1},
        {Secret, 0, false, Up, 0, 144, 448, 0, -10, 0, 0, 1},
        {Secret, 0, false, Left, 0, 160, 424, -10, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level << " charged "
                                        << c.charged << " dir " << c.dir);
        // Empties the thrown slots, so that each case lands in slot 0 again and the count of busy
        // slots below starts from none.
        setUpWeapons(thrown);
        setWeapon(c.kind, c.level);
        // Far above the longest limit, the bomb's 110, so the cool-down refuses none of these
        // throws.
        ps.throwCooldown = 500;
        ps.upHeld = c.dir == Up;
        ps.downHeld = c.dir == Down || c.dir == GroundDown;
        ps.playerAirborne = c.dir == Down;
        player.flip = c.dir == Left ? 1 : 0;
        attempt(c.charged);
        const Actor& a = thrown[c.slot];
        ASSERT_NE(a.sheet, nullptr);
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
        EXPECT_EQ(a.vx, c.vx);
        EXPECT_EQ(a.vy, c.vy);
        EXPECT_NEAR(a.angle, c.angle, 1e-6);
        EXPECT_EQ(slotDamage[c.damageSlot], c.damage);
        EXPECT_EQ(ps.throwCooldown, 0);
        int busy = 0;
        for (const Actor& t : thrown) busy += t.sheet != nullptr;
        EXPECT_EQ(busy, 1) << "one throw makes one actor";
    }
}

// The limit itself still refuses; one more passes. The knife's limit falls from 10 at level 0 to 6
// at level 4. A refused attempt leaves the counter unchanged, so it is not this pass that counts
// it up, and a throw sets it to 0.
TEST_F(ThrowTest, CoolDownRefusesUntilItsLimitIsPassed) {
    const struct {
        int32_t kind, level, limit;
    } cases[] = {{Knife, 0, 10}, {Knife, 4, 6}, {Lance, 0, 20}, {Sword, 0, 15},
                 {Bomb, 0, 110}, {Bow, 0, 15},  {Secret, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        setUpWeapons(thrown);
        setWeapon(c.kind, c.level);
        ps.throwCooldown = c.limit;
        attempt(false);
        EXPECT_EQ(thrown[0].sheet, nullptr);
        EXPECT_EQ(ps.throwCooldown, c.limit);
        ps.throwCooldown = c.limit + 1;
        attempt(false);
        EXPECT_NE(thrown[0].sheet, nullptr);
        EXPECT_EQ(ps.throwCooldown, 0);
    }
}

TEST_F(ThrowTest, SwordBeamFliesWithTheSwingFromLevelThree) {
    setWeapon(Sword, 3);
    ps.throwCooldown = 500;
    attempt(false);
    ASSERT_NE(thrown[1].sheet, nullptr);
    EXPECT_EQ(thrown[1].sheet, &weaponSystem->swordBeamSheet);
    EXPECT_EQ(thrown[1].x, 224.0f);
    EXPECT_EQ(thrown[1].y, 464.0f);
    EXPECT_EQ(thrown[1].vx, 10.0f);
    EXPECT_EQ(slotDamage[1], 4);

    // A charged swing's beam deals the beam's own damage too, not what its slot last held.
    setUpWeapons(thrown);
    // Wiped so that the 4 expected below can only come from this swing. The swing's own damage is
    // (4 + 3) * 2 = 14, while the beam's is not doubled.
    slotDamage[1] = 0;
    ps.throwCooldown = 500;
    attempt(true);
    EXPECT_EQ(slotDamage[0], 14);
    EXPECT_EQ(slotDamage[1], 4);
}

TEST_F(ThrowTest, ReflectorRaisesItsFieldAroundThePlayer) {
    setWeapon(Reflector, 2);
    ps.throwCooldown = 500;
    attempt(true);
    const Actor& f = effects[kReflectorEffectSlot];
    EXPECT_EQ(f.sheet, &weaponSystem->reflectorSheet);
    EXPECT_EQ(f.x, 89.0f);
    EXPECT_EQ(f.y, 377.0f);
    // The reflector is an effect and not a thrown weapon, so it takes no thrown slot.
    EXPECT_EQ(thrown[0].sheet, nullptr);
    EXPECT_EQ(weaponSystem->reflectorPower, 2);
}

TEST_F(ThrowTest, ATapThrowsOnceAtThePress) {
    setWeapon(Lance);
    frame(PAD_X);
    EXPECT_NE(thrown[0].sheet, nullptr);
    // Letting go can throw as well, but here it comes just after the press, well inside the
    // lance's limit of 20, so the sound count stays at one.
    frames(5, 0);
    EXPECT_EQ(plays("sound/Tovak_Throw.wav"), 1);
}

TEST_F(ThrowTest, HoldingPastTheCoolDownThrowsAgainAtTheRelease) {
    setWeapon(Lance);
    frames(25, PAD_X);
    EXPECT_EQ(thrown[1].sheet, nullptr);
    // By now the cool-down has passed 20, so the release throws. The charge is still short of 40,
    // which is why speed and damage are the plain 6 and 2.
    frame(0);
    EXPECT_EQ(plays("sound/Tovak_Throw.wav"), 2);
    ASSERT_NE(thrown[1].sheet, nullptr);
    EXPECT_EQ(thrown[1].vx, 6.0f);
    EXPECT_EQ(slotDamage[1], 2);
    EXPECT_EQ(weaponSystem->charged, 0);
}

TEST_F(ThrowTest, HoldingFortyFiveFramesShowsMarkerThenFlashAndThrowsCharged) {
    setWeapon(Lance);
    const Actor& marker = effects[kChargeEffectSlot];
    frame(PAD_X);  // the press throw clears the counters
    frames(9, PAD_X);
    EXPECT_EQ(marker.sheet, nullptr);
    frame(PAD_X);
    EXPECT_EQ(marker.sheet, &weaponSystem->chargingSheet);
    EXPECT_EQ(marker.x, player.x - 16.0f);
    frames(29, PAD_X);
    // The count is 39 here: 9, then the frame that showed the marker, then 29. The next frame
    // makes 40 and completes the charge.
    EXPECT_EQ(weaponSystem->charged, 0);
    frame(PAD_X);
    EXPECT_EQ(marker.sheet, &weaponSystem->chargedSheet);
    EXPECT_EQ(weaponSystem->charged, 1);
    frames(5, PAD_X);
    frame(0);
    ASSERT_NE(thrown[1].sheet, nullptr);
    // Twice the plain speed of 6, and below twice the plain damage of 2.
    EXPECT_EQ(thrown[1].vx, 12.0f);
    EXPECT_EQ(slotDamage[1], 4);
    EXPECT_EQ(weaponSystem->charged, 0);
    EXPECT_EQ(marker.sheet, nullptr);
}

TEST_F(ThrowTest, KnifeThresholdFallsWithLevel) {
    // Level 5: the marker and the flash come at the same count and the flash wins. Level 7: the
    // flash comes at 6 and the marker replaces it at 10, the charge staying complete.
    const struct {
        int level;
        int framesToCharge;
        // A member pointer lets the table name a sheet and look it up in the singleton when the
        // check runs.
        SpriteSheet WeaponSystem::*after10;
    } cases[] = {{5, 10, &WeaponSystem::chargedSheet}, {7, 6, &WeaponSystem::chargingSheet}};
    for (const auto& c : cases) {
        // Starts a new world inside the test, as the held button, charge and throws of the
        // previous case would otherwise carry over.
        SetUp();
        setWeapon(Knife, c.level);
        frame(PAD_X);
        frames(c.framesToCharge - 1, PAD_X);
        EXPECT_EQ(weaponSystem->charged, 0);
        frame(PAD_X);
        EXPECT_EQ(weaponSystem->charged, 1);
        // Brings the count to 10, where the marker appears: no frames at level 5, four more at
        // level 7.
        frames(10 - c.framesToCharge, PAD_X);
        EXPECT_EQ(effects[kChargeEffectSlot].sheet, &(weaponSystem->*c.after10));
        EXPECT_EQ(weaponSystem->charged, 1);
    }
    // The thresholds fit 20 - 2 * level: 10 at level 5, 6 at level 7 and 0 at level 10.
    EXPECT_EQ(chargeThreshold(Knife, 10), 0) << "level 10 and up can never charge";
}

TEST_F(ThrowTest, ASecondButtonEndsTheCharge) {
    // Not complete: the second button's press is a trigger.
    setWeapon(Lance);
    frames(25, PAD_X);  // throws at the press; cool-down 25 by now
    frame(PAD_X | PAD_A);
    EXPECT_NE(thrown[1].sheet, nullptr);
    EXPECT_EQ(effects[kChargeEffectSlot].sheet, nullptr);
    EXPECT_EQ(weaponSystem->chargeCounters[0], 0);
    // While two buttons are held, neither counter moves.
    frames(10, PAD_X | PAD_A);
    EXPECT_EQ(weaponSystem->chargeCounters[0], 0);
    EXPECT_EQ(weaponSystem->chargeCounters[1], 0);

    // Complete: the press is no trigger, and the charge is gone.
    SetUp();
    setWeapon(Lance);
    frames(45, PAD_X);
    ASSERT_EQ(weaponSystem->charged, 1);
    frame(PAD_X | PAD_A);
    // The cool-down is long past 20, so it is the complete charge that keeps this press from
    // throwing.
    EXPECT_EQ(thrown[1].sheet, nullptr);
    EXPECT_EQ(weaponSystem->charged, 0);
    EXPECT_EQ(effects[kChargeEffectSlot].sheet, nullptr);
}

TEST_F(ThrowTest, SecretWeaponNeverChargesAndThrowsOnEveryPress) {
    setWeapon(Secret);
    frames(30, PAD_X);
    EXPECT_EQ(weaponSystem->chargeCounters[0], 0);
    EXPECT_EQ(effects[kChargeEffectSlot].sheet, nullptr);
    EXPECT_EQ(plays("sound/Tovak_Throw.wav"), 1);
    frame(0);
    frame(PAD_X);
    EXPECT_EQ(plays("sound/Tovak_Throw.wav"), 2);
    frame(0);
    frame(PAD_X);  // only 2 frames since the last throw
    // Two frames are within the hidden weapon's limit of 5, so this press is refused.
    EXPECT_EQ(plays("sound/Tovak_Throw.wav"), 2);
}

TEST_F(ThrowTest, HurtKeepsCountingButThrowsNothing) {
    setWeapon(Lance);
    ps.hurt = 1;
    WeaponActors w = weapons();
    // Rules out the cool-down as a reason for refusing, leaving only the hurt flag.
    ps.throwCooldown = 500;
    for (int i = 0; i < 3; ++i) {
        ps.prevInput = ps.input;
        ps.input = PAD_X;
        updateChargeAndThrow(ps, player, 0, w);
    }
    // A throw would have cleared the counter at the press. Without one, the press frame counts
    // too, giving 3.
    EXPECT_EQ(weaponSystem->chargeCounters[0], 3);
    EXPECT_EQ(thrown[0].sheet, nullptr);
}

// A frame takes off 20 points at most once and keeps the rest: 45 becomes 25, then 5, which is too
// few for a third level.
TEST_F(ThrowTest, TwentyPointsMakeOneLevelPerFrame) {
    setWeapon(Lance, 1);
    weaponSystem->proficiencyPoints = 45;
    frame(0);
    EXPECT_EQ(weaponSystem->proficiencyLevels[1], 2);
    EXPECT_EQ(weaponSystem->currentLevel, 2);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 25);
    frame(0);
    EXPECT_EQ(weaponSystem->proficiencyLevels[1], 3);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 5);
    frame(0);
    EXPECT_EQ(weaponSystem->proficiencyLevels[1], 3);

    // The hidden weapon raises every level at once; the bow uses slot 5, past the heart.
    setWeapon(Secret, 0);
    weaponSystem->proficiencyPoints = 20;
    frame(0);
    EXPECT_EQ(weaponSystem->proficiencyLevels[0], 1);
    EXPECT_EQ(weaponSystem->proficiencyLevels[1], 4);
    EXPECT_EQ(weaponSystem->proficiencyLevels[6], 1);
    EXPECT_EQ(proficiencySlot(Bow), 5);
    EXPECT_EQ(proficiencySlot(Heart), -1);
    EXPECT_EQ(proficiencySlot(9), -1);
}

TEST_F(ThrowTest, GameOverLowersEveryLevelButTheHiddenOne) {
    // Levels drop by one but not below 0, and the last entry, the hidden weapon's, stays at 4.
    const int32_t before[7] = {3, 0, 5, 1, 0, 2, 4}, after[7] = {2, 0, 4, 0, 0, 1, 4};
    for (int k = 0; k < 7; ++k) weaponSystem->proficiencyLevels[k] = before[k];
    weaponSystem->proficiencyPoints = 13;
    weaponSystem->currentKind = Sword;
    loseProficiencyOnGameOver();
    for (int k = 0; k < 7; ++k) EXPECT_EQ(weaponSystem->proficiencyLevels[k], after[k]) << k;
    EXPECT_EQ(weaponSystem->proficiencyPoints, 0);
    EXPECT_EQ(weaponSystem->currentKind, Sword);
}

TEST_F(ThrowTest, BandChangeDropsTheChargeButKeepsWeaponAndLevel) {
    setWeapon(Bow, 2);
    // Below 20, so the frames that follow cannot turn these points into a level.
    weaponSystem->proficiencyPoints = 7;
    frames(40, PAD_X);
    ASSERT_EQ(weaponSystem->charged, 1);
    setUpWeapons(thrown);
    EXPECT_EQ(weaponSystem->charged, 0);
    EXPECT_EQ(weaponSystem->chargeCounters[0], 0);
    for (const Actor& a : thrown) EXPECT_EQ(a.sheet, nullptr);
    EXPECT_EQ(weaponSystem->currentKind, Bow);
    EXPECT_EQ(weaponSystem->proficiencyLevels[5], 2);
    EXPECT_EQ(weaponSystem->proficiencyPoints, 7);
}

}  // namespace
