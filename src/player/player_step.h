// player_step.h -- the player's part of one game frame, in the order the frame runs it.
#pragma once

#include <cstdint>

#include "player/player_health.h"
#include "player/player_movement.h"

// Input, gravity and controls: the start of every frame, before throwing and spawning.
void beginPlayerStep(PlayerState& p, Actor& player, int32_t input, int32_t speedBonus,
                     const PlayerStepContext& ctx);
// The player counts as airborne from here until the tile pass finds ground under it.
void assumePlayerAirborne(PlayerState& p);
// The tile pass, after the update pass has moved the player: collision, then hazards, falls,
// hearts and the hurt and invulnerability timers. Returns the floor code under the player.
int32_t finishPlayerStep(PlayerState& p, Actor& player, const StageMap& map, int band,
                         const PlayerHealthContext& health);

// One frame of the player alone, through the same three steps with the player's own actor
// update between them: what tools and tests use to move the hero without the rest of the world
// (hazards and falls hurt as in play; there is no barrier).
int32_t stepPlayerAlone(PlayerState& p, Actor (&playerActors)[kPlayerSlots], int32_t input,
                        int32_t speedBonus, const PlayerStepContext& ctx, const StageMap& map,
                        int band);
