// headless_game.h -- a movie played through the game's own entry on the headless backend, traced
// line by line as replay traces it (sounds left out), in a fraction of the SDL runner's time.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "replay/movie.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay/trace_game.h"
#include "trace_lines.h"

namespace headless_game {

struct Run {
    MovieCursor cursor;
    int64_t bodies = 0, limit = 0;
    std::FILE* out = nullptr;
};

inline Run& run() {
    static Run r;
    return r;
}

inline int32_t input(int, void*) { return run().cursor.bits(); }

// Escape and Enter as the cursor holds them for the next body, as replay answers them.
inline void setKeys() {
    headlessSetKey(KEY_ESCAPE, run().cursor.key(MOVIE_KEY_ESC));
    headlessSetKey(KEY_ENTER, run().cursor.key(MOVIE_KEY_ENTER));
}

inline void onBody() {
    Run& r = run();
    const char* scene = runningSceneName ? runningSceneName : "";
    std::fprintf(r.out, "{\"f\":%d,\"scene\":\"%s\"", (int)FrameCounter, scene);
    if (!std::strcmp(scene, "game")) traceGameKeys(r.out, false);
    std::fputs("}\n", r.out);
    r.cursor.advance();
    setKeys();
    // As replay's present after the last body: it fails, and the program ends.
    if (++r.bodies >= r.limit) headlessSetFlipLimit(headlessFlipCount());
}

}  // namespace headless_game

// Plays the movie from where its header starts, with its seed; the trace lines, without sounds.
// *status, when given, gets the entry's exit status.
inline std::vector<std::string> headlessTrace(const Movie& movie, int* status = nullptr) {
    using namespace headless_game;
    Run& r = run();
    r = Run();
    r.cursor.start(&movie);
    r.limit = movie.frames;
    char* text = nullptr;
    size_t size = 0;
    r.out = open_memstream(&text, &size);
    if (!r.out) std::abort();
    headlessStart();
    headlessSetPadCount(movie.pads);
    headlessSetInputFunction(input, nullptr);
    setKeys();
    PlatFixRandomSeed(true, movie.hasSeed ? movie.seed : 1);
    afterFrameBody = onBody;
    SceneFunction first = movieStartScene(movie.band, movie.weapon, movie.level);
    const int s = r.limit > 0 ? gameEntry(first) : 0;
    afterFrameBody = nullptr;
    headlessSetInputFunction(nullptr, nullptr);
    PlatFixRandomSeed(false, 0);
    std::fclose(r.out);
    r.out = nullptr;
    if (status) *status = s;
    const std::string all(text, size);
    std::free(text);
    return lines(all);
}
