// scenery.h -- parallax backgrounds, band 3's lightning, band 4's sky, tutorial signs, stage music.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"
#include "core/sound_bank.h"
#include "sprite/actor.h"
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
    uint8_t bossMusicOn = 0;
};

extern Scenery* scenery;

void resetScenery();
void loadSceneryImages();
// Starts the band's music in its first frame, and the boss music once a boss comes near.
void updateStageMusic(int band, int32_t& musicHandle, uint8_t stageSetupPending,
                      const uint8_t (&bossFlags)[kEnemySlots], const Actor (&enemies)[kEnemySlots]);
// Draws the band's background. Changes state as it draws: advances band 3's lightning (and
// plays its thunder) and band 4's sky animation, one step per call.
void drawBackground(int band, int32_t backgroundOffset, const SoundBank& soundBank);
void drawSigns(int32_t signOffset);

// Music file of each band's first frame; null keeps the piece loaded at scene start.
const char* bandMusicFile(int band);
