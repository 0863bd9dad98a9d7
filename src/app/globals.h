// globals.h -- the scene chain: which screen the entry runs next.
#pragma once

#include "core/globals.h"

using SceneFunction = bool (*)();

extern SceneFunction currentScene;
