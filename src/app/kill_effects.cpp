// kill_effects.cpp -- bursts, debris and flashes after kills, the LEVEL UP marker and band banners.
#include "app/kill_effects.h"

#include <cmath>

#include "app/game_scene.h"
#include "core/globals.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "enemies/enemy_system.h"
#include "platform/platform.h"
#include "weapons/weapon_system.h"

namespace {

static_assert(sizeof(WeaponSystem::proficiencyLevels) / sizeof(int32_t) == kProficiencySlotsSeen,
              "one remembered level per proficiency slot");

// A boss's death: a burst every few frames at a spot over its body, each burning this long.
const int kBossBurstEvery = 5;
const int kBossBurstLast = 46;  // no new burst after this age
const int kSubBurstFrames = 20;
const int kBossDebris = 22;
const int kFlashFrames = 12;
const int kFlashAlpha = 120;

const int kKillDebris = 10;
const float kGravity = 0.28f;

const PictureId kBannerPictures[6] = {
    PIC_BANNER_TUTORIAL, PIC_BANNER_STAGE1, PIC_BANNER_STAGE2,
    PIC_BANNER_STAGE3,   PIC_BANNER_STAGE4, PIC_BANNER_ENDING,
};

// A small hash so that every burst scatters the same way on every run, without touching the
// random numbers the rules draw.
uint32_t mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// A number in [0, 1) from the hash.
float unit(uint32_t h) { return (float)(h & 0xFFFF) / 65536.0f; }

void startBurst(KillEffects& fx, int32_t kind, int slot) {
    for (Burst& b : fx.bursts) {
        if (b.kind != BURST_NONE) continue;
        b.kind = kind;
        b.age = 0;
        b.x = fx.lastX[slot];
        b.y = fx.lastY[slot];
        b.w = fx.lastW[slot];
        b.h = fx.lastH[slot];
        b.seed = mix((uint32_t)slot, (uint32_t)FrameCounter);
        if (kind == BURST_BOSS) fx.flashAge = 0;
        return;
    }
}

void remember(KillEffects& fx, const GameSceneState& s) {
    for (int i = 0; i < kEnemySlots; ++i) {
        const Actor& e = s.enemies[i];
        fx.wasAlive[i] = e.sheet != nullptr;
        if (!e.sheet) continue;
        fx.wasBoss[i] = s.bossFlags[i];
        fx.lastX[i] = e.x;
        fx.lastY[i] = e.y;
        fx.lastW[i] = e.sheet->cellWidth;
        fx.lastH[i] = e.sheet->cellHeight;
    }
    for (int k = 0; k < kProficiencySlotsSeen; ++k)
        fx.lastLevels[k] = weaponSystem->proficiencyLevels[k];
    fx.lastBand = s.band;
}

void glowAt(int32_t image, float cx, float cy, double scale, int r, int g, int b, int alpha) {
    if (alpha <= 0 || scale <= 0.0) return;
    PlatSetBrightness(r, g, b);
    PlatSetBlend(1, alpha > 255 ? 255 : alpha);
    PlatDrawImageRotated((int)cx, (int)cy, scale, 0.0, image, 1, 0);
}

// One flame ball: a hot white core inside an orange bloom, swelling and fading over its life.
void drawFlame(const KillEffects& fx, float cx, float cy, int age, int life, double size) {
    if (age < 0 || age >= life) return;
    const float t = (float)age / (float)life;
    const double grow = size * (0.45 + 0.9 * t);
    const int fade = (int)(255.0f * (1.0f - t));
    glowAt(fx.glow, cx, cy, grow * 1.35, 255, 110, 30, fade);
    glowAt(fx.glow, cx, cy, grow, 255, 200, 90, fade);
    if (t < 0.45f) glowAt(fx.glow, cx, cy, grow * 0.5, 255, 255, 240, 255 - (int)(t * 500.0f));
    const SpriteSheet& blast = weaponSystem->bigBlastSheet;
    if (blast.image >= 0 && t < 0.8f) {
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(1, fade);
        // Two of the blast's eight frames per frame: the picture runs through once per flame.
        const int32_t blastAge = (int32_t)(t * 1.25f * (float)(blast.frameTime * blast.frameCount));
        drawCell(blast, blastAge, cx - (float)blast.cellWidth / 2, cy - (float)blast.cellHeight / 2,
                 0.0, size * 0.55, 0);
    }
}

// Fragments thrown out of the body's centre, falling, tumbling and fading at the end.
void drawDebris(const Burst& b, float cx, float cy, int count, int life, float speed) {
    static const int kShades[][3] = {
        {255, 220, 120}, {240, 120, 40}, {110, 100, 110}, {60, 52, 64}, {255, 250, 230},
    };
    const int shadeCount = sizeof kShades / sizeof kShades[0];
    const float t = (float)b.age;
    const int alpha = b.age < life - 12 ? 255 : 255 * (life - b.age) / 12;
    if (alpha <= 0) return;
    PlatSetBlend(1, alpha);
    for (int k = 0; k < count; ++k) {
        const uint32_t h = mix(b.seed, (uint32_t)k + 101u);
        const float angle = unit(h) * 6.2831853f;
        const float v = speed * (0.45f + unit(h >> 16));
        const float vx = v * std::cos(angle), vy = v * std::sin(angle) - speed * 0.6f;
        const float x = cx + vx * t, y = cy + vy * t + 0.5f * kGravity * t * t;
        const int size = 2 + (int)(h % 4u);
        const int* c = kShades[(h >> 8) % (uint32_t)shadeCount];
        // A spark trails a short streak; a chunk is a plain block.
        PlatSetBrightness(255, 255, 255);
        PlatDrawBox((int)x, (int)y, (int)x + size, (int)y + size, PlatColor(c[0], c[1], c[2]), 1);
        if (size <= 3)
            PlatDrawBox((int)(x - vx), (int)(y - vy), (int)x + 1, (int)y + 1,
                        PlatColor(c[0], c[1] / 2 + 60, 40), 1);
    }
}

void drawBoss(const Burst& b, const KillEffects& fx, float sx, float sy) {
    const float cx = sx + (float)b.w / 2, cy = sy + (float)b.h / 2;
    for (int start = 0; start <= kBossBurstLast && start <= b.age; start += kBossBurstEvery) {
        const uint32_t h = mix(b.seed, (uint32_t)start);
        // Spots over the body, the last few gathered at its heart.
        const float spread = start >= kBossBurstLast - kBossBurstEvery ? 0.15f : 0.8f;
        const float px = sx + (float)b.w * (0.5f + spread * (unit(h) - 0.5f));
        const float py = sy + (float)b.h * (0.5f + spread * (unit(h >> 16) - 0.5f));
        const double size = (double)b.w / 128.0 * (0.6 + 0.5 * unit(h >> 8));
        drawFlame(fx, px, py, b.age - start, kSubBurstFrames, size < 0.5 ? 0.5 : size);
    }
    // The last, largest burst where the heart was.
    drawFlame(fx, cx, cy, b.age - kBossBurstLast, kBossDeathFrames - kBossBurstLast,
              (double)b.w / 80.0);
    drawDebris(b, cx, cy, kBossDebris, kBossDeathFrames, 3.2f);
}

void drawKill(const Burst& b, const KillEffects& fx, float sx, float sy) {
    const float cx = sx + (float)b.w / 2, cy = sy + (float)b.h / 2;
    drawFlame(fx, cx, cy, b.age, kKillBurstFrames - 4, 1.1 * (double)b.w / 32.0);
    drawDebris(b, cx, cy, kKillDebris, kKillBurstFrames, 2.2f);
}

}  // namespace

void loadKillEffects(KillEffects& fx) {
    fx = KillEffects();
    fx.glow = PlatLoadImage(pictureFile(PIC_GLOW));
    fx.levelUpImage = PlatLoadImage(pictureFile(PIC_LEVEL_UP));
    fx.levelUpSound = PlatLoadSound("sound\\Level_Up.wav", 1);
    for (int b = 0; b < 6; ++b) fx.bannerImages[b] = PlatLoadImage(pictureFile(kBannerPictures[b]));
}

void observeKillEffects(KillEffects& fx, const GameSceneState& s) {
    if (!fx.primed) {
        remember(fx, s);
        fx.primed = true;
        fx.bannerAge = 0;
        fx.bannerBand = s.band;
        return;
    }
    for (int i = 0; i < kEnemySlots; ++i) {
        // Freed with its life used up: a kill. A slot freed with life left went off screen or
        // was swept away by a clear.
        if (!fx.wasAlive[i] || s.enemies[i].sheet || s.enemyHp[i] > 0) continue;
        startBurst(fx, fx.wasBoss[i] ? BURST_BOSS : BURST_KILL, i);
    }
    for (int k = 0; k < kProficiencySlotsSeen; ++k)
        if (weaponSystem->proficiencyLevels[k] > fx.lastLevels[k]) {
            if (fx.levelUpAge != 0) PlatPlayCue(fx.levelUpSound);
            fx.levelUpAge = 0;
        }
    if (s.band != fx.lastBand) {
        fx.bannerAge = 0;
        fx.bannerBand = s.band;
    }
    remember(fx, s);
}

void drawKillBursts(KillEffects& fx) {
    for (Burst& b : fx.bursts) {
        if (b.kind == BURST_NONE) continue;
        const float sx = b.x - cameraX, sy = b.y - cameraY;
        if (b.kind == BURST_BOSS)
            drawBoss(b, fx, sx, sy);
        else
            drawKill(b, fx, sx, sy);
        const int life = b.kind == BURST_BOSS ? kBossDeathFrames : kKillBurstFrames;
        if (++b.age >= life) b.kind = BURST_NONE;
    }
    if (fx.flashAge >= 0) {
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(1, kFlashAlpha - fx.flashAge * (kFlashAlpha / kFlashFrames));
        PlatDrawBox(0, 0, kScreenWidth, kScreenHeight, PlatColor(255, 246, 220), 1);
        if (++fx.flashAge >= kFlashFrames) fx.flashAge = -1;
    }
    PlatSetBlend(0, 0);
    PlatSetBrightness(255, 255, 255);
}

void drawLevelUpAndBanner(KillEffects& fx, const GameSceneState& s) {
    if (fx.levelUpAge >= 0) {
        const Actor& p = s.playerActors[0];
        const int a = fx.levelUpAge;
        // Pops up over the hero's head, rises slowly and fades in its last third.
        const double pop = a < 6 ? 0.6 + 0.1 * a : (a < 10 ? 1.2 - 0.05 * (a - 6) : 1.0);
        const int alpha = a < kLevelUpFrames * 2 / 3 ? 255 : 255 * (kLevelUpFrames - a) * 3 /
                                                                 kLevelUpFrames;
        const int cx = (int)(p.x - cameraX) + 16, cy = (int)(p.y - cameraY) - 18 - a / 4;
        glowAt(fx.glow, (float)cx, (float)cy, 2.2, 255, 230, 120, alpha / 2);
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(1, alpha);
        PlatDrawImageRotated(cx, cy, pop, 0.0, fx.levelUpImage, 1, 0);
        if (++fx.levelUpAge >= kLevelUpFrames) fx.levelUpAge = -1;
    }
    if (fx.bannerAge >= 0 && fx.bannerBand >= 0 && fx.bannerBand < 6) {
        const int a = fx.bannerAge;
        const int in = 20, out = 30;
        int alpha = 255;
        if (a < in) alpha = 255 * a / in;
        if (a > kBannerFrames - out) alpha = 255 * (kBannerFrames - a) / out;
        // Slides in from the left a little as it fades in.
        const int slide = a < in ? (in - a) * 3 : 0;
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(1, alpha);
        PlatDrawImageRotated(kScreenWidth / 2 - slide, 190, 1.0, 0.0,
                             fx.bannerImages[fx.bannerBand], 1, 0);
        if (++fx.bannerAge >= kBannerFrames) fx.bannerAge = -1;
    }
    PlatSetBlend(0, 0);
    PlatSetBrightness(255, 255, 255);
}

int liveBursts(const KillEffects& fx, int32_t kind) {
    int n = 0;
    for (const Burst& b : fx.bursts) n += b.kind == kind;
    return n;
}
