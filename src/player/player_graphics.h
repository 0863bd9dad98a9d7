// player_graphics.h -- the PlayerGraphics singleton: the player's pose sheets, heart pictures and
// timers.
#pragma once

#include <cstdint>

#include "sprite/sprite_sheet.h"

struct PlayerGraphics : PlayerSheets {
    int32_t heartImage = 0;
    int32_t extraHeartImage = 0;
    int32_t hurtTimer = 0;
    int32_t invulnerableTimer = 0;
    uint8_t skipTutorial = 0;
};

extern PlayerGraphics* playerGraphics;
