// weapon_throw.cpp -- charge counting, the charge marker and flash, proficiency, and each kind's
// throw.
#include "weapons/weapon_throw.h"

#include "core/angles.h"
#include "platform/platform.h"

namespace {

const float kRight = 0.0f, kDown = kPi / 2.0f, kLeft = kPi, kUp = 3.0f * kPi / 2.0f;

const int kPointsPerLevel = 20;
const int kMarkerCount = 10;   // held frames before the marker shows
const int kChargeOffset = 16;  // the 64-pixel marker is centred on the 32-pixel player

// One direction of a throw: where the actor starts relative to the player's corner, which way it
// flies (times the kind's speed) and how its picture is turned.
struct ThrowDirection {
    int dx, dy;
    float ux, uy;
    float angle;
};

enum Direction { DirUp, DirDown, DirRight, DirLeft };

// Each kind's constants; the kinds' own aftermath is in throwKind below.
struct KindRule {
    SpriteSheet WeaponSystem::*sheet;
    int32_t threshold, thresholdPerLevel;  // charge completes after this many held frames
    int32_t cooldown, cooldownPerLevel;    // a throw needs throwCooldown above this
    float speed, speedPerLevel;
    const ThrowDirection* dirs;                    // up, down, right, left; null for the reflector
    int32_t damage, damagePerLevel;                // of an uncharged throw
    int32_t chargedDamage, chargedDamagePerLevel;  // of a charged one
};

const ThrowDirection kStraight[4] = {
    {0, 8, 0, -1, kUp}, {0, 8, 0, 1, kDown}, {0, 8, 1, 0, kRight}, {0, 8, -1, 0, kLeft}};
const ThrowDirection kSwing[4] = {
    {-24, -45, 0, 0, kUp}, {-24, 6, 0, 0, kDown}, {0, -19, 0, 0, kRight}, {-64, -19, 0, 0, kLeft}};
// Up and down both drop the bomb where the player stands.
const ThrowDirection kBombThrow[4] = {
    {0, 0, 0, 0, kRight}, {0, 0, 0, 0, kRight}, {0, 0, 1, 0, kRight}, {0, 0, -1, 0, kRight}};
// The hidden weapon's picture is never turned.
const ThrowDirection kSecretThrow[4] = {{-16, 0, 0, -1, kRight},
                                        {-16, 0, 0, 1, kRight},
                                        {0, -24, 1, 0, kRight},
                                        {0, -24, -1, 0, kRight}};

// Indexed by WeaponKind; the heart is never held.
const KindRule kKindRules[8] = {
    // sheet, charge (frames, per level), cool-down (frames, per level), speed (base, per level),
    // directions, damage (base, per level), charged damage (base, per level)
    {&WeaponSystem::knifeSheet, 20, -2, 10, -1, 10.0f, 0.0f, kStraight, 1, 0, 2, 0},
    {&WeaponSystem::lanceSheet, 40, 0, 20, 0, 6.0f, 1.0f, kStraight, 2, 1, 4, 2},
    {&WeaponSystem::swordSheet, 30, 0, 15, 0, 0.0f, 0.0f, kSwing, 4, 0, 8, 2},
    {&WeaponSystem::bombSheet, 220, 0, 110, 0, 3.0f, 1.0f, kBombThrow, 15, 0, 30, 0},
    {nullptr, 0, 0, 0, 0, 0.0f, 0.0f, nullptr, 0, 0, 0, 0},
    {&WeaponSystem::reflectorSheet, 100, 0, 50, 0, 0.0f, 0.0f, nullptr, 0, 0, 0, 0},
    {&WeaponSystem::arrowSheet, 30, 0, 15, 0, 15.0f, 1.0f, kStraight, 1, 0, 5, 0},
    {&WeaponSystem::secretSheet, 0, 0, 5, 0, 10.0f, 0.0f, kSecretThrow, 1, 0, 1, 0},
};

// The sword beam, from level 3, flies with the swing.
const int kBeamLevel = 3;
const float kBeamSpeed = 10.0f;
const int32_t kBeamDamage = 4;  // charged or not
const ThrowDirection kBeamDirs[4] = {
    {0, -45, 0, -1, kUp}, {0, 45, 0, 1, kDown}, {64, 16, 1, 0, kRight}, {-64, 16, -1, 0, kLeft}};

// The reflector field's 175-pixel cell centred on the player's 32-pixel box.
const int kFieldOffset = 71;

const KindRule* ruleOf(int32_t kind) {
    if (kind < Knife || kind > Secret || kind == Heart) return nullptr;
    return &kKindRules[kind];
}

int heldCount(int32_t input) {
    int n = 0;
    for (int32_t b : kThrowButtons) n += (input & b) != 0;
    return n;
}

// The cool-down test every kind applies with its own limit; an allowed throw restarts it.
bool coolDownAllows(int32_t& throwCooldown, int32_t limit) {
    if (throwCooldown > limit) {
        throwCooldown = 0;
        return true;
    }
    return throwCooldown == 0;
}

// The first direction that applies, in the order up, down, right, left.
Direction chooseDirection(const PlayerState& p, const Actor& player, bool bomb) {
    if (p.upHeld) return DirUp;
    if (bomb ? p.downHeld : (p.playerAirborne && p.downHeld)) return DirDown;
    return player.flip == 0 ? DirRight : DirLeft;
}

void launchFrom(Actor& slot, SpriteSheet* sheet, int px, int py, const ThrowDirection& d,
                float speed) {
    launchSpinningActor(slot, sheet, px + d.dx, py + d.dy, d.ux * speed, d.uy * speed,
                        (double)d.angle, 0.0);
}

void startChargeEffect(Actor& slot, SpriteSheet* sheet, int px, int py) {
    launchActor(slot, sheet, px - kChargeOffset, py - kChargeOffset, 0.0f, 0.0f);
}

void clearCounters(WeaponSystem& ws) {
    for (int32_t& c : ws.chargeCounters) c = 0;
}

// Step 7 and 8 for one kind: damage, cool-down, the actor, and what follows the throw.
void throwKind(WeaponSystem& ws, const KindRule& rule, int slot, PlayerState& p,
               const Actor& player, WeaponActors& w) {
    const int px = (int)player.x, py = (int)player.y;
    const int32_t L = ws.currentLevel;
    const int32_t kind = ws.currentKind;
    const bool charged = ws.charged != 0;
    Actor& target = w.thrownWeapons[slot];
    SpriteSheet* sheet = &(ws.*rule.sheet);
    const float speed = rule.speed + rule.speedPerLevel * (float)L;
    const int32_t limit = rule.cooldown + rule.cooldownPerLevel * L;
    const Direction dir = chooseDirection(p, player, kind == Bomb);
    const int32_t damage = charged ? rule.chargedDamage + rule.chargedDamagePerLevel * L
                                   : rule.damage + rule.damagePerLevel * L;

    switch (kind) {
        case Knife:
        case Lance:
        case Bow:
        case Secret: {
            w.slotDamage[slot] = damage;
            if (kind == Bow) ws.arrowUnguided[slot] = charged ? 1 : 0;
            if (coolDownAllows(p.throwCooldown, limit)) {
                launchFrom(target, sheet, px, py, rule.dirs[dir], speed);
                if (charged && (kind == Knife || kind == Lance)) {
                    target.vx *= 2.0f;
                    target.vy *= 2.0f;
                }
            }
            if (isActorLive(target)) playBankSound(w.soundBank, SND_THROW, 128);
            clearCounters(ws);
            break;
        }
        case Sword: {
            // The beam deals its own damage whether or not the swing was charged, rather than
            // whatever its slot last held (0 before any uncharged swing).
            w.slotDamage[0] = damage;
            w.slotDamage[1] = kBeamDamage;
            if (coolDownAllows(p.throwCooldown, limit)) {
                launchFrom(w.thrownWeapons[0], sheet, px, py, rule.dirs[dir], 0.0f);
                if (L >= kBeamLevel && !w.thrownWeapons[1].sheet)
                    launchFrom(w.thrownWeapons[1], &ws.swordBeamSheet, px, py, kBeamDirs[dir],
                               kBeamSpeed);
            }
            clearCounters(ws);  // the swing sheet sounds by itself
            break;
        }
        case Bomb: {
            // An uncharged throw keeps a charged bomb's damage while that bomb is out.
            if (charged || !ws.bombCharged) w.slotDamage[4] = damage;
            // A bomb is due only from a throw that found the cool-down over.
            ws.bombCooling = p.throwCooldown > limit ? 0 : 1;
            bool allowed = coolDownAllows(p.throwCooldown, limit);
            if (allowed) launchFrom(target, sheet, px, py, rule.dirs[dir], speed);
            if (isActorLive(target)) playBankSound(w.soundBank, SND_THROW, 128);
            if (!ws.bombCooling) ws.bombThrown = 1;
            break;
        }
        case Reflector: {
            w.slotDamage[slot] = 0;
            ws.reflectorPower = 0;
            if (coolDownAllows(p.throwCooldown, limit))
                launchActor(w.effects[kReflectorEffectSlot], sheet, px - kFieldOffset,
                            py - kFieldOffset, 0.0f, 0.0f);
            if (charged) ws.reflectorPower = L;
            break;
        }
        default:
            break;
    }
}

}  // namespace

int32_t chargeThreshold(int32_t kind, int32_t level) {
    const KindRule* rule = ruleOf(kind);
    if (!rule || rule->threshold == 0) return 0;
    int32_t t = rule->threshold + rule->thresholdPerLevel * level;
    return t > 0 ? t : 0;
}

void updateChargeAndThrow(PlayerState& p, const Actor& player, uint8_t stageCleared,
                          WeaponActors& w) {
    WeaponSystem& ws = *weaponSystem;
    const int px = (int)player.x, py = (int)player.y;
    const int32_t kind = ws.currentKind;
    const int held = heldCount(p.input);
    Actor& marker = w.effects[kChargeEffectSlot];

    // Counting: one button held alone.
    for (int b = 0; b < 3; ++b) {
        if (held != 1 || !(p.input & kThrowButtons[b]) || stageCleared || p.dead) continue;
        if (kind != Secret) ws.chargeCounters[b] += 1;
        if (ws.chargeCounters[b] == kMarkerCount)
            startChargeEffect(marker, &ws.chargingSheet, px, py);
        marker.x = player.x - (float)kChargeOffset;
        marker.y = player.y - (float)kChargeOffset;
    }
    if (held != 1) resetActor(marker);

    // Completion, with the threshold of the level held before this frame's level-up.
    const int32_t threshold = chargeThreshold(kind, ws.currentLevel);
    if (threshold > 0) {
        for (int32_t c : ws.chargeCounters) {
            if (c != threshold) continue;
            startChargeEffect(marker, &ws.chargedSheet, px, py);
            ws.charged = 1;
            if (kind == Bomb) ws.bombCharged = 1;
            break;
        }
    }
    const int slotOfKind = proficiencySlot(kind);
    if (ws.proficiencyPoints >= kPointsPerLevel && slotOfKind >= 0) {
        if (kind == Secret) {
            for (int32_t& level : ws.proficiencyLevels) level += 1;
        } else {
            ws.proficiencyLevels[slotOfKind] += 1;
        }
        ws.proficiencyPoints -= kPointsPerLevel;
    }
    if (slotOfKind >= 0) ws.currentLevel = ws.proficiencyLevels[slotOfKind];

    if (p.hurt || stageCleared || p.dead) return;

    // A press of a button (while no charge is complete), or a release after holding it.
    bool trigger = false;
    for (int b = 0; b < 3; ++b) {
        const int32_t bit = kThrowButtons[b];
        bool pressed = (p.input & bit) && !(p.prevInput & bit);
        bool released = ws.chargeCounters[b] >= 1 && !(p.input & bit);
        if ((!ws.charged && pressed) || released) trigger = true;
    }
    const KindRule* rule = ruleOf(kind);
    if (trigger && rule) {
        int slot = -1;
        for (int i = 0; i < kThrownSlots && slot < 0; ++i)
            if (!w.thrownWeapons[i].sheet) slot = i;
        if (slot >= 0) throwKind(ws, *rule, slot, p, player, w);
    }

    if (held != 1) {
        ws.charged = 0;
        clearCounters(ws);
    }
}

void loseProficiencyOnGameOver() {
    WeaponSystem& ws = *weaponSystem;
    for (int s = 0; s < 6; ++s)
        if (ws.proficiencyLevels[s] >= 1) ws.proficiencyLevels[s] -= 1;
    ws.proficiencyPoints = 0;
}
