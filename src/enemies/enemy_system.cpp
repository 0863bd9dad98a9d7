// enemy_system.cpp -- the enemy sheets, the kind table, the per-band reset and the spawning from
// map markers.
#include "enemies/enemy_system.h"

#include <cstring>

namespace {

// The enemy sheets in building order.
const SheetRow<EnemySystem> kEnemySheets[] = {
    // sheet                         picture (file and cells), loop sound, frame time,
    //                               hit box x/y/w/h, loops
    {&EnemySystem::moaiSheet, {PIC_MOAI, nullptr, 7, 5, 5, 25, 27, 0}},
    {&EnemySystem::cubeSheet, {PIC_CUBE_ANIME, nullptr, 7, 13, 13, 37, 37, 0}},
    {&EnemySystem::gammaSheet, {PIC_GAMMA, nullptr, 7, 0, 0, 32, 32, 0}},
    {&EnemySystem::malphasSheet, {PIC_MALPHAS03, nullptr, 3, 18, 18, 33, 36, 0}},
    {&EnemySystem::grenadeSheet, {PIC_GRENADE, nullptr, 1, 0, 0, 32, 32, 0}},
    {&EnemySystem::grenadeJumpSheet, {PIC_JAMP_GRENADE, nullptr, 1, 0, 0, 32, 46, 0}},
    {&EnemySystem::ironSheet, {PIC_IRON_ANIME, nullptr, 10, 40, 10, 175, 220, 0}},
    {&EnemySystem::wheelSheet, {PIC_BOSS_WHEEL02, nullptr, 10, 32, 32, 64, 64, 0}},
    {&EnemySystem::ironBulletSheet, {PIC_ENEMY_BULLET02, nullptr, 2, 24, 24, 15, 15, 0}},
    {&EnemySystem::wheelShotSheet, {PIC_WHEEL_SHOT, nullptr, 5, 10, 5, 8, 8, 0}},
    {&EnemySystem::gammaShotSheet, {PIC_GAMMA_SHOT, nullptr, 5, 0, 0, 10, 10, 0}},
    // Played once, then freed; no hit box, so nothing can touch it.
    {&EnemySystem::ironChargeSheet, {PIC_IRON_BULLET_EFFECT, nullptr, 3, 0, 0, 0, 0, 1}},
};

}  // namespace

// A row's index is the kind number itself: spawnEnemies stores it in es.kind, and the passes
// switch on it, so a row out of enum order would give an enemy another kind's behaviour. Hit
// points must stay above zero because drawEnemyLifeBars divides by them: a Moai with 1 of its 2
// left gets 1 * 32 / 2 = 16 pixels of red.
const EnemyKindInfo kEnemyKinds[kEnemyKindCount] = {
    // marker  sheet                        hp  centre    boss   bar
    {TILE_MOAI, &EnemySystem::moaiSheet, 2, 16, 16, false, 32},
    {TILE_CUBE, &EnemySystem::cubeSheet, 10, 32, 32, false, 64},
    {TILE_IRON_BOSS, &EnemySystem::ironSheet, 75, 128, 128, true, 256},
    {TILE_WHEEL_BOSS, &EnemySystem::wheelSheet, 50, 64, 64, true, 128},
    {TILE_GAMMA, &EnemySystem::gammaSheet, 5, 16, 16, false, 32},
    {TILE_MALPHAS, &EnemySystem::malphasSheet, 16, 32, 32, false, 64},
    {TILE_GRENADE, &EnemySystem::grenadeSheet, 1, 16, 16, false, 32},
};

// The first matching row wins, so two rows must not share a marker code.
int enemyKindOfMarker(TileCode code) {
    for (int k = 0; k < kEnemyKindCount; ++k)
        if (kEnemyKinds[k].mapCode == code) return k;
    return -1;
}

void resetEnemies(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]) {
    EnemySystem& es = *enemySystem;
    buildSheets(es, kEnemySheets);
    std::memset(es.wheelAngle, 0, sizeof es.wheelAngle);
    // From zero, a Gamma counts 100 frames before it may shoot, and a Wheel with its full 50 hit
    // points counts 50 + 50 = 100 before its first burst.
    std::memset(es.attackTimer, 0, sizeof es.attackTimer);
    std::memset(es.attackPending, 0, sizeof es.attackPending);
    std::memset(es.jumping, 0, sizeof es.jumping);
    std::memset(es.jumpScratchY, 0, sizeof es.jumpScratchY);
    std::memset(es.previousY, 0, sizeof es.previousY);
    std::memset(es.groundFrames, 0, sizeof es.groundFrames);
    std::memset(es.grenadeGone, 0, sizeof es.grenadeGone);
    // Reopens each slot to explodeDeadGrenades. That pass takes a Grenade slot without a sheet for
    // a dead one, so the spawning has to fill the slots before it runs.
    std::memset(es.deathChecked, 0, sizeof es.deathChecked);
    std::memset(es.soundTimer, 0, sizeof es.soundTimer);
    std::memset(es.deathCryPlayed, 0, sizeof es.deathCryPlayed);
    es.markersPending = 0;
    for (Actor& a : enemies) resetActor(a);
    for (Actor& a : enemyShots) resetActor(a);
}

int spawnEnemies(int band, uint8_t& stageSetupPending, const StageMap& map,
                 int32_t (&enemyHp)[kEnemySlots], Actor (&enemies)[kEnemySlots],
                 uint8_t (&bossFlags)[kEnemySlots], int32_t (&enemyCentreX)[kEnemySlots],
                 int32_t (&enemyCentreY)[kEnemySlots]) {
    if (!stageSetupPending) return 0;
    EnemySystem& es = *enemySystem;
    int n = 0;
    // A band outside the map places nothing, yet the request is still cleared below, so it is not
    // tried again next frame.
    if (band >= 0 && band < kBandCount) {
        const int32_t* cells = map.cells + band * kBandCells;
        // Markers past the hundredth find no slot: they are not placed, and they leave the map
        // with the others.
        for (int i = 0; i < kBandCells && n < kEnemySlots; ++i) {
            int k = enemyKindOfMarker(cells[i]);
            if (k < 0) continue;
            const EnemyKindInfo& info = kEnemyKinds[k];
            es.kind[n] = k;
            enemyHp[n] = info.hitPoints;
            enemyCentreX[n] = info.centreX;
            enemyCentreY[n] = info.centreY;
            // The cell index becomes a pixel position within the band, row by row: with 32-pixel
            // tiles, the fourth cell of the second row lands at x 96, y 32.
            placeActor(enemies[n], &(es.*info.sheet), kTile * (i % kMapColumns),
                       kTile * (i / kMapColumns));
            // Only ever set here: an ordinary enemy leaves the slot's earlier flag as it was, so
            // the flags must be zero beforehand.
            if (info.boss) bossFlags[n] = 1;
            ++n;
        }
        // The map is read-only here; updateEnemyPhysics sees this flag at its end and calls
        // removeEnemyMarkers.
        es.markersPending = 1;
    }
    stageSetupPending = 0;
    return n;
}

void removeEnemyMarkers(StageMap& map, int band) {
    // Guards the writes below, since a band outside the map would put them beyond its cells.
    if (band < 0 || band >= kBandCount) return;
    int32_t* cells = map.cells + band * kBandCells;
    for (int i = 0; i < kBandCells; ++i)
        if (enemyKindOfMarker(cells[i]) >= 0) cells[i] = 0;
}
