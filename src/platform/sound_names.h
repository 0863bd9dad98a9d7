// sound_names.h -- which file holds a sound the game names.
#pragma once

#include <cstddef>

// The file present for a sound the game names (slashes already forward); false when none is.
bool PlatResolveSound(const char* named, char* file, size_t size);
