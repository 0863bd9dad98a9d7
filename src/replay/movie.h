// movie.h -- input movies: the text format, its one reader and writer, and a frame cursor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "replay/run_file.h"
#include "replay/words.h"

// Keys the game tests one by one with PlatKeyDown, besides the PadBits word.
enum MovieKey : uint8_t {
    MOVIE_KEY_ESC = 1,
    MOVIE_KEY_ENTER = 2,
};

// One input held for a number of consecutive frame bodies.
struct MovieRun {
    int32_t bits;  // PadBits; esc also sets PAD_ESC here
    uint8_t keys;  // MovieKey flags
    int64_t count;
};

struct Movie {
    bool hasSeed = false;
    uint32_t seed = 1;
    int pads = 0;  // what PlatPadCount reports
    // Where the movie starts, as --band, --weapon and --level say it; -1 = not given (the title,
    // the weapon in hand, level 0).
    int band = -1;
    int weapon = -1;
    int level = -1;
    std::vector<MovieRun> runs;
    int64_t frames = 0;  // sum of the runs' counts
    RunClaim claim;      // a run file's lines (run_file.h); none in a plain movie
};

// Parses a whole movie. On failure returns false and sets error to one line naming the line
// number, e.g. "line 3: bad input bits 'xyz'".
bool parseMovie(const std::string& text, Movie& movie, std::string& error);
// Reads and parses a file, a pipe or a device; the error names the file. Refused past
// kMaxMovieBytes or a line past kMaxMovieLineBytes, whether the input ends or not. A last line
// with no end of line (a writer cut short) is left out; it, and a movie of no input lines, are
// told in warning (empty otherwise) when one is given.
const int64_t kMaxMovieBytes = 64 << 20;
const int64_t kMaxMovieLineBytes = 4096;
bool loadMovie(const char* path, Movie& movie, std::string& error, std::string* warning = nullptr);

// The format's one writer. A run as its line without the newline ("0004*8", "0010 enter",
// "0000 esc"); the length, or -1 when it does not fit in `size`.
int formatMovieRun(const MovieRun& run, char* out, int size);
// A whole movie: `comment` as its first line (none when null), the header the reader takes (seed,
// pads, band, weapon, level, then the run lines: version, claim, frames, assist; each only when
// set), then its runs. false when the stream failed.
bool writeMovie(std::FILE* out, const Movie& movie, const char* comment);
// The same text as a string, for writers that replace a file whole.
std::string formatMovie(const Movie& movie, const char* comment);

// Walks a movie one frame body at a time without touching the heap; past the end it gives 0.
struct MovieCursor {
    const Movie* movie = nullptr;
    size_t run = 0;
    int64_t used = 0;  // frames of the current run already passed

    void start(const Movie* m) {
        movie = m;
        run = 0;
        used = 0;
    }
    const MovieRun* current() const {
        return movie && run < movie->runs.size() ? &movie->runs[run] : nullptr;
    }
    int32_t bits() const {
        const MovieRun* r = current();
        return r ? r->bits : 0;
    }
    bool key(MovieKey k) const {
        const MovieRun* r = current();
        return r && (r->keys & k);
    }
    void advance() {
        const MovieRun* r = current();
        if (!r) return;
        if (++used >= r->count) {
            ++run;
            used = 0;
        }
    }
};
