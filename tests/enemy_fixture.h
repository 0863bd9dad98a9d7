// enemy_fixture.h -- a game scene's enemy arrays on a hand-made or shipped map, and one frame of
// the enemy passes in the game's order, for the enemy and boss tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "app/singletons.h"
#include "core/globals.h"
#include "enemies/enemy_passes.h"
#include "enemies/enemy_system.h"
#include "platform/headless.h"
#include "platform/platform.h"

class EnemyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headlessStart();
        createSingletons();
        s = std::make_unique<GameSceneState>();
        loadSoundBank(s->soundBank);
        s->bombBlastSheet = buildSheet({PIC_BIG_BOMB_EFFECT, nullptr, 5, 0, 0, 128, 128, 1});
        std::memset(enemySystem->kind, 0, sizeof enemySystem->kind);
        resetEnemies(s->enemies, s->enemyShots);
        for (Actor& a : s->effects) resetActor(a);
        for (Actor& a : s->explosions) resetActor(a);
        std::memset(s->map.cells, 0, sizeof s->map.cells);
        cameraX = cameraY = 0.0f;
        FrameCounter = 1000;
        placeActor(player(), &s->runSheet, 160, 448);
        headlessClearSounds();
    }

    // The kinds live in the process-wide singleton: leave none behind for other tests' frames.
    void TearDown() override { std::memset(enemySystem->kind, 0, sizeof enemySystem->kind); }

    Actor& player() { return s->playerActors[0]; }
    EnemySystem& es() { return *enemySystem; }

    void setCell(int band, int row, int column, TileCode code) {
        s->map.cells[(band * kBandRows + row) * kMapColumns + column] = code;
    }
    void floorRow(int band, int row, int firstColumn, int lastColumn) {
        for (int c = firstColumn; c <= lastColumn; ++c) setCell(band, row, c, 265);
    }

    int spawn(int band) {
        uint8_t pending = 1;
        return spawnEnemies(band, pending, s->map, s->enemyHp, s->enemies, s->bossFlags,
                            s->enemyCentreX, s->enemyCentreY);
    }
    // An enemy of a kind in a slot, as spawning would put it, without a marker.
    Actor& put(int slot, EnemyKind kind, int x, int y) {
        const EnemyKindInfo& info = kEnemyKinds[kind];
        es().kind[slot] = kind;
        s->enemyHp[slot] = info.hitPoints;
        s->bossFlags[slot] = info.boss;
        placeActor(s->enemies[slot], &(es().*info.sheet), x, y);
        return s->enemies[slot];
    }

    // The enemy steps of one game frame, in the frame's order, for a band already spawned.
    void frame(int band, uint8_t playerAirborne = 0) {
        updateEnemyAttacks(s->enemyShots, s->enemies, player(), s->effects, s->soundBank,
                           s->enemyHp);
        explodeDeadGrenades(s->enemies, s->explosions, &s->bombBlastSheet);
        updateActors(s->enemies);
        updateActors(s->enemyShots);
        updateActors(s->effects);
        cullEnemiesAndShots(s->enemies, s->enemyShots);
        steerEnemies(s->enemies, s->bossFlags, s->enemyHp, player());
        updateEnemyPhysics(s->map, s->enemies, band, s->soundBank, s->enemyHp, playerAirborne);
        drawActors(s->effects);
        ++FrameCounter;
    }

    // The files played since the last call, each followed by ';'.
    std::string plays() {
        int n = 0;
        const HeadlessSound* log = headlessSounds(&n);
        std::string out;
        for (int i = 0; i < n; ++i)
            if (log[i].op == HSOUND_PLAY) out += std::string(log[i].path) + ";";
        headlessClearSounds();
        return out;
    }

    std::unique_ptr<GameSceneState> s;
};
