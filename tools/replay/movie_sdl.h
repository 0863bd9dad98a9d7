// movie_sdl.h -- the SDL backend set up to play an input movie offscreen.
#pragma once

#include "movie.h"
#include "platform/sdl_options.h"

// Offscreen on a virtual clock, unpaced, on the dummy audio device, with no pause requests; the
// input, Escape and Enter come from the cursor, which the options hold as their context, and
// the controllers are the movie's. The caller adds its own hooks and configures the backend.
PlatSdlOptions movieSdlOptions(MovieCursor& cursor);
