// trace_game.h -- the game scene's part of a trace line.
#pragma once

#include <cstdio>

// Called for each frame body of the game scene, after the common keys; writes the scene's own
// keys, each preceded by a comma, with fprintf only (no allocation). withEnemies adds "e".
void traceGameKeys(std::FILE* out, bool withEnemies);
