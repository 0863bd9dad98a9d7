// thrown_weapons.cpp -- thrown weapons against tiles and enemies, kills and rewards, steering,
// leaving the screen.
#include "weapons/thrown_weapons.h"

#include <cmath>

#include "core/angles.h"
#include "core/globals.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "weapons/reflector.h"

namespace {

// Steering sets the velocity again at this speed, so an arrow thrown faster at a higher level
// drops back to 15.
const float kArrowSpeed = 15.0f;
const int kScreenMargin = 32;

// A level costs 20 points, so from an empty gauge ten ordinary kills or two boss kills fill it.
const int kPointsForEnemy = 2;
const int kPointsForBoss = 10;
const int kPointsLevelCap = 3;  // kills earn points only below this level

// The thrown weapons' hit box columns inside their 32-pixel cell.
const int kProbeLeft = 12, kProbeRight = 20;

// Tile number 0 is open; every other number stops a weapon.
bool solid(const StageMap& map, int band, int px, int py) { return tileAt(map, band, px, py) != 0; }

// Rewards and removes enemy i, killed by thrown slot j. The blast goes to explosion slot j, so a
// second kill by the same slot takes over the first one's blast. An ordinary enemy may drop an
// item; a boss drops none but may clear the band.
void killEnemy(int j, int i, EnemyTargets& t, WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    Actor& e = t.enemies[i];
    e.vx = e.vy = 0.0f;
    if (!t.bossFlags[i]) {
        if (ws.currentLevel < kPointsLevelCap) ws.proficiencyPoints += kPointsForEnemy;
        // The blast and the item drop both work from the enemy's actor, so resetActor has to come
        // last.
        spawnActorCentredOn(w.explosions[j], &ws.smallBlastSheet, e);
        playBankSound(w.soundBank, SND_ENEMY_KILLED, 150);
        maybeDropItem(i, t.enemies, h.items);
        resetActor(e);
        return;
    }
    if (ws.currentLevel < kPointsLevelCap) ws.proficiencyPoints += kPointsForBoss;
    bool clears = false;
    // Bands 3 and 4 need two boss kills: the first only raises bossKills to 1, the second clears
    // the band and sets the count back to 0. In any other band one boss is enough.
    if (h.band == 3 || h.band == 4) {
        ws.bossKills += 1;
        if (ws.bossKills >= 2) {
            clears = true;
            ws.bossKills = 0;
        }
    } else {
        clears = true;
    }
    // Once the player is dead no kill clears the band: the game-over sequence must run, and the
    // two sequences never run together.
    if (clears && !h.dead) h.stageClearedOut = 1;
    spawnActorCentredOn(w.explosions[j], &ws.bigBlastSheet, e);
    playBankSound(w.soundBank, SND_BOSS_KILLED, 150);
    resetActor(e);
    // Emptying every slot also ends the hits of the running pass, because weaponsVersusEnemies
    // skips enemies without a sheet.
    if (h.stageClearedOut) {
        for (int k = 0; k < kEnemySlots; ++k) {
            resetActor(t.enemies[k]);
            t.bossFlags[k] = 0;
        }
    }
}

}  // namespace

// Runs once per pair of thrown slot and live enemy, so with several enemies on screen the arrow
// turns toward each of them in turn within one pass. An empty slot or an enemy outside the screen
// leaves its course unchanged.
void steerArrow(int j, int i, EnemyTargets& t, WeaponActors& w) {
    const WeaponSystem& ws = *weaponSystem;
    Actor& a = w.thrownWeapons[j];
    const Actor& e = t.enemies[i];
    if (!e.sheet || !a.sheet) return;
    if (e.x < cameraX || e.x > cameraX + kScreenWidth || e.y < cameraY ||
        e.y > cameraY + kScreenHeight)
        return;
    const float target = (float)std::atan2((double)(((float)t.enemyCentreY[i] + e.y) - a.y),
                                           (double)(((float)t.enemyCentreX[i] + e.x) - a.x));
    const float c = (float)a.angle;
    const float d = std::fabs(target - c);
    float turn = 0.0f;
    // The turn per call is capped at 2 * level + 3 degrees: 3 at level 0, 9 at level 3. A smaller
    // difference is taken whole, so the arrow settles on the target instead of swinging past it.
    // An unguided arrow keeps turn at 0 and flies straight on.
    if (!ws.arrowUnguided[j]) {
        float limit = (float)(2 * ws.currentLevel + 3) * kDegree;
        turn = d < limit ? d : limit;
    }
    // Picks the shorter way round across the jump between pi and -pi. At 170 degrees with the
    // target at -170, the target is not between -10 and 170, so the angle increases and passes
    // through 180 rather than going back 340 degrees.
    bool decrease;
    if (c >= 0.0f)
        decrease = c - kPi < target && target < c;
    else
        decrease = !(c < target && target < c + kPi);
    float angle = decrease ? c - turn : c + turn;
    // Brings the angle back into -pi to pi, the range atan2 gives the target in. An arrow thrown
    // upward starts at 270 degrees and becomes -90 here even when it does not turn.
    if (angle > kPi) angle -= kTwoPi;
    if (angle < -kPi) angle += kTwoPi;
    a.angle = (double)angle;
    a.vx = (float)(std::cos((double)angle) * kArrowSpeed);
    a.vy = (float)(std::sin((double)angle) * kArrowSpeed);
}

namespace {

// The bomb has burnt out in slot 0: its blast takes slot 4, centred on the bomb's cell.
void startBombBlast(WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    // Slot 0 has already lost its sheet at this point; only its position is still used.
    const Actor& b = w.thrownWeapons[0];
    if (ws.currentLevel >= 3)
        launchActor(w.thrownWeapons[4], h.largeBombBlastSheet, (int)b.x - kLargeBlastOffset,
                    (int)b.y - kLargeBlastOffset, 0.0f, 0.0f);
    else
        launchActor(w.thrownWeapons[4], h.bombBlastSheet, (int)b.x - kBlastOffset,
                    (int)b.y - kBlastOffset, 0.0f, 0.0f);
    ws.bombCharged = 0;
    // Without this the next pair in the pass would launch the blast again, as slot 0 stays empty.
    ws.bombThrown = 0;
}

// The per-kind rules for one pair (thrown slot j, enemy slot i), after its hit test. Besides each
// kind's own rule, every kind but the bomb reopens the enemy's hit lock and forgets a bomb throw.
void kindHitRules(int j, int i, EnemyTargets& t, WeaponActors& w, HitContext& h);

}  // namespace

// Sword, bomb and hidden weapon are not stopped here. The test goes by the kind in hand, not by
// what each slot holds.
void weaponsVersusTiles(WeaponActors& w, const StageMap& map, int band) {
    const WeaponSystem& ws = *weaponSystem;
    const int32_t kind = ws.currentKind;
    if (kind != Knife && kind != Lance && kind != Reflector && kind != Bow) return;
    if (ws.bombThrown) return;
    // Probe heights match the hit boxes in the weapon sheets: 7 pixels for the arrow, 8 for the
    // others. A knife at (100, 50) probes x 112 and 120 at y 50 and 58.
    const int h = kind == Bow ? 7 : 8;
    for (int i = 0; i < kThrownSlots; ++i) {
        Actor& a = w.thrownWeapons[i];
        if (!isActorLive(a)) continue;
        const int bx = (int)a.x, by = (int)a.y;
        if (!solid(map, band, bx + kProbeLeft, by) && !solid(map, band, bx + kProbeRight, by) &&
            !solid(map, band, bx + kProbeLeft, by + h) &&
            !solid(map, band, bx + kProbeRight, by + h))
            continue;
        playBankSound(w.soundBank, SND_HIT_TILE, 128);
        a.vx = a.vy = 0.0f;
        // The spark is centred on the weapon, so it is placed before the weapon is freed.
        spawnActorCentredOn(w.effects[i], &weaponSystem->hitSparkSheet, a);
        resetActor(a);
    }
}

void weaponsVersusEnemies(EnemyTargets& t, WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    for (int j = 0; j < kThrownSlots; ++j) {
        for (int i = 0; i < kEnemySlots; ++i) {
            if (!t.enemies[i].sheet) continue;
            Actor& weapon = w.thrownWeapons[j];
            // The lock keeps a weapon that stays out, such as a swing or a blast, from dealing its
            // damage again on every frame of overlap. kindHitRules decides when it opens.
            if (isActorLive(weapon) && actorsOverlap(t.enemies[i], weapon) && !ws.enemyHitLock[i]) {
                ws.enemyHitLock[i] = 1;
                playBankSound(w.soundBank, SND_HIT_ENEMY, 150);
                t.enemyHp[i] -= w.slotDamage[j];
                if (t.enemyHp[i] <= 0) killEnemy(j, i, t, w, h);
                spawnActorCentredOn(w.effects[j], &ws.hitSparkSheet, weapon);
                w.effects[j].vx = w.effects[j].vy = 0.0f;
                switch (ws.currentKind) {
                    case Knife:
                    case Lance:
                    case Reflector:
                    case Bow:
                        resetActor(weapon);
                        break;
                    case Sword:
                        resetActor(w.thrownWeapons[1]);  // the beam goes, the swing stays
                        break;
                    default:
                        break;
                }
            }
            // Runs for every live enemy slot, hit or not, since locks, steering, the bomb's blast
            // and the reflector field must advance without a hit too.
            kindHitRules(j, i, t, w, h);
        }
    }
}

namespace {

void kindHitRules(int j, int i, EnemyTargets& t, WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    switch (ws.currentKind) {
        case Sword:
            // One hit per enemy per swing: the locks open once the swing has ended.
            if (!w.thrownWeapons[0].sheet) {
                ws.enemyHitLock[i] = 0;
                ws.bombThrown = 0;
            }
            break;
        case Bomb:
            // One hit per enemy per blast.
            if (!w.thrownWeapons[4].sheet) ws.enemyHitLock[i] = 0;
            // The blast starts after the lock test above, so this enemy's lock is already open
            // unless an earlier blast still fills slot 4.
            if (!w.thrownWeapons[0].sheet && ws.bombThrown) startBombBlast(w, h);
            break;
        case Bow:
            steerArrow(j, i, t, w);
            // The arrow was freed by its hit, so the lock can open at once and another arrow may
            // hit the same enemy in this pass.
            ws.enemyHitLock[i] = 0;
            ws.bombThrown = 0;
            break;
        case Reflector:
            reflectorRules(i, t, w, h);
            break;
        default:
            ws.enemyHitLock[i] = 0;
            ws.bombThrown = 0;
            break;
    }
}

}  // namespace

// Positions are top left corners, so at 32 pixels beyond the left or top edge a 32-pixel picture
// is just out of view. A weapon exactly on the margin stays.
void removeOffscreenWeapons(Actor (&thrownWeapons)[kThrownSlots]) {
    for (Actor& a : thrownWeapons) {
        if (!isActorLive(a)) continue;
        if (a.x > cameraX + (float)(kScreenWidth + kScreenMargin) ||
            a.x < cameraX - (float)kScreenMargin ||
            a.y > cameraY + (float)(kScreenHeight + kScreenMargin) ||
            a.y < cameraY - (float)kScreenMargin)
            resetActor(a);
    }
}
