// movie_fuzz.cpp -- libFuzzer target: any bytes as an input movie. The parser must accept or
// refuse with a short printable message, and what it accepts must add up.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Movie movie;
    std::string error;
    if (!parseMovie(text, movie, error)) {
        if (error.empty() || error.size() > 400) std::abort();
        for (char c : error)
            if ((unsigned char)c < 0x20) std::abort();
        return 0;
    }
    int64_t frames = 0;
    for (const MovieRun& r : movie.runs) {
        if (r.count < 1 || (r.bits & ~0x3fff)) std::abort();
        frames += r.count;
    }
    if (frames != movie.frames || movie.pads < 0 || movie.pads > 16) std::abort();
    // The cursor walks every run and then gives 0, without ever leaving the array.
    MovieCursor cursor;
    cursor.start(&movie);
    for (int i = 0; i < 4096 && cursor.current(); ++i) cursor.advance();
    return 0;
}
