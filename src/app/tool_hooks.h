// tool_hooks.h -- the two places where the game tells tools and tests what it is doing. The game
// itself links empty versions (no_tool_hooks.cpp); tools and tests link tool_hooks.cpp instead.
#pragma once

struct GameSceneState;

// After every frame body, before FrameCounter advances.
void noteFrameBodyRan();
// When a game scene starts running (its state) and when it ends (null).
void noteGameSceneRunning(const GameSceneState* s);

// In tools and tests only. Called by noteFrameBodyRan when set: tools trace each frame with it.
extern void (*afterFrameBody)();
// The running game scene's state, for tools that trace it; null while no game scene runs.
extern const GameSceneState* activeGameScene;
