// player_health.h -- the damage half of the player's tile pass (hazard floor, the fall line,
// hurt and invulnerability, death) and the hearts display.
#pragma once

#include <cstdint>

#include "core/sound_bank.h"
#include "player/player_state.h"
#include "sprite/actor.h"

const int32_t kHurtFrames = 15;
const int32_t kInvulnerableFrames = 75;
// 64 pixels below the screen: a player whose corner passes it has fallen out of the band.
const float kFallLine = 664.0f;

// What the damage half reads besides the player's own state. Read when the tile pass runs, so a
// boss kill earlier in the same frame already shields the player.
struct PlayerHealthContext {
    uint8_t stageCleared;
    Actor* barrier;  // effects slot of the barrier; null where there is none (tools, tests)
    const SoundBank* soundBank;
};

// After the movement half: floorCode is what the floor test found under the player.
void takePlayerDamage(PlayerState& p, Actor& player, int32_t floorCode,
                      const PlayerHealthContext& ctx);

// One heart picture per hit point up to six; hearts 7 to 12 repaint the first six.
void drawHearts(int32_t hearts);
