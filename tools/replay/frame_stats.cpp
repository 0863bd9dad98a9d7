// frame_stats.cpp -- summarising a replay's frame timings as JSON.
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

Spread spreadOf(std::vector<float> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    s.median = v[(n - 1) / 2];
    size_t rank = (size_t)std::ceil(0.99 * (double)n);
    s.p99 = v[rank > 0 ? rank - 1 : 0];
    s.max = v[n - 1];
    return s;
}

void FrameStats::reserve(int64_t frames) {
    bodyUs.assign((size_t)frames, 0.0f);
    presentUs.assign((size_t)frames, 0.0f);
    frame.assign((size_t)frames, 0);
    count = 0;
}

bool FrameStats::write(std::FILE* out, int64_t framesRun, double wallSeconds,
                       long maxRssKib) const {
    std::vector<float> body(bodyUs.begin(), bodyUs.begin() + count);
    std::vector<float> present(presentUs.begin(), presentUs.begin() + count);
    Spread b = spreadOf(body), p = spreadOf(present);
    int64_t slowest = -1;
    float worst = -1.0f;
    for (int64_t i = 0; i < count; ++i) {
        float total = bodyUs[(size_t)i] + presentUs[(size_t)i];
        if (total > worst) {
            worst = total;
            slowest = frame[(size_t)i];
        }
    }
    double fps = wallSeconds > 0 ? (double)framesRun / wallSeconds : 0.0;
    std::fprintf(out,
                 "{\n"
                 "  \"frames\": %lld,\n"
                 "  \"body_us\": {\"median\": %.1f, \"p99\": %.1f, \"max\": %.1f},\n"
                 "  \"present_us\": {\"median\": %.1f, \"p99\": %.1f, \"max\": %.1f},\n"
                 "  \"slowest_frame\": %lld,\n"
                 "  \"max_rss_kib\": %ld,\n"
                 "  \"wall_seconds\": %.3f,\n"
                 "  \"fps\": %.1f\n"
                 "}\n",
                 (long long)framesRun, b.median, b.p99, b.max, p.median, p.p99, p.max,
                 (long long)slowest, maxRssKib, wallSeconds, fps);
    return !std::ferror(out);
}
