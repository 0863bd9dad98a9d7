// movie_sdl.cpp -- the SDL backend's input taken from a movie cursor.
#include "replay/movie_sdl.h"

#include "platform/platform.h"

namespace {

// Plugs a MovieCursor into the SDL backend: both callbacks get it back through ctx and only read
// it, so advancing it is left to others. The cursor must outlive the options.
int32_t cursorInput(void* ctx) { return static_cast<MovieCursor*>(ctx)->bits(); }

int cursorKey(int scanCode, void* ctx) {
    const MovieCursor& cursor = *static_cast<MovieCursor*>(ctx);
    if (scanCode == KEY_ESCAPE) return cursor.key(MOVIE_KEY_ESC) ? 1 : 0;
    if (scanCode == KEY_ENTER) return cursor.key(MOVIE_KEY_ENTER) ? 1 : 0;
    return 0;
}

}  // namespace

PlatSdlOptions movieSdlOptions(MovieCursor& cursor, bool window) {
    PlatSdlOptions sdl;
    sdl.offscreen = !window;
    sdl.virtualClock = true;
    sdl.pace = false;
    sdl.dummyAudio = true;
    sdl.pauseRequests = false;
    sdl.input = cursorInput;
    sdl.keyDown = cursorKey;
    // Read once, here, so start the cursor on its movie before this call.
    sdl.padCount = cursor.movie ? cursor.movie->pads : 0;
    sdl.ctx = &cursor;
    return sdl;
}
