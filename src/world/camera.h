// camera.h -- the camera that follows the player with a dead zone, dragging the parallax offsets.
#pragma once

#include <cstdint>

#include "sprite/actor.h"

void followCamera(const Actor& player, int32_t speedBonus, int32_t& backgroundOffset,
                  int32_t& signOffset);
