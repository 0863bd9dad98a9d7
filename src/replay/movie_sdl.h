// movie_sdl.h -- the SDL backend set up to play an input movie, offscreen or in a window.
#pragma once

#include "replay/movie.h"
#include "platform/sdl_options.h"

// Offscreen on a virtual clock, unpaced, on the dummy audio device, with no pause requests; the
// input, Escape and Enter come from the cursor, which the options hold as their context, and
// the controllers are the movie's. The caller adds its own hooks and configures the backend.
// With window set, the real windowed backend draws it instead: a visible window and the
// renderer the game would choose.
PlatSdlOptions movieSdlOptions(MovieCursor& cursor, bool window = false);
