// test_player_health.cpp -- the hit timeline, hazard floors, the barrier on a hazard, falls, death
// and the hearts display.
#include <vector>

#include "player/player_health.h"
#include "weapon_world.h"

namespace {

using HealthTest = WeaponWorld;

TEST_F(HealthTest, HitTimelineLosesAHeartAtOnceHurts15AndBlinks75Frames) {
    // Floor cells act as ground and as hazard alike, so swapping the code in column 5 hurts the
    // player without moving him off his footing.
    setCell(kFloorRow, 5, kHazardTile);  // under the player's probes
    frame(0);
    EXPECT_EQ(ps.hearts, 5) << "the heart goes in the frame of the hit";
    EXPECT_EQ(player.sheet, &playerGraphics->damageSheet);
    EXPECT_EQ(playerGraphics->invulnerableTimer, 74) << "so the player is hidden in that frame";
    EXPECT_EQ(plays("sound/Damage.wav"), 1);
    EXPECT_EQ(headlessSoundVolume(bank.sounds[SND_DAMAGE]), 128);
    setCell(kFloorRow, 5);  // off the hazard: only the timers run now
    // Both lists start with the hit frame F, so index k holds the flag as frame F + k left it.
    std::vector<int> hurt(1, ps.hurt), inv(1, ps.invulnerable);
    // An even timer value means the player is not drawn; the hit frame leaves 74, so it already
    // counts as hidden.
    int hidden = playerGraphics->invulnerableTimer % 2 == 0;
    for (int k = 1; k <= 80; ++k) {
        frame(0);
        hurt.push_back(ps.hurt);
        inv.push_back(ps.invulnerable);
        if (k <= 74) hidden += playerGraphics->invulnerableTimer % 2 == 0;
    }
    // Flags as the frame leaves them: hurt through frame F + 13 (so the controls of F + 14 are
    // still ignored), invulnerable through F + 73, so that F + 75 is the first frame a hit counts.
    EXPECT_EQ(hurt[13], 1);
    EXPECT_EQ(hurt[14], 0);
    EXPECT_EQ(inv[73], 1);
    EXPECT_EQ(inv[74], 0);
    // The even values from 74 down to 2 make 37 hidden frames. At F + 74 the timer is back at 75,
    // which is odd, so that frame shows him.
    EXPECT_EQ(hidden, 37);
    // Once a hit has run out, both timers stand at their full lengths again, ready for the next
    // one.
    EXPECT_EQ(playerGraphics->invulnerableTimer, 75);
    EXPECT_EQ(playerGraphics->hurtTimer, 15);
    EXPECT_EQ(ps.hearts, 5);
}

TEST_F(HealthTest, HazardFloorCostsAHeartEvery75Frames) {
    setCell(kFloorRow, 5, kHazardTile);
    std::vector<int> lossFrames;
    int hearts = ps.hearts;
    // 230 frames reach just past the fourth loss at 3 * 75 = 225, so a drift in the period would
    // show up in the list.
    for (int k = 0; k < 230; ++k) {
        frame(0);
        if (ps.hearts != hearts) lossFrames.push_back(k);
        hearts = ps.hearts;
    }
    EXPECT_EQ(lossFrames, (std::vector<int>{0, 75, 150, 225}));
    EXPECT_EQ(player.y, 448.0f) << "a hazard cell is a floor too";
}

TEST_F(HealthTest, BarrierTakesTheHazardHitInstead) {
    setCell(kFloorRow, 5, kHazardTile);
    placeActor(effects[kBarrierEffectSlot], &weaponSystem->barrierSheet, 144, 432);
    frame(0);
    EXPECT_EQ(ps.hearts, 6);
    EXPECT_EQ(ps.hurt, 0);
    // The absorbed hit still starts the blinking, but neither the hurt state nor the loss of a
    // heart.
    EXPECT_EQ(ps.invulnerable, 1);
    EXPECT_EQ(effects[kBarrierEffectSlot].sheet, nullptr);
    EXPECT_EQ(plays("sound/Barrier_Off.mp3"), 1);
    // These are frames F + 1 to F + 74, all covered by the blinking; the frame after them is F +
    // 75, the first in which the hazard counts again.
    frames(74, 0);
    EXPECT_EQ(ps.hearts, 6);
    frame(0);
    EXPECT_EQ(ps.hearts, 5) << "the next hit, once the blinking is over, is not shielded";
}

TEST_F(HealthTest, AFallTakesEveryHeartWhateverShieldsThePlayer) {
    const struct {
        int hearts;
        bool invulnerable, barrier;
    } cases[] = {{6, false, false}, {12, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        // Each case needs the world rebuilt, since the one before ends with a dead player and a
        // missing floor. It must come before the hearts, flag and barrier are set below.
        SetUp();
        for (int col = 3; col <= 8; ++col) setCell(kFloorRow, col, 0);
        // The band below begins with solid ground; a fall out of this band must not land on it.
        for (int col = 0; col < kMapColumns; ++col)
            map->cells[((band + 1) * kBandRows) * kMapColumns + col] = 265;
        ps.hearts = c.hearts;
        if (c.invulnerable) ps.invulnerable = 1;
        if (c.barrier) placeActor(effects[kBarrierEffectSlot], &weaponSystem->barrierSheet, 0, 0);
        int deadAt = -1;
        for (int k = 0; k < 120; ++k) {
            frame(0);
            // Only the first dead frame is examined: the death time has to match the clock of that
            // very frame, and the body keeps falling afterwards.
            if (ps.dead && deadAt < 0) {
                deadAt = k;
                EXPECT_GT(player.y, kFallLine);
                // A fall leaves -1 whether he had 3, 6 or 12 hearts, unlike a hazard taking the
                // last heart, which leaves 0.
                EXPECT_EQ(ps.hearts, -1);
                EXPECT_EQ(ps.deathTimeMs, PlatNowMs());
            }
        }
        EXPECT_GE(deadAt, 0);
        EXPECT_GT(player.y, 800.0f) << "the body falls on past the band's bottom";
        EXPECT_EQ(ps.playerAirborne, 1);
        EXPECT_EQ(ps.hearts, -1);
    }
}

TEST_F(HealthTest, NothingHurtsDuringTheClear) {
    stageCleared = 1;
    setCell(kFloorRow, 5, kHazardTile);
    frames(3, 0);
    EXPECT_EQ(ps.hearts, 6);
    // Opening columns 3 to 8 also removes the hazard in column 5, so this second half tests the
    // fall alone.
    for (int col = 3; col <= 8; ++col) setCell(kFloorRow, col, 0);
    frames(60, 0);
    EXPECT_GT(player.y, kFallLine);
    EXPECT_EQ(ps.hearts, 6);
    EXPECT_EQ(ps.dead, 0);
}

TEST_F(HealthTest, LastHeartSetsDeadAndStillShowsTheHurtPose) {
    ps.hearts = 1;
    setCell(kFloorRow, 5, kHazardTile);
    frame(PAD_RIGHT);
    EXPECT_EQ(ps.dead, 1);
    EXPECT_EQ(ps.hearts, 0);
    EXPECT_EQ(plays("sound/Damage.wav"), 1);
    // This ends at F + 14, the frame by which a player who survives a hit has lost his hurt flag.
    frames(14, 0);
    EXPECT_EQ(player.sheet, &playerGraphics->damageSheet);
    EXPECT_EQ(ps.hearts, 0) << "no further hit once dead";
}

TEST_F(HealthTest, BandThreesPitKillsAndNeverLandsInBandFour) {
    band = 3;
    fillStageMap(*map);
    // Set-up writes the player and his previous height, so the position over the pit has to be
    // assigned after it.
    setUpPlayer(*playerGraphics, player, &runSheet, ps.prevY);
    player.x = 20 * 32.0f;  // over the pit
    player.y = 500.0f;
    // Equal current and previous heights start him in the air with no vertical movement carried
    // over.
    ps.prevY = 500.0f;
    ps.playerAirborne = 1;
    frames(120, 0);
    EXPECT_EQ(ps.dead, 1);
    EXPECT_GT(player.y, 800.0f);
}

TEST_F(HealthTest, HeartsDisplayRepaintsTheRowFromTheSeventhHeart) {
    const struct {
        int hearts;
        int plain, extra;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {6, 6, 0}, {9, 6, 3}, {12, 6, 6}};
    const int32_t heart = playerGraphics->heartImage, extra = playerGraphics->extraHeartImage;
    // The draws are sorted by image below; with equal handles every heart would land in both
    // lists.
    ASSERT_NE(heart, extra);
    for (const auto& c : cases) {
        headlessClearDraws();
        drawHearts(c.hearts);
        int n = 0;
        const HeadlessDraw* d = headlessDraws(&n);
        std::vector<int> plainX, extraX;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(d[i].y, 32.0f);
            if (d[i].image == heart) plainX.push_back((int)d[i].x);
            if (d[i].image == extra) extraX.push_back((int)d[i].x);
        }
        std::vector<int> wantPlain, wantExtra;
        for (int i = 1; i <= c.plain; ++i) wantPlain.push_back(32 * i);
        // The extra hearts start again at x 32: with 9 hearts, six plain ones stand at 32 to 192
        // and three extra ones at 32, 64 and 96, nine draws in all.
        for (int i = 1; i <= c.extra; ++i) wantExtra.push_back(32 * i);
        EXPECT_EQ(plainX, wantPlain) << c.hearts;
        EXPECT_EQ(extraX, wantExtra) << c.hearts;
        EXPECT_EQ(n, c.plain + c.extra) << "extra hearts are drawn over the first ones";
    }
}

}  // namespace
