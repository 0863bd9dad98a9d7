// scenery.h -- camera, parallax backgrounds, band 3's lightning, band 4's sky, tutorial signs, stage music.
#pragma once

#include <cstdint>

#include "sprite/sprite_sheet.h"

struct Scenery {
    SpriteSheet blockSheet;  // the pass-through block
    int32_t flashTimer = 0;
    int32_t flashAlpha = 0;
    int32_t flashBrightness = 0;
    int32_t guideImages[11] = {};
    int32_t backgroundImages[9] = {};
    int32_t stage4Frame = 0;
    int32_t stage4FrameTimer = 0;
    bool bossMusicOn = false;
};

extern Scenery* scenery;
