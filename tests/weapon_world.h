// weapon_world.h -- a small world for weapon and health tests: one band with a floor, the player,
// enemies placed by hand, and a frame that runs the real passes in the game's order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/singletons.h"
#include "core/globals.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_step.h"
#include "weapons/thrown_weapons.h"
#include "weapons/weapon_system.h"
#include "weapons/weapon_throw.h"
#include "world/stage_map.h"

// Runs the player and weapon passes of a play frame over a map, actors and sheets that the fixture
// owns. SetUp starts the headless platform, resets the state and leaves one band with a floor and
// a left wall. A test then chooses a weapon, places enemies, and calls frame or frames with the
// input. The passes work on the fixture's arrays, so results are read from its fields, while
// weaponSystem, FrameCounter and the camera are globals that SetUp resets for the next test.
class WeaponWorld : public ::testing::Test {
protected:
    static const int kFloorRow = 15;  // the player stands at y 448

    void SetUp() override {
        headlessStart();
        // Must come before the next line, which writes through weaponSystem.
        createSingletons();
        *weaponSystem = WeaponSystem();
        FrameCounter = 1000;
        cameraX = cameraY = 0.0f;
        ps = PlayerState();
        stageCleared = 0;
        for (Actor& a : effects) resetActor(a);
        for (Actor& a : explosions) resetActor(a);
        for (Actor& a : enemies) resetActor(a);
        for (Actor& a : shots) resetActor(a);
        for (Actor& a : items) resetActor(a);
        map = std::make_unique<StageMap>();
        std::memset(map->cells, 0, sizeof map->cells);
        for (int c = 0; c < kMapColumns; ++c) setCell(kFloorRow, c);
        for (int r = 0; r < kBandRows; ++r) setCell(r, 0);
        loadSoundBank(bank);
        runSheet = buildSheet({PIC_KORRIN, nullptr, 3, 0, 0, 30, 32, 0});
        blastSheet = buildSheet({PIC_BIG_BOMB_EFFECT, nullptr, 5, 0, 0, 128, 128, 1});
        largeBlastSheet = buildSheet({PIC_LARGE_BOMB_EFFECT, nullptr, 5, 12, 12, 168, 168, 1});
        // A plain 32 x 32 enemy hit over its whole cell.
        enemySheet = buildSheet({PIC_KORRIN, nullptr, 3, 0, 0, 32, 32, 0});
        setUpPlayer(*playerGraphics, player, &runSheet, ps.prevY);
        setUpWeapons(thrown);
        // Last, so that plays counts only what the test itself sets off.
        headlessClearSounds();
    }

    // The row counts from the top of the current band: with band 1, row 15 lands in map row
    // kBandRows + 15. A test that changes band must do so before it sets cells.
    void setCell(int row, int col, int32_t code = 265) {
        map->cells[(band * kBandRows + row) * kMapColumns + col] = code;
    }

    // The level goes both to the kind's proficiency slot and to currentLevel, so the two agree. A
    // kind with a negative slot gets only currentLevel.
    void setWeapon(int32_t kind, int32_t level = 0) {
        weaponSystem->currentKind = kind;
        int slot = proficiencySlot(kind);
        if (slot >= 0) weaponSystem->proficiencyLevels[slot] = level;
        weaponSystem->currentLevel = level;
    }

    // The position loses its fraction, so 100.7 becomes 100. The centre of 16 is half the 32-pixel
    // cell of enemySheet.
    int placeEnemy(int slot, float x, float y, int hp, bool boss = false) {
        placeActor(enemies[slot], &enemySheet, (int)x, (int)y);
        enemyHp[slot] = hp;
        centreX[slot] = centreY[slot] = 16;
        bossFlags[slot] = boss ? 1 : 0;
        return slot;
    }

    WeaponActors weapons() { return {thrown, slotDamage, effects, explosions, bank}; }
    EnemyTargets targets() { return {enemies, enemyHp, centreX, centreY, bossFlags, shots}; }

    // One frame of play with the passes of the game scene that touch the player and weapons.
    void frame(int32_t input) {
        const PlayerStepContext context = {&runSheet, &bank, stageCleared};
        WeaponActors w = weapons();
        EnemyTargets t = targets();
        HitContext h = {band, ps.dead, player, &blastSheet, &largeBlastSheet, stageCleared, drops};
        // Only the knife gives a bonus, half its level rounded down: level 3 gives 1.
        int32_t bonus = weaponSystem->currentKind == Knife ? weaponSystem->currentLevel / 2 : 0;
        beginPlayerStep(ps, player, input, bonus, context);
        updateChargeAndThrow(ps, player, stageCleared, w);
        assumePlayerAirborne(ps);
        weaponsVersusTiles(w, *map, band);
        // h was filled before the player's step began, so the flag is read again for the enemy
        // pass.
        h.dead = ps.dead;
        weaponsVersusEnemies(t, w, h);
        // Shots and items get no updateActors or drawActors call in this frame.
        updateActors(playerActors);
        updateActors(enemies);
        updateActors(thrown);
        updateActors(effects);
        updateActors(explosions);
        removeOffscreenWeapons(thrown);
        updateBombArc(thrown, ps.input, ps.prevInput);
        finishPlayerStep(ps, player, *map, band,
                         {stageCleared, &effects[kBarrierEffectSlot], &bank});
        bombVersusTiles(*map, thrown, band);
        drawActors(enemies);
        drawActors(thrown);
        drawActors(explosions);
        drawActors(effects);
        // Stepped last, so the first frame after SetUp starts at 1000.
        ++FrameCounter;
    }

    // The same input is held on every frame; a press and its release need separate calls.
    void frames(int n, int32_t input) {
        for (int i = 0; i < n; ++i) frame(input);
    }

    // Plays of one sound file since the last clear.
    int plays(const char* path) {
        int n = 0, count = 0;
        const HeadlessSound* log = headlessSounds(&n);
        for (int i = 0; i < n; ++i)
            if (log[i].op == HSOUND_PLAY && log[i].path && std::string(log[i].path) == path)
                ++count;
        return count;
    }

    int band = 1;
    uint8_t stageCleared = 0;
    std::unique_ptr<StageMap> map;
    SoundBank bank = {};
    // Actors are given the addresses of these sheets, so the sheets must live as long as the
    // actors do.
    SpriteSheet runSheet, blastSheet, largeBlastSheet, enemySheet;
    PlayerState ps;
    Actor playerActors[kPlayerSlots];
    // An alias of slot 0, so updating playerActors updates player too.
    Actor& player = playerActors[0];
    Actor thrown[kThrownSlots];
    // SetUp leaves this alone; gtest builds a new fixture for each test, and the initialiser
    // zeroes it.
    int32_t slotDamage[kThrownSlots] = {};
    Actor effects[kEffectSlots];
    Actor explosions[kExplosionSlots];
    Actor enemies[kEnemySlots];
    int32_t enemyHp[kEnemySlots] = {};
    int32_t centreX[kEnemySlots] = {};
    int32_t centreY[kEnemySlots] = {};
    uint8_t bossFlags[kEnemySlots] = {};
    Actor shots[kShotSlots];
    Actor items[kItemSlots];
    int32_t itemKinds[kItemSlots] = {};
    uint8_t itemActive[kItemSlots] = {};
    ItemSlots drops = {items, itemKinds, itemActive, nullptr, {}};
};
