// player_health.cpp -- hazard floors, falls, the hurt and invulnerability timers, death, hearts.
#include "player/player_health.h"

#include "core/globals.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_hits.h"
#include "world/stage_map.h"

namespace {

const int kHeartSpacing = 32;
const int kHeartsY = 32;
const int kHeartsInRow = 6;

}  // namespace

void takePlayerDamage(PlayerState& p, Actor& player, int32_t floorCode,
                      const PlayerHealthContext& ctx) {
    PlayerGraphics& g = *playerGraphics;
    if (floorCode == kHazardTile && !p.invulnerable && !p.dead && !ctx.stageCleared) {
        if (ctx.barrier && ctx.barrier->sheet && ctx.soundBank)
            absorbHitWithBarrier(p, *ctx.barrier, *ctx.soundBank);
        else
            postPlayerHit(p);
    }
    // A fall takes every heart, whatever shields the player.
    if (player.y > kFallLine && !p.dead && !ctx.stageCleared) {
        p.hearts = 0;
        p.hurt = 1;
        p.pendingDamage = 1;
    }
    if (p.hurt) {
        if (player.sheet != &g.damageSheet) {
            player.sheet = &g.damageSheet;
            player.birthFrame = FrameCounter;
        }
        // A hit posted earlier in the frame of the clearing kill is dropped: a cleared band
        // hurts nobody, and a death behind a clear would leave both sequences due at once.
        if (p.pendingDamage && !ctx.stageCleared) {
            p.prevY = player.y;
            p.hearts -= 1;
            if (ctx.soundBank) playBankSound(*ctx.soundBank, SND_DAMAGE, 128);
            if (p.hearts <= 0) {
                p.deathTimeMs = PlatNowMs();
                p.dead = 1;
            }
        }
        p.pendingDamage = 0;
        g.hurtTimer -= 1;
        if (g.hurtTimer <= 0) {
            p.hurt = 0;
            g.hurtTimer = kHurtFrames;
        }
    }
    if (p.invulnerable) {
        g.invulnerableTimer -= 1;
        if (g.invulnerableTimer <= 0) {
            p.invulnerable = 0;
            g.invulnerableTimer = kInvulnerableFrames;
        }
    }
}

void drawHearts(int32_t hearts) {
    const PlayerGraphics& g = *playerGraphics;
    if (hearts <= 0) return;
    const int first = hearts < kHeartsInRow ? hearts : kHeartsInRow;
    for (int i = 1; i <= first; ++i) PlatDrawImage(kHeartSpacing * i, kHeartsY, g.heartImage, 1);
    for (int i = 1; i <= hearts - kHeartsInRow && i <= kHeartsInRow; ++i)
        PlatDrawImage(kHeartSpacing * i, kHeartsY, g.extraHeartImage, 1);
}
