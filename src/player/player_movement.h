// player_movement.h -- the player's set-up, gravity, controls, poses and tile collision.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "player/player_graphics.h"
#include "player/player_state.h"
#include "sprite/actor.h"
#include "world/stage_map.h"

const float kPlayerStartX = 160.0f;
const float kPlayerStartY = 448.0f;

// The player's hit box inside its 32 x 32 cell, and the columns its side and floor probes read.
const int kPlayerHitWidth = 30;
const int kPlayerLeftProbe = 1;
const int kPlayerRightProbe = 29;

// Loads the pose sheets into graphics and puts the player at the band's start.
void setUpPlayer(PlayerGraphics& graphics, Actor& player, SpriteSheet* runSheet, float& prevY);
void applyGravity(Actor& player, float& prevY);

// What the player's controls read from outside the player's own state.
struct PlayerStepContext {
    SpriteSheet* runSheet;
    const SoundBank* soundBank;
    uint8_t stageCleared;
};

// Reads p.input and p.prevInput; jumps, aims, walks and counts the throw cool-down.
void handlePlayerInput(Actor& player, PlayerState& p, const PlayerStepContext& ctx);

// Walls, ceiling, floor with the landing snap, and the top limit. Returns the floor code found
// under the player (0 when airborne) so that the hazard rule can follow.
int32_t resolvePlayerTiles(const StageMap& map, Actor& player, int band, float& prevY,
                           uint8_t& playerAirborne);
