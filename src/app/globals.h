// globals.h -- the process-wide frame counter, camera and current scene.
#pragma once

#include <cstdint>

using SceneFunction = bool (*)();

extern SceneFunction currentScene;
extern int32_t FrameCounter;
extern float cameraX;
extern float cameraY;
