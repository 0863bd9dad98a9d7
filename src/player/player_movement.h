// player_movement.h -- the player's set-up, gravity, controls, poses and tile collision.
#pragma once

#include <cstdint>

#include "app/sound_bank.h"
#include "player/player_graphics.h"
#include "sprite/actor.h"
#include "world/stage_map.h"

const float kPlayerStartX = 160.0f;
const float kPlayerStartY = 448.0f;

// Loads the pose sheets into graphics and puts the player at the band's start.
void setUpPlayer(PlayerGraphics& graphics, Actor& player, SpriteSheet* runSheet, float& prevY);
void applyGravity(Actor& player, float& prevY);

// What the player's controls read and change this frame.
struct PlayerControls {
    int32_t input;
    int32_t prevInput;
    uint8_t hurt;
    uint8_t stageCleared;
    uint8_t dead;
    uint8_t& playerAirborne;
    float& prevY;
    int32_t& throwCooldown;
    uint8_t& upHeld;
    uint8_t& downHeld;
    SpriteSheet* runSheet;
    int32_t speedBonus;
    const SoundBank& soundBank;
};
void handlePlayerInput(Actor& player, PlayerControls& c);

// Walls, ceiling, floor with the landing snap, and the top limit. Returns the floor code found
// under the player (0 when airborne) so that the hazard rule can follow.
int32_t resolvePlayerTiles(const StageMap& map, Actor& player, int band, float& prevY,
                           uint8_t& playerAirborne);
