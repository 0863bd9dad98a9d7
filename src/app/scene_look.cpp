// scene_look.cpp -- drawing-only touches of the game scene, derived from state the rules keep.
#include "app/scene_look.h"

#include <cmath>

#include "app/assist_look.h"
#include "app/game_scene.h"
#include "core/globals.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "enemies/enemy_passes.h"
#include "enemies/enemy_system.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "player/player_graphics.h"
#include "player/player_health.h"
#include "weapons/weapon_system.h"

namespace {

// The Iron's picture puts its feet 24 pixels below its cell's floor line; it is drawn that much
// higher than its place, which (with its hit box) stays where the rules keep it.
const float kIronLift = 24.0f;

// Hearts as drawHearts lays them out.
const int kHeartSpacing = 32, kHeartsY = 32, kHeartsInRow = 6;
const int kHeartBreakFrames = 14;

// The hit: white frames of the hero and a red wash, both over in a few frames.
const int kFlashFrames = 8;
const int kWashFrames = 5;
const int kWashAlpha = 90;

// The ending band's block letters end at world x 4766; the thanks fade in past them.
const float kThanksFromX = 4780.0f;
const int kThanksFadePerPixel = 3;

// Saves each Iron's y and draws it higher; restore puts the saved values back exactly.
struct IronLift {
    float savedY[kEnemySlots];
    bool lifted[kEnemySlots];
};

void lift(Actor (&enemies)[kEnemySlots], IronLift& l) {
    for (int i = 0; i < kEnemySlots; ++i) {
        l.lifted[i] = enemies[i].sheet && enemies[i].sheet == &enemySystem->ironSheet;
        l.savedY[i] = enemies[i].y;
        if (l.lifted[i]) enemies[i].y -= kIronLift;
    }
}

void restore(Actor (&enemies)[kEnemySlots], const IronLift& l) {
    for (int i = 0; i < kEnemySlots; ++i)
        if (l.lifted[i]) enemies[i].y = l.savedY[i];
}

// One soft light centred on a screen point, tinted and faded; leaves blend and brightness off.
void drawGlow(int32_t image, int cx, int cy, double scale, int r, int g, int b, int alpha) {
    if (alpha <= 0) return;
    PlatSetBrightness(r, g, b);
    PlatSetBlend(1, alpha > 255 ? 255 : alpha);
    PlatDrawImageRotated(cx, cy, scale, 0.0, image, 1, 0);
    PlatSetBlend(0, 0);
    PlatSetBrightness(255, 255, 255);
}

struct Tint {
    int r, g, b;
};

Tint chargeTint(const SpriteSheet* sheet) {
    const WeaponSystem& w = *weaponSystem;
    if (sheet == &w.swordSheet) return {255, 220, 120};
    if (sheet == &w.bombSheet) return {255, 130, 60};
    return {130, 230, 255};
}

// How much of a HUD panel shows while something lies behind it.
const int kSeeThroughAlpha = 110;

// Whether a live actor's cell, on screen, meets the screen rectangle.
template <int N>
bool anyUnder(const Actor (&actors)[N], int x, int y, int w, int h) {
    for (const Actor& a : actors) {
        if (!a.sheet) continue;
        const float sx = a.x - cameraX, sy = a.y - cameraY;
        if (sx < x + w && sx + a.sheet->cellWidth > x && sy < y + h && sy + a.sheet->cellHeight > y)
            return true;
    }
    return false;
}

}  // namespace

void loadSceneLook(SceneLook& look) {
    look.glow = PlatLoadImage(pictureFile(PIC_GLOW));
    look.heroFlash = PlatLoadImage(pictureFile(PIC_DAMAGE_MAN_FLASH));
    look.brokenHeart = PlatLoadImage(pictureFile(PIC_HEART_BROKEN));
    look.hudLife = PlatLoadImage(pictureFile(PIC_HUD_LIFE));
    look.hudArms = PlatLoadImage(pictureFile(PIC_HUD_ARMS));
    look.thanks = PlatLoadImage(pictureFile(PIC_THANKS));
    loadKillEffects(look.fx);
    look.throwPose = buildSheet({PIC_HERO_THROW, nullptr, 1, 0, 0, 0, 0, 0});
}

int throwPoseCell(const GameSceneState& s) {
    const Actor& p = s.playerActors[0];
    const PlayerGraphics& g = *playerGraphics;
    if (!p.sheet || s.playerState.dead) return -1;
    if (p.sheet != &g.standSheet && p.sheet != &s.runSheet && p.sheet != &g.jumpSheet) return -1;
    // The youngest weapon in flight tells when the last throw left the hand.
    int32_t age = -1;
    for (const Actor& a : s.thrownWeapons) {
        if (!a.sheet) continue;
        const int32_t t = actorAge(a);
        if (t >= 0 && (age < 0 || t < age)) age = t;
    }
    if (age < 0 || age >= kThrowPoseFrames) return -1;
    const int32_t kind = weaponSystem->currentKind;
    const int style = kind == Lance || kind == Sword ? 1 : (kind == Bow ? 2 : 0);
    return style * 3 + age * 3 / kThrowPoseFrames;
}

ThrowPoseLend beginThrowPose(GameSceneState& s) {
    ThrowPoseLend lend;
    const int cell = throwPoseCell(s);
    if (cell < 0 || s.look.throwPose.image < 0) return lend;
    Actor& p = s.playerActors[0];
    lend.sheet = p.sheet;
    lend.birthFrame = p.birthFrame;
    lend.lent = true;
    p.sheet = &s.look.throwPose;
    p.birthFrame = FrameCounter - cell;
    return lend;
}

void endThrowPose(GameSceneState& s, const ThrowPoseLend& lend) {
    if (!lend.lent) return;
    Actor& p = s.playerActors[0];
    p.sheet = lend.sheet;
    p.birthFrame = lend.birthFrame;
}

int32_t framesSinceHit(const PlayerState& p) {
    if (!p.hurt) return -1;
    const int32_t t = kHurtFrames - 1 - playerGraphics->hurtTimer;
    return t >= 0 && t < kHurtFrames ? t : -1;
}

bool thrownCharged(const Actor (&thrown)[kThrownSlots], const int32_t (&slotDamage)[kThrownSlots],
                   int slot) {
    if (slot < 0 || slot >= kThrownSlots) return false;
    const Actor& a = thrown[slot];
    const WeaponSystem& w = *weaponSystem;
    const int32_t damage = slotDamage[slot];
    if (!a.sheet) return false;
    // A charged knife deals 2 instead of 1.
    if (a.sheet == &w.knifeSheet) return damage == 2;
    // A charged lance flies twice as fast and deals 2L + 4 for L + 2: its speed is then its
    // damage plus 8, against plus 4 uncharged, whatever the level was.
    if (a.sheet == &w.lanceSheet) {
        const float speed = std::fabs(a.vx) + std::fabs(a.vy);
        return (int32_t)speed - damage == 8;
    }
    if (a.sheet == &w.arrowSheet) return w.arrowUnguided[slot] != 0;
    // A charged swing deals 2L + 8, an uncharged one 4.
    if (a.sheet == &w.swordSheet) return damage > 4;
    if (a.sheet == &w.bombSheet) return damage == 30;
    return false;
}

void drawEnemiesStanding(GameSceneState& s) {
    IronLift l;
    lift(s.enemies, l);
    drawActors(s.enemies);
    restore(s.enemies, l);
}

void drawLifeBarsStanding(GameSceneState& s) {
    IronLift l;
    lift(s.enemies, l);
    drawEnemyLifeBars(s.enemies, s.signOffset, s.enemyHp);
    restore(s.enemies, l);
}

void drawChargedThrows(const GameSceneState& s) {
    for (int i = 0; i < kThrownSlots; ++i) {
        const Actor& a = s.thrownWeapons[i];
        if (!thrownCharged(s.thrownWeapons, s.slotDamage, i)) continue;
        const SpriteSheet& sheet = *a.sheet;
        const int32_t age = actorAge(a);
        if (isAnimationFinished(sheet, age) || isEmptyCell(cellAt(sheet, age))) continue;
        const float sx = a.x - cameraX, sy = a.y - cameraY;
        const int cx = (int)sx + sheet.cellWidth / 2, cy = (int)sy + sheet.cellHeight / 2;
        const Tint t = chargeTint(a.sheet);
        // The glow breathes with the frame so a charged weapon shimmers in flight.
        const int breath = (FrameCounter % 8) * 10;
        const double size = sheet.cellWidth > 64 ? 2.2 : 1.1;
        drawGlow(s.look.glow, cx, cy, size, t.r, t.g, t.b, 180 + breath);
        if (a.vx == 0.0f && a.vy == 0.0f) continue;
        // Three fading copies behind it along its flight.
        PlatSetBrightness(t.r, t.g, t.b);
        for (int k = 3; k >= 1; --k) {
            PlatSetBlend(1, 150 - 40 * k);
            drawCell(sheet, age, sx - a.vx * 1.1f * (float)k, sy - a.vy * 1.1f * (float)k, a.angle,
                     a.scale, a.flip);
        }
        PlatSetBlend(0, 0);
        PlatSetBrightness(255, 255, 255);
    }
}

void drawChargeAura(const GameSceneState& s) {
    if (!weaponSystem->charged || s.playerState.dead) return;
    const Actor& p = s.playerActors[0];
    const int cx = (int)(p.x - cameraX) + 16, cy = (int)(p.y - cameraY) + 16;
    const int phase = FrameCounter % 30;
    const int swell = phase < 15 ? phase : 30 - phase;
    drawGlow(s.look.glow, cx, cy, 1.2 + swell * 0.02, 255, 70, 255, 200 + swell * 3);
    drawGlow(s.look.glow, cx, cy, 1.2 + swell * 0.02, 255, 70, 255, 120);
    drawGlow(s.look.glow, cx, cy, 0.75, 255, 220, 255, 150 + swell * 6);
}

void drawHitFlash(const GameSceneState& s) {
    const int32_t t = framesSinceHit(s.playerState);
    if (t < 0) return;
    const Actor& p = s.playerActors[0];
    // The hidden frames of the blink show the hero in white while the hit is fresh.
    if (t < kFlashFrames && p.sheet == &playerGraphics->damageSheet &&
        playerGraphics->invulnerableTimer % 2 == 0) {
        const int cx = (int)(p.x - cameraX) + 16, cy = (int)(p.y - cameraY) + 16;
        PlatDrawRegionRotated(cx, cy, 0, 0, 32, 32, p.scale, p.angle, s.look.heroFlash, 1, p.flip);
    }
    if (t < kWashFrames) {
        const int alpha = PlatFlashAlpha(kWashAlpha - t * (kWashAlpha / kWashFrames));
        if (PlatFlashPercent() > 0) {
            PlatSetBlend(1, alpha);
            PlatDrawBox(0, 0, kScreenWidth, kScreenHeight, PlatColor(255, 40, 40), 1);
            PlatSetBlend(0, 0);
        }
    }
}

void drawHudPanels(const GameSceneState& s) {
    const struct {
        int x, y, w, h;
        int32_t image;
    } panels[] = {{22, 8, 212, 62, s.look.hudLife}, {363, 6, 254, 90, s.look.hudArms}};
    for (const auto& p : panels) {
        // A panel over an item, an enemy or a shot lets it show through.
        int x = p.x, y = p.y, w = p.w, h = p.h;
        largeHudRect(x, y, w, h);
        const bool over = anyUnder(s.items, x, y, w, h) || anyUnder(s.enemies, x, y, w, h) ||
                          anyUnder(s.enemyShots, x, y, w, h);
        if (over) PlatSetBlend(1, kSeeThroughAlpha);
        PlatDrawImage(p.x, p.y, p.image, 1);
        if (over) PlatSetBlend(0, 0);
    }
}

void drawHeartBreak(const GameSceneState& s) {
    const int32_t t = framesSinceHit(s.playerState);
    if (t < 0 || t >= kHeartBreakFrames) return;
    int32_t lost = s.playerState.hearts + 1;  // the heart that went, counted from 1
    if (lost < 1) lost = 1;
    if (lost > 2 * kHeartsInRow) return;
    const bool gold = lost > kHeartsInRow;
    const int slot = gold ? lost - kHeartsInRow : lost;
    const int x = kHeartSpacing * slot, y = kHeartsY;
    const int cell = gold ? 2 : 0;
    // The halves spring apart and drop, fading out.
    const int dx = 1 + t, dy = (t * t) / 6 - 2 * (t < 4 ? t : 4);
    PlatSetBlend(1, 255 - t * (255 / kHeartBreakFrames));
    PlatDrawImageRegion(x - dx, y + dy, cell * 32, 0, 32, 32, s.look.brokenHeart, 1, 0);
    PlatDrawImageRegion(x + dx, y + dy, (cell + 1) * 32, 0, 32, 32, s.look.brokenHeart, 1, 0);
    PlatSetBlend(0, 0);
}

void drawThanks(const GameSceneState& s) {
    if (s.band != kBandCount - 1) return;
    const float past = s.playerActors[0].x - kThanksFromX;
    if (past <= 0.0f) return;
    const int alpha = (int)past * kThanksFadePerPixel;
    PlatSetBlend(1, alpha > 255 ? 255 : alpha);
    PlatDrawImageRotated(kScreenWidth / 2, 210, 1.0, 0.0, s.look.thanks, 1, 0);
    PlatSetBlend(0, 0);
}
