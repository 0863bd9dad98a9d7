// player_state.h -- the player's per-frame flags, hearts and counters, embedded in the game scene.
#pragma once

#include <cstdint>

struct PlayerState {
    uint8_t playerAirborne =
        0;  // set from the frame's landing test until the tile pass finds ground
    uint8_t hurt = 0;
    uint8_t invulnerable = 0;
    uint8_t pendingDamage = 0;  // a hit posted this frame, taken by the tile pass
    uint8_t dead = 0;
    int32_t hearts = 6;
    float prevY = 0.0f;  // y one step earlier: vertical motion is position-based
    int32_t deathTimeMs = 0;
    int32_t input = 0, prevInput = 0;
    uint8_t upHeld = 0, downHeld = 0;
    int32_t throwCooldown = 110;  // frames of player input since the last throw
    int32_t speedBonus = 0;
};
