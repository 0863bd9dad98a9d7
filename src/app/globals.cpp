// globals.cpp -- the process-wide frame counter, camera and current scene.
#include "app/globals.h"

SceneFunction currentScene = nullptr;
int32_t FrameCounter = 0;
float cameraX = 0.0f;
float cameraY = 0.0f;
