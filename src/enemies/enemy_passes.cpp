// enemy_passes.cpp -- the per-frame enemy passes: attacks, dead grenades, culling, steering, tile
// physics and life bars of the ordinary kinds; the bosses' branches are in bosses.cpp.
#include "enemies/enemy_passes.h"

#include "core/angles.h"
#include "core/globals.h"
#include "core/screen.h"
#include "enemies/bosses.h"
#include "enemies/enemy_system.h"
#include "platform/platform.h"

namespace {

const int kGrenadeExplosionSlot = kExplosionSlots - 1;

// Gamma: shoots when the player is this close sideways, at least this many frames apart.
const float kGammaReach = 32.0f;
const int32_t kGammaReload = 100;
const float kGammaShotSpeed = 5.0f;
// Gamma: a movement sound every this many frames while on screen.
const int32_t kGammaSoundPeriod = 9;

// Grenade: frames of rest on the ground before it hops, and the hop's first rise.
const int32_t kGrenadeRest = 50;
const float kGrenadeHop = 16.0f;

// A walker wakes once its left edge is within reach of the camera's left edge (screen width plus
// a tile for the Moai, two for the 64-pixel walkers) and then walks at speed, falling at fall.
struct WalkerWake {
    float reach;
    float speed;
    float fall;
};
const WalkerWake kMoaiWake = {rightOfScreen(1), 1.0f, 3.0f};
const WalkerWake kCubeWake = {rightOfScreen(2), 2.0f, 2.0f};
const WalkerWake kMalphasWake = {rightOfScreen(2), 4.0f, 3.0f};

bool solid(const StageMap& map, int band, int px, int py) { return tileAt(map, band, px, py) != 0; }

int lowestFreeShot(const Actor (&enemyShots)[kShotSlots]) {
    for (int j = 0; j < kShotSlots; ++j)
        if (!enemyShots[j].sheet) return j;
    return -1;
}

void gammaAttack(int i, const Actor& gamma, const Actor& player, Actor& shot,
                 const SoundBank& soundBank) {
    EnemySystem& es = *enemySystem;
    const float dx = player.x - gamma.x;
    if (!(dx < kGammaReach && -dx < kGammaReach && es.attackTimer[i] >= kGammaReload)) {
        es.attackTimer[i] += 1;
        return;
    }
    // Straight down at a player below it, straight up (drawn turned) at one level or above.
    const bool down = gamma.y < player.y;
    launchSpinningActor(shot, &es.gammaShotSheet, (int)gamma.x + 12, (int)gamma.y + 10, 0.0f,
                        down ? kGammaShotSpeed : -kGammaShotSpeed, down ? 0.0 : (double)kPi, 0.0);
    playBankSound(soundBank, SND_GAMMA_SHOT, 255);
    es.attackTimer[i] = 1;
}

void wake(Actor& e, const WalkerWake& w) {
    if (e.vx == 0.0f && e.x <= cameraX + w.reach) {
        e.vx = -w.speed;
        e.vy = w.fall;
    }
}

// The Moai's top drops back onto the 32-pixel row line so that it stands on the row below.
void settleOnRow(Actor& e, int iy) {
    if (e.y != 0.0f) e.y = e.y - (float)(iy % kTile);
}

// A 30 x 32 body: turns when either side touches a wall, falls with nothing under either foot.
void moaiPhysics(const StageMap& map, int band, Actor& e) {
    const int ix = (int)e.x, iy = (int)e.y;
    if (solid(map, band, ix + 1, iy) || solid(map, band, ix + 1, iy + 31)) e.vx = -e.vx;
    if (solid(map, band, ix + 29, iy) || solid(map, band, ix + 29, iy + 31)) e.vx = -e.vx;
    if (!solid(map, band, ix, iy + 32) && !solid(map, band, ix + 30, iy + 32)) {
        e.vy = kMoaiWake.fall;
    } else {
        e.vy = 0.0f;
        settleOnRow(e, iy);
    }
}

// A 64 x 64 body probed at three heights on each side and three points underneath.
void bigWalkerPhysics(const StageMap& map, int band, Actor& e, int lowProbe, float fall) {
    const int ix = (int)e.x, iy = (int)e.y;
    const int heights[3] = {iy, iy + 32, iy + lowProbe};
    bool left = false, right = false, floor = false;
    for (int h : heights) {
        left = left || solid(map, band, ix, h);
        right = right || solid(map, band, ix + 64, h);
    }
    for (int dx = 0; dx <= 64; dx += 32) floor = floor || solid(map, band, ix + dx, iy + 64);
    if (left) e.vx = -e.vx;
    if (right) e.vx = -e.vx;
    e.vy = floor ? 0.0f : fall;
}

void gammaSounds(int i, const Actor& e, const SoundBank& soundBank) {
    EnemySystem& es = *enemySystem;
    if (e.x >= cameraX + beforeScreen(1) && e.x <= cameraX + rightOfScreen(1) &&
        es.soundTimer[i] >= kGammaSoundPeriod) {
        playBankSound(soundBank, SND_GAMMA_MOVE, 140);
        es.soundTimer[i] = 0;
    }
    if (isActorLive(e)) es.soundTimer[i] += 1;
}

// The hop integrates positions: up 16 pixels in its first frame, one pixel per frame slower in
// each frame after, back at its starting height 32 frames after it began.
void grenadeHop(int i, Actor& e, uint8_t playerAirborne) {
    EnemySystem& es = *enemySystem;
    if (es.jumping[i]) {
        if (e.sheet != &es.grenadeJumpSheet) {
            e.sheet = &es.grenadeJumpSheet;
            e.birthFrame = FrameCounter;
        }
        es.jumpScratchY[i] = e.y;
        const float d = (e.y - es.previousY[i]) + 1.0f;
        e.y = d + e.y;
        es.previousY[i] = es.jumpScratchY[i];
    } else if (playerAirborne || es.groundFrames[i] >= kGrenadeRest) {
        es.jumping[i] = 1;
        es.groundFrames[i] = 0;
        es.previousY[i] = e.y;
        e.y = e.y - kGrenadeHop;
    }
}

// Also run for a freed Grenade, so that its explosion starts where this test leaves it.
void grenadeTiles(int i, const StageMap& map, int band, Actor& e) {
    EnemySystem& es = *enemySystem;
    int ix = (int)e.x, iy = (int)e.y;
    if (solid(map, band, ix + 1, iy) || solid(map, band, ix + 31, iy)) {
        // A ceiling: down 10, and the next hop step carries it 2 further down.
        e.y = e.y + 10.0f;
        es.previousY[i] = e.y - 1.0f;
    }
    iy = (int)e.y;
    if (solid(map, band, ix, iy + 32) || solid(map, band, ix + 32, iy + 32)) {
        es.jumping[i] = 0;
        es.groundFrames[i] += 1;
        e.vy = 0.0f;
        settleOnRow(e, iy);
    }
}

int32_t facingFlip(const Actor& e, uint8_t bossFlag) { return e.vx >= 0.0f && !bossFlag; }

}  // namespace

void updateEnemyAttacks(Actor (&enemyShots)[kShotSlots], const Actor (&enemies)[kEnemySlots],
                        const Actor& player, Actor (&effects)[kEffectSlots],
                        const SoundBank& soundBank, const int32_t (&enemyHp)[kEnemySlots]) {
    EnemySystem& es = *enemySystem;
    const int r = PlatRandom() % 50;
    for (int i = 0; i < kEnemySlots; ++i) {
        const Actor& e = enemies[i];
        if (!e.sheet) continue;
        const int j = lowestFreeShot(enemyShots);
        if (j < 0) continue;
        switch (es.kind[i]) {
            case Gamma:
                gammaAttack(i, e, player, enemyShots[j], soundBank);
                break;
            case Iron:
                ironAttack({i, j, r}, e, player, enemyShots, effects, soundBank);
                break;
            case Wheel:
                wheelAttack({i, j, r}, e, player, enemyShots, soundBank, enemyHp[i]);
                break;
            default:
                break;
        }
    }
}

void explodeDeadGrenades(const Actor (&enemies)[kEnemySlots], Actor (&explosions)[kExplosionSlots],
                         SpriteSheet* bombBlastSheet) {
    EnemySystem& es = *enemySystem;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (es.deathChecked[i]) continue;
        if (es.kind[i] != Grenade) {
            es.deathChecked[i] = 1;
            continue;
        }
        const Actor& e = enemies[i];
        if (!e.sheet) es.grenadeGone[i] = 1;
        if (es.grenadeGone[i]) {
            // Centres the 128-pixel blast on the 32-pixel Grenade; every Grenade shares the slot.
            launchActor(explosions[kGrenadeExplosionSlot], bombBlastSheet, (int)e.x - kBlastOffset,
                        (int)e.y - kBlastOffset, 0.0f, 0.0f);
            es.deathChecked[i] = 1;
        }
    }
}

void cullEnemiesAndShots(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]) {
    for (int i = 0; i < kEnemySlots; ++i) {
        // No test sideways: enemies far left or right of the screen stay in play.
        Actor& e = enemies[i];
        if (isActorLive(e) && (e.y > cameraY + belowScreen(1) || e.y < cameraY + beforeScreen(1)))
            e.sheet = nullptr;
    }
    for (int i = 0; i < kShotSlots; ++i) {
        Actor& s = enemyShots[i];
        if (isActorLive(s) &&
            (s.x > cameraX + rightOfScreen(2) || s.x < cameraX + beforeScreen(1) ||
             s.y > cameraY + belowScreen(1) || s.y < cameraY + beforeScreen(1)))
            s.sheet = nullptr;
    }
}

void steerEnemies(Actor (&enemies)[kEnemySlots], const uint8_t (&bossFlags)[kEnemySlots],
                  const int32_t (&enemyHp)[kEnemySlots], const Actor& player) {
    EnemySystem& es = *enemySystem;
    for (int i = 0; i < kEnemySlots; ++i) {
        Actor& e = enemies[i];
        if (!e.sheet) continue;
        switch (es.kind[i]) {
            case Moai:
                wake(e, kMoaiWake);
                break;
            case Cube:
                wake(e, kCubeWake);
                break;
            case Malphas:
                wake(e, kMalphasWake);
                break;
            case Gamma:
                // Off screen it keeps its last velocity.
                if (e.x > cameraX + beforeScreen(1) && e.x < cameraX + rightOfScreen(1)) {
                    e.vy = 0.0f;
                    e.vx = player.x < e.x ? -2.0f : player.x > e.x ? 2.0f : 0.0f;
                }
                break;
            case Grenade:
                if (!es.jumping[i] && isActorLive(e) && e.sheet != &es.grenadeSheet) {
                    e.sheet = &es.grenadeSheet;
                    e.birthFrame = FrameCounter;
                }
                break;
            case Wheel:
                steerWheel(i, e, enemyHp[i]);
                break;
            default:
                break;  // the Iron never moves
        }
        // The pictures face left: an ordinary enemy that stands or walks right is mirrored.
        e.flip = facingFlip(e, bossFlags[i]);
    }
}

void updateEnemyPhysics(StageMap& map, Actor (&enemies)[kEnemySlots], int band,
                        const SoundBank& soundBank, const int32_t (&enemyHp)[kEnemySlots],
                        uint8_t playerAirborne) {
    EnemySystem& es = *enemySystem;
    for (int i = 0; i < kEnemySlots; ++i) {
        Actor& e = enemies[i];
        const int32_t kind = es.kind[i];
        if (kind == Grenade) {
            if (isActorLive(e)) grenadeHop(i, e, playerAirborne);
            grenadeTiles(i, map, band, e);
            continue;
        }
        if (kind == Iron || kind == Wheel) {
            bossSounds(i, e, band, soundBank, enemyHp[i]);
            continue;
        }
        if (!e.sheet) continue;
        switch (kind) {
            case Moai:
                moaiPhysics(map, band, e);
                break;
            case Cube:
                bigWalkerPhysics(map, band, e, 63, kCubeWake.fall);
                break;
            case Malphas:
                bigWalkerPhysics(map, band, e, 61, kMalphasWake.fall);
                break;
            case Gamma:
                gammaSounds(i, e, soundBank);  // it flies through walls and never falls
                break;
            default:
                break;
        }
    }
    if (es.markersPending) {
        removeEnemyMarkers(map, band);
        es.markersPending = 0;
    }
}

void drawEnemyLifeBars(const Actor (&enemies)[kEnemySlots], int32_t signOffset,
                       const int32_t (&enemyHp)[kEnemySlots]) {
    const EnemySystem& es = *enemySystem;
    const int32_t red = PlatColor(255, 0, 0), olive = PlatColor(128, 128, 0);
    const int32_t black = PlatColor(0, 0, 0), dark = PlatColor(60, 10, 16),
                  light = PlatColor(255, 140, 120);
    const int kBossBarHeight = 10;
    for (int i = 0; i < kEnemySlots; ++i) {
        const Actor& e = enemies[i];
        const int32_t kind = es.kind[i];
        if (!e.sheet || kind < 0 || kind >= kEnemyKindCount) continue;
        const EnemyKindInfo& info = kEnemyKinds[kind];
        // trunc(x) - cameraX, as the signs reckon the camera (signOffset is minus cameraX).
        const int x0 = (int)e.x + (int)cameraX + 2 * signOffset;
        const int y0 = (int)e.y;
        const int w = info.barWidth;
        int fill = enemyHp[i] * w / info.hitPoints;
        if (fill < 0) fill = 0;
        if (fill > w) fill = w;
        if (info.boss) {
            // A boss's bar: thick, on a dark ground, with a black outline outside the frame.
            const int h = kBossBarHeight;
            PlatDrawBox(x0 - 2, y0 - 2, x0 + w + 2, y0 + h + 2, black, 1);
            PlatDrawBox(x0, y0, x0 + w, y0 + h, dark, 1);
            PlatDrawBox(x0, y0, x0 + fill, y0 + h, red, 1);
            PlatDrawBox(x0, y0, x0 + fill, y0 + 2, light, 1);
            PlatDrawBox(x0, y0, x0 + w, y0 + h, olive, 0);
            continue;
        }
        PlatDrawBox(x0, y0, x0 + fill, y0 + 5, red, 1);
        PlatDrawBox(x0, y0, x0 + w, y0 + 5, olive, 0);
    }
}
