// globals.h -- the frame counter and the camera: state every layer of the game reads.
#pragma once

#include <cstdint>

// Frames completed since the program started; every scene loop adds 1 per frame. Never reset.
extern int32_t FrameCounter;
// World position of the screen's top-left corner, in band-relative pixels.
extern float cameraX;
extern float cameraY;
