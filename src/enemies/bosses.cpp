// bosses.cpp -- the Iron's charge and aimed beam, the Wheel's circle and bursts, their sounds.
#include "enemies/bosses.h"

#include <cmath>

#include "core/angles.h"
#include "core/globals.h"
#include "core/screen.h"
#include "enemies/enemy_system.h"
#include "platform/platform.h"

namespace {

const float kIronBeamSpeed = 6.0f;
const float kWheelShotSpeed = 4.0f;
const int kWheelBurstShots = 10;

// A boss within this reach of the camera's left edge is near enough to be heard.
const float kBossSoundReach = rightOfScreen(1);

// Points on the bosses' pictures, from their top-left corners: where the Iron's charge glows and
// its beam leaves, the Wheel's aiming point and where its shots leave.
const int kIronChargeX = 96;
const int kIronMuzzleX = 63, kIronMuzzleY = 34;
const int kWheelAimX = 48, kWheelAimY = 64;
const int kWheelMuzzleX = 74, kWheelMuzzleY = 64;
// The player point the bosses aim at, from his box's top-left corner (the Wheel aims lower).
const float kIronTargetDX = -16.0f, kIronTargetDY = -16.0f;
const float kWheelTargetDX = -16.0f, kWheelTargetDY = 16.0f;

struct BossVoice {
    SoundId move;
    int32_t period;  // frames between movement sounds
    SoundId cry;
};
const BossVoice kIronVoice = {SND_IRON_MOVE, 400, SND_IRON_CRY};
const BossVoice kWheelVoice = {SND_WHEEL_CRY, 500, SND_WHEEL_END};

bool outsideChargeMargins(const Actor& e) {
    return e.x > cameraX + rightOfScreen(4) || e.x < cameraX + beforeScreen(2) ||
           e.y > cameraY + belowScreen(2) || e.y < cameraY + beforeScreen(2);
}

bool insideShotSoundArea(const Actor& s) {
    return s.x > cameraX + beforeScreen(1) && s.x < cameraX + rightOfScreen(2) &&
           s.y > cameraY + beforeScreen(1) && s.y < cameraY + belowScreen(1);
}

}  // namespace

WheelPhase wheelPhase(int32_t hp) {
    if (hp >= 35) return {3, 1};
    if (hp >= 16) return {6, 2};
    return {9, 3};
}

// Idle, then a 24-frame charge effect, then one beam at the player in the frame after it ends.
void ironAttack(const BossAttack& a, const Actor& iron, const Actor& player,
                Actor (&enemyShots)[kShotSlots], Actor (&effects)[kEffectSlots],
                const SoundBank& soundBank) {
    EnemySystem& es = *enemySystem;
    const int i = a.slot;
    // Data could put an Iron where its charge effect would land on the weapons' fixed effect
    // slots or past the array: such an Iron stands and can be fought, but never attacks.
    if (i < 0 || i >= kIronChargeSlotLimit) return;
    Actor& charge = effects[kIronChargeEffectBase + i];
    if (!charge.sheet && !es.attackPending[i] && a.random == 0) {
        launchActor(charge, &es.ironChargeSheet, (int)iron.x + kIronChargeX, (int)iron.y, 0.0f,
                    0.0f);
        // Off screen the charge is dropped at once, so an unseen Iron never fires.
        if (outsideChargeMargins(charge)) charge.sheet = nullptr;
        if (charge.sheet) playBankSound(soundBank, SND_IRON_CHARGE, 160);
    }
    if (charge.sheet) {
        es.attackPending[i] = 1;
        return;
    }
    if (!es.attackPending[i]) return;
    const float dy = (player.y + kIronTargetDY) - (iron.y + (float)kIronMuzzleY);
    const float dx = (player.x + kIronTargetDX) - (iron.x + (float)kIronMuzzleX);
    const float theta = (float)std::atan2((double)dy, (double)dx);
    const float c = (float)std::cos((double)theta), s = (float)std::sin((double)theta);
    launchSpinningActor(enemyShots[a.freeShot], &es.ironBulletSheet, (int)iron.x + kIronMuzzleX,
                        (int)iron.y + kIronMuzzleY, kIronBeamSpeed * c, kIronBeamSpeed * s, theta,
                        0.0);
    playBankSound(soundBank, SND_IRON_BEAM, 160);
    es.attackPending[i] = 0;
}

// Every (hit points + 50) frames: a ring of up to ten shots into shot slots 0 to 9, the first aimed
// at the player and the rest 36 degrees apart, so the gaps are even and the ring reads at a glance.
void wheelAttack(const BossAttack& a, const Actor& wheel, const Actor& player,
                 Actor (&enemyShots)[kShotSlots], const SoundBank& soundBank, int32_t hp) {
    EnemySystem& es = *enemySystem;
    const int i = a.slot;
    float theta = 0.0f;
    if (!es.attackPending[i] && es.attackTimer[i] >= hp + 50) {
        es.attackPending[i] = 1;
        es.attackTimer[i] = 0;
        const float dy = (player.y + kWheelTargetDY) - (wheel.y + (float)kWheelAimY);
        const float dx = (player.x + kWheelTargetDX) - (wheel.x + (float)kWheelAimX);
        theta = (float)std::atan2((double)dy, (double)dx);
    }
    for (int k = 0; k < kWheelBurstShots && es.attackPending[i]; ++k) {
        Actor& shot = enemyShots[k];
        if (shot.sheet) continue;
        const float ak = (float)((double)theta + k * 36 * kDegreesToRadians);
        const float c = (float)std::cos((double)ak), s = (float)std::sin((double)ak);
        launchSpinningActor(shot, &es.wheelShotSheet, (int)wheel.x + kWheelMuzzleX,
                            (int)wheel.y + kWheelMuzzleY, kWheelShotSpeed * c, kWheelShotSpeed * s,
                            ak, 0.0);
        if (!PlatSoundPlaying(soundBank.sounds[SND_WHEEL_SHOT]) && insideShotSoundArea(shot))
            playBankSound(soundBank, SND_WHEEL_SHOT, 255);
    }
    es.attackPending[i] = 0;
    es.attackTimer[i] += 1;
}

// A circle of radius about 172 pixels above the marker, the same in every phase: faster phases
// turn faster in proportion.
void steerWheel(int slot, Actor& wheel, int32_t hp) {
    EnemySystem& es = *enemySystem;
    const WheelPhase p = wheelPhase(hp);
    const float a = (float)(es.wheelAngle[slot] * kDegreesToRadians);
    wheel.vx = (float)(-p.speed * std::cos((double)a));
    wheel.vy = (float)(-p.speed * std::sin((double)a));
    es.wheelAngle[slot] += p.turn;
}

void bossSounds(int slot, const Actor& boss, int band, const SoundBank& soundBank, int32_t hp) {
    EnemySystem& es = *enemySystem;
    const int i = slot;
    const BossVoice& v = es.kind[i] == Iron ? kIronVoice : kWheelVoice;
    if (boss.sheet && boss.x <= cameraX + kBossSoundReach && es.soundTimer[i] >= v.period) {
        playBankSound(soundBank, v.move, 255);
        es.soundTimer[i] = 0;
    }
    if (isActorLive(boss)) es.soundTimer[i] += 1;
    // The kill frees the boss earlier in the frame; its cry follows here. A freed slot whose
    // movement sound is due still cries: the sound timer must not swallow the cry.
    if (hp < 1 && !es.deathCryPlayed[i] && band != 5) {
        es.deathCryPlayed[i] = 1;
        playBankSound(soundBank, v.cry, 255);
    }
}
