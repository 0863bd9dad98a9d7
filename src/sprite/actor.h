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

void updateActors(Actor* actors, int n);
void drawActors(Actor* actors, int n);
