// globals.cpp -- the scene chain.
#include "app/globals.h"

SceneFunction currentScene = nullptr;
