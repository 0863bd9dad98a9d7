// globals.cpp -- the frame counter and the camera.
#include "core/globals.h"

int32_t FrameCounter = 0;
float cameraX = 0.0f;
float cameraY = 0.0f;
