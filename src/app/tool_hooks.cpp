// tool_hooks.cpp -- the hooks tools and tests link: the running game scene and a call after each
// frame body.
#include "app/tool_hooks.h"

void (*afterFrameBody)() = nullptr;
const GameSceneState* activeGameScene = nullptr;

void noteFrameBodyRan() {
    if (afterFrameBody) afterFrameBody();
}

void noteGameSceneRunning(const GameSceneState* s) { activeGameScene = s; }
