// reflector.cpp -- the reflector field: returned shots become the player's projectiles, enemies
// are knocked back and, after enough bounces, hurled away as projectiles.
#include "weapons/reflector.h"

#include <cmath>

#include "core/angles.h"
#include "platform/platform.h"

namespace {

const float kFieldHalf = 87.0f;   // half the field's 175-pixel cell
const float kPlayerHalf = 16.0f;  // half the player's 32-pixel box
const int kReturnSlots = 4;       // returned projectiles never take slot 4, the blast's
const int kHurlTally = 3;         // bounces that turn an enemy into a projectile
const float kHurlSpeed = 10.0f;
// What a returned shot or a hurled enemy deals: a base, raised by a field charged to power 2 or
// more (shots only) and by a skilled thrower.
const int32_t kReturnDamage = 5, kPoweredReturnBonus = 5, kHurlDamage = 5, kSkilledBonus = 5;
const int32_t kPoweredFieldPower = 2;
const int32_t kSkilledLevel = 3;

int32_t skilledBonus(const WeaponSystem& ws) {
    return ws.currentLevel >= kSkilledLevel ? kSkilledBonus : 0;
}

void returnShots(EnemyTargets& t, WeaponActors& w, const Actor& field) {
    const WeaponSystem& ws = *weaponSystem;
    for (int k = 0; k < kReturnSlots; ++k) {
        if (w.thrownWeapons[k].sheet) continue;
        for (int m = 0; m < kShotSlots; ++m) {
            Actor& shot = t.enemyShots[m];
            if (!shot.sheet || !actorsOverlap(shot, field)) continue;
            playBankSound(w.soundBank, SND_REFLECT, 140);
            shot.vx = -shot.vx;
            shot.vy = -shot.vy;
            shot.angle += (double)kPi;
            w.thrownWeapons[k] = shot;
            w.slotDamage[k] = kReturnDamage + skilledBonus(ws) +
                              (ws.reflectorPower >= kPoweredFieldPower ? kPoweredReturnBonus : 0);
            resetActor(shot);
            break;
        }
    }
}

void hurlEnemy(int i, EnemyTargets& t, WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    Actor& e = t.enemies[i];
    const float a = (float)std::atan2((double)(h.player.y - e.y), (double)(h.player.x - e.x));
    for (int k = 0; k < kReturnSlots; ++k) {
        if (w.thrownWeapons[k].sheet) continue;
        maybeDropItem(i, t.enemies, h.items);
        e.vx = (float)(std::cos((double)a) * -kHurlSpeed);
        e.vy = (float)(std::sin((double)a) * -kHurlSpeed);
        w.thrownWeapons[k] = e;
        w.slotDamage[k] = kHurlDamage + skilledBonus(ws);
        resetActor(e);
        ws.bounceCount[i] = 0;
        return;
    }
}

}  // namespace

void reflectorRules(int i, EnemyTargets& t, WeaponActors& w, HitContext& h) {
    WeaponSystem& ws = *weaponSystem;
    Actor& field = w.effects[kReflectorEffectSlot];
    field.x = h.player.x - kFieldHalf + kPlayerHalf;
    field.y = h.player.y - kFieldHalf + kPlayerHalf;
    if (!field.sheet && ws.reflectLock[i]) ws.reflectLock[i] = 0;
    returnShots(t, w, field);

    Actor& e = t.enemies[i];
    if (actorsOverlap(e, field) && !ws.reflectLock[i] && !t.bossFlags[i]) {
        playBankSound(w.soundBank, SND_REFLECT, 140);
        if (ws.currentLevel < 3) ws.proficiencyPoints += 1;
        e.vx = -e.vx;
        e.vy = -e.vy;
        ws.reflectLock[i] = 1;
        ws.bounceCount[i] += 1 + ws.reflectorPower;
        if (ws.bounceCount[i] >= kHurlTally) hurlEnemy(i, t, w, h);
    }
    ws.enemyHitLock[i] = 0;
    ws.bombThrown = 0;
}
