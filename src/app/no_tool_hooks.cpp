// no_tool_hooks.cpp -- the game's own side of the tool hooks: nothing is watching.
#include "app/tool_hooks.h"

void noteFrameBodyRan() {}

void noteGameSceneRunning(const GameSceneState*) {}
