// main.cpp -- the benchmark: each band's walkthrough on the SDL backend, one process per band.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "frame_stats.h"
#include "movie.h"
#include "movie_sdl.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "player/player_graphics.h"

namespace {

using Clock = std::chrono::steady_clock;
const int kBands = 6;

struct Result {
    long long frames;
    double medianUs, p99Us, maxUs;
    double cpuMedianUs, cpuP99Us;
    double setUpCpuMs;  // the frames' thread's own CPU time, which others cannot add to
    long maxRssKib;
    double setUpMs;
    double allocationsPerFrame;
    long maxAllocationsInFrame;
};

struct Run {
    Movie movie;
    MovieCursor cursor;
    int64_t limit = 0;
    int64_t bodies = 0;
    FrameStats stats;
    std::vector<float> bodyCpuUs;
    std::vector<int> frameAllocations;  // per body, with the present before it
    double cpuAtPresentEnd = 0;
    Clock::time_point started, presentEnd;
    double setUpMs = -1;
    double setUpCpuMs = 0, cpuAtStart = 0;
    long allocationsAtLastBody = 0;
    long framedAllocations = 0;  // in bodies after the first, with the presents between them
    long maxInFrame = 0;
    const GameSceneState* lastScene = nullptr;
};

Run run;
std::string frameTimesPrefix;  // --frame-times: where each band's body times go, when set

double threadCpuUs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

void onFrameBody() {
    Clock::time_point end = Clock::now();
    long now = countedAllocations();
    // A body after a change of scene holds the new scene's set-up (the walk may end in the game
    // over scene): not a frame of the loop.
    bool sceneChanged = activeGameScene != run.lastScene;
    run.lastScene = activeGameScene;
    if (run.bodies > 0 && !sceneChanged) {
        long inFrame = now - run.allocationsAtLastBody;
        if (run.stats.count < (int64_t)run.frameAllocations.size())
            run.frameAllocations[(size_t)run.stats.count] = (int)inFrame;
        run.framedAllocations += inFrame;
        if (inFrame > run.maxInFrame) run.maxInFrame = inFrame;
    }
    run.allocationsAtLastBody = now;
    if (run.stats.count < (int64_t)run.stats.bodyUs.size()) {
        run.bodyCpuUs[(size_t)run.stats.count] = (float)(threadCpuUs() - run.cpuAtPresentEnd);
        size_t i = (size_t)run.stats.count++;
        run.stats.bodyUs[i] =
            (float)std::chrono::duration<double, std::micro>(end - run.presentEnd).count();
    }
    run.cursor.advance();
    ++run.bodies;
}

bool onBeforePresent(void*) { return run.bodies < run.limit; }

void onAfterPresent(void*) {
    run.presentEnd = Clock::now();
    run.cpuAtPresentEnd = threadCpuUs();
    if (run.setUpMs < 0 && run.bodies > 0) {
        run.setUpMs =
            std::chrono::duration<double, std::milli>(run.presentEnd - run.started).count();
        run.setUpCpuMs = (run.cpuAtPresentEnd - run.cpuAtStart) / 1000.0;
    }
}

// Runs one band in this process and writes its result to fd.
int benchBand(int band, const std::string& moviePath, int fd) {
    std::string error;
    if (!loadMovie(moviePath.c_str(), run.movie, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    run.limit = run.movie.frames;
    run.cursor.start(&run.movie);
    run.stats.reserve(run.limit);
    run.bodyCpuUs.assign((size_t)run.limit, 0.0f);
    run.frameAllocations.assign((size_t)run.limit, 0);
    if (!createSingletons()) return 1;
    countAllocationsOnThisThread(true);
    countSdlAllocations();
    platFixRandomSeed(true, run.movie.hasSeed ? run.movie.seed : 1);
    PlatSdlOptions sdl = movieSdlOptions(run.cursor);
    sdl.beforePresent = onBeforePresent;
    sdl.afterPresent = onAfterPresent;
    platSdlConfigure(sdl);
    afterFrameBody = onFrameBody;
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    run.started = Clock::now();
    run.cpuAtStart = threadCpuUs();
    run.presentEnd = run.started;
    int status = gameEntry(GameScene);
    afterFrameBody = nullptr;
    if (status != 0) return status;

    std::vector<float> body(run.stats.bodyUs.begin(), run.stats.bodyUs.begin() + run.stats.count);
    if (!frameTimesPrefix.empty()) {
        std::string path = frameTimesPrefix + std::to_string(band) + ".txt";
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            for (size_t i = 0; i < run.stats.bodyUs.size() && i < (size_t)run.stats.count; ++i)
                std::fprintf(f, "%zu %.1f %.1f %d\n", i, run.stats.bodyUs[i], run.bodyCpuUs[i],
                             run.frameAllocations[i]);
            std::fclose(f);
        }
    }
    // The first body finishes the band's set-up: it is counted in set-up, not in the spread.
    if (!body.empty()) body.erase(body.begin());
    Spread s = spreadOf(body);
    std::vector<float> cpu(run.bodyCpuUs.begin(), run.bodyCpuUs.begin() + run.stats.count);
    if (!cpu.empty()) cpu.erase(cpu.begin());
    Spread c = spreadOf(cpu);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    Result r;
    r.frames = (long long)run.bodies;
    r.medianUs = s.median;
    r.p99Us = s.p99;
    r.maxUs = s.max;
    r.cpuMedianUs = c.median;
    r.cpuP99Us = c.p99;
    r.maxRssKib = usage.ru_maxrss;
    r.setUpMs = run.setUpMs;
    r.setUpCpuMs = run.setUpCpuMs;
    r.allocationsPerFrame =
        run.bodies > 1 ? (double)run.framedAllocations / (double)(run.bodies - 1) : 0.0;
    r.maxAllocationsInFrame = run.maxInFrame;
    return write(fd, &r, sizeof r) == (ssize_t)sizeof r ? 0 : 1;
}

// Each band runs in a child of its own, so that its peak memory is its own.
bool benchInChild(int band, const std::string& moviePath, Result& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        _exit(benchBand(band, moviePath, fds[1]));
    }
    close(fds[1]);
    ssize_t got = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == (ssize_t)sizeof out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* const kUsage =
    "usage: bench [--movies DIR] [--bands FIRST-LAST] [--runs N] [--frame-times PREFIX]\n"
    "Replays DIR/walk_bandN.txt for each band on the SDL backend (offscreen, virtual clock,\n"
    "dummy audio), one process per band, and prints per band: frame body median, p99 and max\n"
    "(microseconds, the first body left out), p99 as a multiple of band 0's, peak RSS, set-up\n"
    "to the first picture, heap allocations per frame after the first (mean and most), and\n"
    "the median and p99 of the body's own CPU time, with that p99 as a multiple of band 0's,\n"
    "and the CPU time the frames' thread spent in set-up (other threads, such as the sound\n"
    "decoder, work beside it).\n"
    "With --runs N each band runs N times, in rounds over all the bands, and the run with the\n"
    "lowest p99 is shown: on a busy machine that is the run least disturbed by others.\n"
    "With --frame-times PREFIX each band's run writes PREFIXB.txt: a line per frame with its\n"
    "index (from 0, the first body included), body time and body CPU time in microseconds,\n"
    "and the heap allocations made since the body before.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string movies = SEVENARMS_MOVIES;
    int first = 0, last = kBands - 1, runs = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--movies" && i + 1 < argc) {
            movies = argv[++i];
        } else if (a == "--bands" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%d-%d", &first, &last) == 2 && first >= 0 &&
                   last < kBands && first <= last) {
        } else if (a == "--runs" && i + 1 < argc && std::sscanf(argv[++i], "%d", &runs) == 1 &&
                   runs >= 1 && runs <= 100) {
        } else if (a == "--frame-times" && i + 1 < argc) {
            frameTimesPrefix = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::printf("%-5s %7s %10s %10s %10s %7s %8s %9s %12s %9s %8s %8s %7s %9s\n", "band", "frames",
                "median_us", "p99_us", "max_us", "p99/b0", "rss_MiB", "setup_ms", "allocs/frame",
                "max_alloc", "cpu_med", "cpu_p99", "cpu/b0", "setup_cpu");
    double p99Band0 = 0, cpuP99Band0 = 0;
    int failed = 0;
    // Round after round over the bands, so that each band's best run comes from the same
    // stretch of time as the others': on a shared machine the speed drifts.
    Result best[kBands] = {};
    bool ok[kBands];
    for (int band = first; band <= last; ++band) ok[band] = true;
    for (int run = 0; run < runs; ++run) {
        for (int band = first; band <= last; ++band) {
            if (!ok[band]) continue;
            std::string path = movies + "/walk_band" + std::to_string(band) + ".txt";
            Result one;
            ok[band] = benchInChild(band, path, one);
            if (ok[band] && (run == 0 || one.p99Us < best[band].p99Us)) best[band] = one;
        }
    }
    for (int band = first; band <= last; ++band) {
        const Result& r = best[band];
        if (!ok[band]) {
            std::fprintf(stderr, "bench: band %d failed\n", band);
            failed = 1;
            continue;
        }
        if (band == 0) {
            p99Band0 = r.p99Us;
            cpuP99Band0 = r.cpuP99Us;
        }
        double ratio = p99Band0 > 0 ? r.p99Us / p99Band0 : 0.0;
        double cpuRatio = cpuP99Band0 > 0 ? r.cpuP99Us / cpuP99Band0 : 0.0;
        std::printf(
            "%-5d %7lld %10.1f %10.1f %10.1f %7.2f %8.1f %9.1f %12.2f %9ld %8.1f %8.1f %7.2f "
            "%9.1f\n",
            band, r.frames, r.medianUs, r.p99Us, r.maxUs, ratio, r.maxRssKib / 1024.0, r.setUpMs,
            r.allocationsPerFrame, r.maxAllocationsInFrame, r.cpuMedianUs, r.cpuP99Us, cpuRatio,
            r.setUpCpuMs);
    }
    return failed;
}
