// actor.h -- positioned, moving, animating things in fixed arrays; their passes and the overlap
// test.
#pragma once

#include <cstdint>

#include "sprite/sprite_sheet.h"

struct Actor {
    float x = 0.0f;
    float y = 0.0f;
    double angle = 0.0;
    double spin = 0.0;
    double scale = 1.0;
    float vx = 0.0f;
    float vy = 0.0f;
    SpriteSheet* sheet = nullptr;  // null = free slot
    int32_t tag = 0;
    int32_t flip = 0;
    int32_t birthFrame = 0;
};

void resetActor(Actor& actor);
void placeActor(Actor& actor, SpriteSheet* sheet, int x, int y);
void launchActor(Actor& actor, SpriteSheet* sheet, int x, int y, float vx, float vy);
void launchSpinningActor(Actor& actor, SpriteSheet* sheet, int x, int y, float vx, float vy,
                         double angle, double spin);
void spawnActorCentredOn(Actor& actor, SpriteSheet* sheet, const Actor& source);

int32_t actorAge(const Actor& actor);
bool isActorLive(const Actor& actor);
CellRect actorHitBox(const Actor& actor);
bool actorsOverlap(const Actor& a, const Actor& b);

// Moves and spins every live actor and starts its sheet's loop sound at each repeat.
void updateActorRange(Actor* actors, int n);
// Draws every live actor relative to the camera. Changes state as it draws: an actor whose
// animation has finished is freed, or restarted on its sheet's next sheet.
void drawActorRange(Actor* actors, int n);

template <int N>
void updateActors(Actor (&actors)[N]) {
    updateActorRange(actors, N);
}
template <int N>
void drawActors(Actor (&actors)[N]) {
    drawActorRange(actors, N);
}
