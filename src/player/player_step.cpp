// player_step.cpp -- the player's part of one game frame.
#include "player/player_step.h"

// Runs the player's frame in three steps: beginPlayerStep takes the new input and clears the old
// velocity, an actor update then moves the player, and finishPlayerStep settles that move against
// the tiles before applying damage. PlayerState carries prevY and the airborne flag from one frame
// to the next.
void beginPlayerStep(PlayerState& p, Actor& player, int32_t input, int32_t speedBonus,
                     const PlayerStepContext& ctx) {
    p.prevInput = p.input;
    p.input = input;
    player.vx = player.vy = 0.0f;
    // Gravity reads the flag the previous frame's tile pass left, so this must run before
    // assumePlayerAirborne sets it.
    if (p.playerAirborne) applyGravity(player, p.prevY);
    p.speedBonus = speedBonus;
    handlePlayerInput(player, p, ctx);
}

void assumePlayerAirborne(PlayerState& p) {
    if (!p.playerAirborne) p.playerAirborne = 1;
}

int32_t finishPlayerStep(PlayerState& p, Actor& player, const StageMap& map, int band,
                         const PlayerHealthContext& health) {
    int32_t floor = resolvePlayerTiles(map, player, band, p.prevY, p.playerAirborne);
    takePlayerDamage(p, player, floor, health);
    return floor;
}

int32_t stepPlayerAlone(PlayerState& p, Actor (&playerActors)[kPlayerSlots], int32_t input,
                        int32_t speedBonus, const PlayerStepContext& ctx, const StageMap& map,
                        int band) {
    Actor& player = playerActors[0];
    beginPlayerStep(p, player, input, speedBonus, ctx);
    assumePlayerAirborne(p);
    updateActors(playerActors);
    return finishPlayerStep(p, player, map, band, {ctx.stageCleared, nullptr, ctx.soundBank});
}
