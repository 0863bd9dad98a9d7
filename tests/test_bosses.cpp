// test_bosses.cpp -- the Iron's charge, beam and off-screen rule, the Wheel's circle, phases and
// bursts, the bosses' sounds and cries, and the boss music with the shipped bosses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "enemies/bosses.h"
#include "enemy_fixture.h"
#include "world/scenery.h"

namespace {

using BossTest = EnemyFixture;

// Steps the Iron in slot 1 through the attack pass with a chosen random number, and the effects
// through their drawing pass, which ends the charge; returns the frame the beam appeared in.
int framesToBeam(GameSceneState& s, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        ironAttack({1, 0, f == 0 ? 0 : 7}, s.enemies[1], s.playerActors[0], s.enemyShots, s.effects,
                   s.soundBank);
        if (s.enemyShots[0].sheet) return f;
        updateActors(s.effects);
        drawActors(s.effects);
        ++FrameCounter;
    }
    return -1;
}

TEST_F(BossTest, IronFiresItsAimedBeam25FramesAfterTheChargeBegins) {
    Actor& iron = put(1, Iron, 1000, 320);
    cameraX = 600;
    player().x = 900;
    player().y = 448;
    const int32_t start = FrameCounter;
    EXPECT_EQ(framesToBeam(*s, 40), 25);
    const Actor& charge = s->effects[kIronChargeEffectBase + 1];
    EXPECT_EQ(charge.sheet, nullptr);
    EXPECT_EQ(charge.x, 1096.0f);
    EXPECT_EQ(charge.birthFrame, start);
    const Actor& beam = s->enemyShots[0];
    ASSERT_EQ(beam.sheet, &es().ironBulletSheet);
    EXPECT_EQ(beam.x, 1063.0f);
    EXPECT_EQ(beam.y, 354.0f);
    const float theta = (float)std::atan2((448.0 - 16) - (320 + 34), (900.0 - 16) - (1000 + 63));
    EXPECT_FLOAT_EQ((float)beam.angle, theta);
    EXPECT_FLOAT_EQ(beam.vx, 6.0f * std::cos(theta));
    EXPECT_FLOAT_EQ(beam.vy, 6.0f * std::sin(theta));
    EXPECT_LT(beam.vx, 0.0f);  // toward the player, left of it and lower
    EXPECT_GT(beam.vy, 0.0f);
    EXPECT_EQ(es().attackPending[1], 0);
    EXPECT_EQ(plays(), "sound/Iron_Effect_SE.mp3;sound/Iron_beam04.wav;");
    (void)iron;
}

TEST_F(BossTest, IronOffScreenStartsNoChargeAndFiresNothing) {
    const struct {
        float camera;
        bool charges;
    } cases[] = {
        {1000 - 833, false},  // more than 128 pixels right of the screen
        {1000 - 832, true},
        {1000 + 161, false},  // its charge would start more than 64 pixels left of it
        {1000 + 160, true},
    };
    for (const auto& c : cases) {
        put(1, Iron, 1000, 320);
        resetActor(s->effects[kIronChargeEffectBase + 1]);
        resetActor(s->enemyShots[0]);
        es().attackPending[1] = 0;
        cameraX = c.camera;
        plays();
        const int beamFrame = framesToBeam(*s, 40);
        EXPECT_EQ(beamFrame, c.charges ? 25 : -1) << c.camera;
        EXPECT_EQ(plays().empty(), !c.charges);
    }
}

TEST_F(BossTest, IronInASlotWithoutAChargeEffectStandsHarmless) {
    put(95, Iron, 1000, 320);
    put(91, Iron, 1400, 320);
    cameraX = 700;
    for (int f = 0; f < 50; ++f)
        ironAttack({95, 0, 0}, s->enemies[95], player(), s->enemyShots, s->effects, s->soundBank);
    for (int e = 0; e < kEffectSlots; ++e) EXPECT_EQ(s->effects[e].sheet, nullptr) << e;
    EXPECT_EQ(s->enemyShots[0].sheet, nullptr);
    ironAttack({91, 0, 0}, s->enemies[91], player(), s->enemyShots, s->effects, s->soundBank);
    EXPECT_NE(s->effects[96].sheet, nullptr);  // the last slot the weapons leave free
}

TEST_F(BossTest, WheelSpeedsUpAsItWeakensWithoutLeavingItsCircle) {
    const struct {
        int32_t hp, speed, turn;
    } phases[] = {{50, 3, 1}, {35, 3, 1}, {34, 6, 2}, {16, 6, 2}, {15, 9, 3}, {1, 9, 3}};
    for (const auto& p : phases) {
        const WheelPhase w = wheelPhase(p.hp);
        EXPECT_EQ(w.speed, p.speed) << p.hp;
        EXPECT_EQ(w.turn, p.turn) << p.hp;
    }
    // One lap at full health: left first, up, right, down, back where it started, about 172
    // pixels round a point above its marker.
    Actor& wheel = put(0, Wheel, 4448, 384);
    float top = wheel.y;
    for (int f = 0; f < 360; ++f) {
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        if (f == 0) {
            EXPECT_EQ(wheel.vx, -3.0f);
            EXPECT_EQ(wheel.flip, 0);  // bosses are never mirrored
        }
        updateActors(s->enemies);
        top = std::min(top, wheel.y);
    }
    EXPECT_NEAR(wheel.x, 4448.0f, 0.5f);
    EXPECT_NEAR(wheel.y, 384.0f, 0.5f);
    EXPECT_NEAR(top, 384.0f - 344, 1.0f);
    // One lap in three phases keeps to the same circle within a few pixels.
    es().wheelAngle[0] = 0;
    int32_t& hp = s->enemyHp[0];
    int frames = 0;
    for (; es().wheelAngle[0] < 360; ++frames) {
        hp = es().wheelAngle[0] < 120 ? 50 : es().wheelAngle[0] < 240 ? 20 : 10;
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        updateActors(s->enemies);
    }
    EXPECT_EQ(frames, 120 + 60 + 40);
    EXPECT_NEAR(wheel.x, 4448.0f, 6.0f);
    EXPECT_NEAR(wheel.y, 384.0f, 6.0f);
}

// Keeps every shot slot free between frames, as shots leaving the screen would.
std::vector<int> burstFrames(GameSceneState& s, int frames) {
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
        updateEnemyAttacks(s.enemyShots, s.enemies, s.playerActors[0], s.effects, s.soundBank,
                           s.enemyHp);
        if (s.enemyShots[0].sheet) out.push_back(f);
        for (Actor& a : s.enemyShots) resetActor(a);
        ++FrameCounter;
    }
    return out;
}

TEST_F(BossTest, WheelBurstsEveryHitPointsPlusFiftyFrames) {
    put(2, Wheel, 400, 200);
    EXPECT_EQ(burstFrames(*s, 301), std::vector<int>({100, 200, 300}));
    resetEnemies(s->enemies, s->enemyShots);
    put(2, Wheel, 400, 200);
    s->enemyHp[2] = 1;
    EXPECT_EQ(burstFrames(*s, 160), std::vector<int>({51, 102, 153}));
}

TEST_F(BossTest, WheelBurstIsARingAimedAtThePlayerInTheFreeSlots) {
    put(2, Wheel, 400, 200);
    player().x = 700;
    player().y = 448;
    for (int k = 0; k < 4; ++k) placeActor(s->enemyShots[k], &es().gammaShotSheet, 0, 0);
    es().attackTimer[2] = 100;
    plays();
    updateEnemyAttacks(s->enemyShots, s->enemies, player(), s->effects, s->soundBank, s->enemyHp);
    EXPECT_EQ(plays(), "sound/Wheel_Shot.mp3;");  // once for the burst
    const double aim = std::atan2((448.0 + 16) - (200 + 64), (700.0 - 16) - (400 + 48));
    for (int k = 0; k < 10; ++k) {
        const Actor& shot = s->enemyShots[k];
        if (k < 4) {
            EXPECT_EQ(shot.sheet, &es().gammaShotSheet);
            continue;
        }
        ASSERT_EQ(shot.sheet, &es().wheelShotSheet) << k;
        EXPECT_EQ(shot.x, 474.0f);
        EXPECT_EQ(shot.y, 264.0f);
        const double a = aim + k * 36 * 3.14159265358979 / 180;
        EXPECT_NEAR(shot.angle, a, 1e-5) << k;
        EXPECT_NEAR(shot.vx, 4 * std::cos(a), 1e-5);
        EXPECT_NEAR(shot.vy, 4 * std::sin(a), 1e-5);
    }
    EXPECT_EQ(s->enemyShots[10].sheet, nullptr);
    EXPECT_EQ(es().attackTimer[2], 1);
    // A burst born off screen is fired but not heard.
    for (Actor& a : s->enemyShots) resetActor(a);
    cameraX = 2000;
    es().attackTimer[2] = 100;
    updateEnemyAttacks(s->enemyShots, s->enemies, player(), s->effects, s->soundBank, s->enemyHp);
    EXPECT_NE(s->enemyShots[9].sheet, nullptr);
    EXPECT_EQ(plays(), "");
}

TEST_F(BossTest, BossesSoundWhileNearAndCryOnceWhenBeaten) {
    put(0, Iron, 1000, 320);
    put(1, Wheel, 1000, 320);
    cameraX = 1000 - 833;  // just out of hearing: the timers run on
    std::string heard;
    for (int f = 0; f < 600; ++f) {
        updateEnemyPhysics(s->map, s->enemies, 1, s->soundBank, s->enemyHp, 0);
        heard += plays();
    }
    EXPECT_EQ(heard, "");
    cameraX = 1000 - 832;
    updateEnemyPhysics(s->map, s->enemies, 1, s->soundBank, s->enemyHp, 0);
    EXPECT_EQ(plays(), "sound/Iron_Move.mp3;sound/Wheel_Cry.mp3;");
    int irons = 0;
    for (int f = 0; f < 1200; ++f) {
        updateEnemyPhysics(s->map, s->enemies, 1, s->soundBank, s->enemyHp, 0);
        irons += plays().find("Iron_Move") != std::string::npos;
    }
    EXPECT_EQ(irons, 3);  // every 400 frames

    // Beaten: freed by the weapon earlier in the frame, with its movement sound due.
    es().soundTimer[0] = 400;
    s->enemyHp[0] = 0;
    s->enemies[0].sheet = nullptr;
    s->enemyHp[1] = -3;
    s->enemies[1].sheet = nullptr;
    updateEnemyPhysics(s->map, s->enemies, 1, s->soundBank, s->enemyHp, 0);
    EXPECT_EQ(plays(), "sound/Iron_Cry.wav;sound/Wheel_End.mp3;");
    updateEnemyPhysics(s->map, s->enemies, 1, s->soundBank, s->enemyHp, 0);
    EXPECT_EQ(plays(), "");
    // The ending band never cries.
    es().deathCryPlayed[0] = es().deathCryPlayed[1] = 0;
    updateEnemyPhysics(s->map, s->enemies, 5, s->soundBank, s->enemyHp, 0);
    EXPECT_EQ(plays(), "");
}

TEST_F(BossTest, BossMusicStartsAsTheShippedBossesComeNear) {
    fillStageMap(s->map);
    const struct {
        int band;
        float bossX;  // the nearest boss's left edge; none in band 0
    } cases[] = {{0, 0}, {1, 142 * 32}, {2, 139 * 32}, {3, 138 * 32}, {4, 146 * 32}};
    for (const auto& c : cases) {
        resetScenery();
        resetEnemies(s->enemies, s->enemyShots);
        std::memset(s->bossFlags, 0, sizeof s->bossFlags);
        spawn(c.band);
        int32_t music = PlatLoadSound("sound\\Stage_1.mp3", 3);
        const float near = c.band == 0 ? 4960 : c.bossX - 832;
        cameraX = near - 1;
        updateStageMusic(c.band, music, 0, s->bossFlags, s->enemies);
        EXPECT_EQ(plays(), "") << c.band;
        cameraX = near + 0.5f;
        updateStageMusic(c.band, music, 0, s->bossFlags, s->enemies);
        EXPECT_EQ(plays(), c.band == 0 ? "" : "sound/Boss.wav;") << c.band;
    }
}

// A replay's trace lists the live enemies and shows them moving.
TEST_F(BossTest, ReplayTraceListsTheLiveEnemies) {
    const std::string out = ::testing::TempDir() + "enemy_trace.jsonl";
    const std::string cmd =
        "./replay --band 2 --frames 120 --trace-enemies --trace " + out + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 120u);
    EXPECT_NE(lines[0].find("\"enemies\":24,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("[19,3,4448,384,50]"), std::string::npos);  // the Wheel
    // The Wheel circles from its first frame; after 100 frames it has fired its first burst.
    EXPECT_EQ(lines[119].find("[19,3,4448,384,50]"), std::string::npos);
    EXPECT_NE(lines[119].find("[19,3,"), std::string::npos);
}

}  // namespace
