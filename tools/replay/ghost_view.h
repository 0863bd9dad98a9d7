// ghost_view.h -- replay's --ghost: a second movie run beside the played one by a hidden game, its
// hero drawn see-through, and one line at the end on how it went.
#pragma once

#include <cstdio>
#include <string>

// Before the run: reads the ghost's movie and checks that it starts at `band`, the band the
// played movie starts at (-1: the title, which has no ghost). false with a one-line error.
bool ghostViewLoad(const std::string& path, int band, std::string& error);
// After every frame body: starts the ghost on the played game's first body, one body ahead so
// that each later picture shows both heroes in the same frame, then steps it once per body.
// Nothing outside the game scene, nor without --ghost.
void ghostViewAfterBody();
// After the run: one line, where the ghost is and whether it cleared its band, with the time
// against it when both cleared. Nothing without --ghost.
void ghostViewReport(std::FILE* out);
