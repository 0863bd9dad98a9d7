// end_sequence.h -- the EndSequence singleton: state of the stage-clear and game-over sequences.
#pragma once

#include <cstdint>

#include "weapons/weapon_system.h"

struct EndSequence : WeaponSystem {
    int32_t textX = 0, textY = 0;
    int32_t gameOverFade = 0;
    double drawScale = 0.0;
    double textAngle = 0.0;
    double clearZoom = 0.0;
    int32_t sequenceStep = 0;
    int32_t nextX = 0, nextY = 0;
    int32_t savedBand = 0;
    uint8_t hitPlayed = 0;
    int32_t clearTextImage = 0;
    int32_t goToNextImage = 0;
    int32_t clearSound = 0;
    int32_t hitSound = 0;
    int32_t gameOverImage = 0;
    int32_t gameOverSound = 0;
};

extern EndSequence* endSequence;
