// invariants.h -- what must hold of the game scene after every frame body.
#pragma once

struct GameSceneState;

// A stage clear's and a game over's last sequence steps (two steps run per frame).
const int kClearLastStep = 1320;
const int kGameOverLastStep = 840;

// True when the scene is sound; otherwise false with the first broken rule in why (never more
// than size bytes). Reads the scene and the singletons only; allocates nothing.
bool checkInvariants(const GameSceneState& s, char* why, int size);

// Aborts with the broken rule on stderr in builds that keep asserts; nothing otherwise.
void assertInvariants(const GameSceneState& s);

// Turns the per-frame check off while it lives: for tests that build a state play never reaches
// (a clear while dead, a walker flagged as a boss, a frameless sheet) to try one rule alone.
struct InvariantChecksOff {
    InvariantChecksOff();
    ~InvariantChecksOff();
};
