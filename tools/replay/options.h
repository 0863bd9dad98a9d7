// options.h -- the replay runner's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReplayShot {
    int64_t frame;     // f of the frame body whose picture is saved
    std::string path;  // PNG file
};

struct ReplayOptions {
    std::string movie;    // empty = no movie: input 0 throughout
    int band = -1;        // -1 = start at the title
    int64_t frames = -1;  // -1 = as many as the movie holds
    bool hasSeed = false;
    uint32_t seed = 1;
    std::string trace;
    bool traceEnemies = false;
    std::vector<ReplayShot> shots;
    std::string stats;
    std::string audio;  // WAV file for the mixed sound
    bool realtime = false;
    bool window = false;  // the real windowed backend instead of offscreen
    int weapon = -1;  // -1 = the weapon in hand at start; else the kind held from the start
    int level = -1;   // -1 = level 0; else that weapon's proficiency level
    int64_t peakEvery = 0;  // > 0: print the peak resident size after every that many bodies
    std::string ghost;      // a movie run beside the played one by a hidden game
    std::string saveRun;  // run file to write of what the movie reached (run_check.h)
    std::string verify;   // run file to play and check instead of a movie
    bool help = false;
};

extern const char* const kReplayUsage;

// Reads argv[1..]; false with a one-line error for an unknown option, a missing or bad value,
// or a run that would have no end (neither --movie, --verify nor --frames); --verify with an
// option the run file already says, --save-run without --movie or with --frames.
bool parseReplayArgs(int argc, const char* const* argv, ReplayOptions& options, std::string& error);
