// tool_hooks.h -- the two places where the game tells whoever watches what it is doing: tools and
// tests, and the game's own --record, --play and --trace.
#pragma once

struct GameSceneState;

// After every frame body, before FrameCounter advances.
void noteFrameBodyRan();
// When a game scene starts running (its state) and when it ends (null).
void noteGameSceneRunning(const GameSceneState* s);

// Called by noteFrameBodyRan when set: tools trace each frame with it.
extern void (*afterFrameBody)();
// The running game scene's state, for tools that trace it; null while no game scene runs.
extern const GameSceneState* activeGameScene;
