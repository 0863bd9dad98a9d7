// frame_stats.h -- per-frame timings of a replay and their summary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

// Nearest-rank statistics (the median is the lower middle); all zero for no values.
Spread spreadOf(std::vector<float> values);

// Filled one frame body at a time into arrays sized before the run.
struct FrameStats {
    std::vector<float> bodyUs;     // end of the previous present to the end of the body
    std::vector<float> presentUs;  // the present that shows the body's picture
    std::vector<int32_t> frame;    // f of the body
    // From the end of one present to the end of the next: the whole process's CPU time (every
    // thread, the renderer's and the mixer's too) and the wall time between pictures.
    std::vector<float> cpuUs, intervalUs;
    int64_t presents = 0;
    double firstPresentMs = -1, firstPresentCpuMs = 0;  // from the program's start
    int64_t count = 0;

    void reserve(int64_t frames);
    // Writes the summary as one JSON object; fps is framesRun over the whole run's wall time.
    // False when writing failed.
    bool write(std::FILE* out, int64_t framesRun, double wallSeconds, long maxRssKib) const;
};
