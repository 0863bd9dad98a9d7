// frame_stats.cpp -- summarising a replay's frame timings as JSON.
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

// Boils per-frame timings down to median, 99th percentile and maximum, and prints them as one JSON
// object. The arrays are sized once; after that the caller stores by index and raises count for
// the body arrays and presents for the CPU and interval arrays. Writing looks at the filled front
// part of each array, and the spread is taken from a copy, so sorting never disturbs the recorded
// order.
Spread spreadOf(std::vector<float> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    // Five values give index 2, four give index 1.
    s.median = v[(n - 1) / 2];
    // The rank counts from one: 150 values give ceil(148.5) = 149, so index 148. Below 100 values
    // the rank equals n and p99 is the maximum.
    size_t rank = (size_t)std::ceil(0.99 * (double)n);
    s.p99 = v[rank > 0 ? rank - 1 : 0];
    s.max = v[n - 1];
    return s;
}

void FrameStats::reserve(int64_t frames) {
    bodyUs.assign((size_t)frames, 0.0f);
    presentUs.assign((size_t)frames, 0.0f);
    frame.assign((size_t)frames, 0);
    // One entry more than there are bodies, because entry 0 belongs to the present that ends the
    // set-up.
    cpuUs.assign((size_t)frames + 1, 0.0f);
    intervalUs.assign((size_t)frames + 1, 0.0f);
    presents = 0;
    count = 0;
}

bool FrameStats::write(std::FILE* out, int64_t framesRun, double wallSeconds,
                       long maxRssKib) const {
    std::vector<float> body(bodyUs.begin(), bodyUs.begin() + count);
    std::vector<float> present(presentUs.begin(), presentUs.begin() + count);
    Spread b = spreadOf(body), p = spreadOf(present);
    int64_t slowest = -1;
    // Lower than a real total, so the first body is taken; the strict comparison keeps the
    // earliest of equals.
    float worst = -1.0f;
    for (int64_t i = 0; i < count; ++i) {
        float total = bodyUs[(size_t)i] + presentUs[(size_t)i];
        if (total > worst) {
            worst = total;
            slowest = frame[(size_t)i];
        }
    }
    double fps = wallSeconds > 0 ? (double)framesRun / wallSeconds : 0.0;
    // The first present ends the set-up, not a frame.
    size_t n = presents > 1 ? (size_t)presents : 1;
    // Five presents give entries 1 to 4; with none or one the range is empty, which is valid
    // because reserve leaves at least one entry.
    std::vector<float> cpu(cpuUs.begin() + 1, cpuUs.begin() + n);
    std::vector<float> gaps(intervalUs.begin() + 1, intervalUs.begin() + n);
    double cpuMean = 0;
    for (float c : cpu) cpuMean += c;
    cpuMean = cpu.empty() ? 0 : cpuMean / (double)cpu.size();
    int64_t near = 0, over20 = 0;
    for (float g : gaps) {
        // Each comparison adds 0 or 1. A gap of 20500 counts both here and as over 20 ms.
        near += std::fabs(g - 16667.0f) <= 4000.0f;
        over20 += g > 20000.0f;
    }
    // The percentage one gap is worth: 2 for 50 gaps.
    double share = gaps.empty() ? 0 : 100.0 / (double)gaps.size();
    Spread c = spreadOf(cpu), g = spreadOf(gaps);
    std::fprintf(out,
                 "{\n"
                 "  \"frames\": %lld,\n"
                 "  \"body_us\": {\"median\": %.1f, \"p99\": %.1f, \"max\": %.1f},\n"
                 "  \"present_us\": {\"median\": %.1f, \"p99\": %.1f, \"max\": %.1f},\n"
                 "  \"slowest_frame\": %lld,\n"
                 "  \"process_cpu_us\": {\"mean\": %.1f, \"p99\": %.1f, \"max\": %.1f},\n"
                 "  \"interval_us\": {\"median\": %.1f, \"p99\": %.1f, \"max\": %.1f, "
                 "\"within_4ms_pct\": %.2f, \"over_20ms_pct\": %.2f},\n"
                 "  \"first_picture_ms\": %.1f,\n"
                 "  \"first_picture_cpu_ms\": %.1f,\n"
                 "  \"max_rss_kib\": %ld,\n"
                 "  \"wall_seconds\": %.3f,\n"
                 "  \"fps\": %.1f\n"
                 "}\n",
                 (long long)framesRun, b.median, b.p99, b.max, p.median, p.p99, p.max,
                 (long long)slowest, cpuMean, c.p99, c.max, g.median, g.p99, g.max,
                 (double)near * share, (double)over20 * share, firstPresentMs, firstPresentCpuMs,
                 maxRssKib, wallSeconds, fps);
    // The error flag stays set once raised, but buffered text may still fail at the close, which
    // the caller checks too.
    return !std::ferror(out);
}
