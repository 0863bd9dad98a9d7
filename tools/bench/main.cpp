// main.cpp -- the benchmark: each band's walkthrough on the SDL backend, one process per band.
#include <SDL.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "player/player_graphics.h"
#include "replay/movie.h"
#include "replay/movie_sdl.h"
#include "tool_options.h"

namespace {

using Clock = std::chrono::steady_clock;
// Times the game's frame loop band by band and prints a table, each run in a forked child that
// sends one Result back through a pipe. In the child, benchBand loads a movie, installs the hooks
// and enters the game; the hooks then fill the global run in a fixed cycle: a present ends, a body
// runs and is recorded, the next present is asked for. The parent keeps the best Result per band
// and compares the bands. With --window it also runs band 3 in the window and has pairWindow
// gather whole-process figures from the separate replay program.
const int kBands = 6;

// Crosses the pipe from child to parent as raw bytes, so it must stay a plain struct: a pointer or
// a std::string in here would mean nothing in the other process.
struct Result {
    long long frames;
    double medianUs, p99Us, maxUs;
    double cpuMedianUs, cpuP99Us;
    double setUpCpuMs;  // the frames' thread's own CPU time, which others cannot add to
    long maxRssKib;
    // Wall time from just before gameEntry to the end of the first present that follows a body.
    double setUpMs;
    double allocationsPerFrame;
    long maxAllocationsInFrame;
};

// What the hooks share during one run. The parent never touches its copy, so each forked child
// starts from these initial values, which the hooks rely on (no bodies yet, set-up not yet taken).
struct Run {
    Movie movie;
    MovieCursor cursor;
    // The movie's length in frames; it sizes the per-body arrays and tells onBeforePresent when
    // the run is over.
    int64_t limit = 0;
    int64_t bodies = 0;
    FrameStats stats;
    // Shares its index with stats.bodyUs and frameAllocations, so entry i of all three describes
    // the same body.
    std::vector<float> bodyCpuUs;
    std::vector<int> frameAllocations;  // per body, with the present before it
    double cpuAtPresentEnd = 0;
    Clock::time_point started, presentEnd;
    // Negative means not measured yet, which lets onAfterPresent take the set-up time just once.
    double setUpMs = -1;
    double setUpCpuMs = 0, cpuAtStart = 0;
    long allocationsAtLastBody = 0;
    long framedAllocations = 0;  // in bodies after the first, with the presents between them
    long maxInFrame = 0;
    const GameSceneState* lastScene = nullptr;
};

Run run;
std::string frameTimesPrefix;  // --frame-times: where each band's body times go, when set
// Set in the parent before the fork; the child reads its inherited copy when it builds the SDL
// options.
bool inWindow = false;         // the band runs through the real windowed backend

// CPU time of the calling thread alone, in microseconds: 1 s and 500,000 ns give 1,000,500. Time
// spent waiting or preempted does not count, so the difference of two readings is less disturbed
// by a busy machine than wall time.
double threadCpuUs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

// Runs at the end of each frame body. Body time is the distance from the last present's end to
// here, while allocations are counted from body end to body end and so take in the present
// between. The clock is read first to keep this bookkeeping out of the wall time.
void onFrameBody() {
    Clock::time_point end = Clock::now();
    long now = countedAllocations();
    // A body after a change of scene holds the new scene's set-up (the walk may end in the game
    // over scene): not a frame of the loop.
    bool sceneChanged = activeGameScene != run.lastScene;
    run.lastScene = activeGameScene;
    // The first body has no earlier count to subtract from, so it only sets the baseline. Bodies
    // skipped here keep the 0 that frameAllocations was filled with.
    if (run.bodies > 0 && !sceneChanged) {
        long inFrame = now - run.allocationsAtLastBody;
        // stats.count has not moved on yet, so this is the same index the times get below. The
        // bound matters because the arrays hold just the movie's frames.
        if (run.stats.count < (int64_t)run.frameAllocations.size())
            run.frameAllocations[(size_t)run.stats.count] = (int)inFrame;
        run.framedAllocations += inFrame;
        if (inFrame > run.maxInFrame) run.maxInFrame = inFrame;
    }
    // Updated for skipped bodies too; otherwise the next frame would be charged with a whole scene
    // set-up.
    run.allocationsAtLastBody = now;
    if (run.stats.count < (int64_t)run.stats.bodyUs.size()) {
        run.bodyCpuUs[(size_t)run.stats.count] = (float)(threadCpuUs() - run.cpuAtPresentEnd);
        size_t i = (size_t)run.stats.count++;
        run.stats.bodyUs[i] =
            (float)std::chrono::duration<double, std::micro>(end - run.presentEnd).count();
    }
    // One step of the movie per body, also when the arrays are full, so that the input stays in
    // step with the bodies counted.
    run.cursor.advance();
    ++run.bodies;
}

// True while the movie has frames left. Bodies are counted before the present, so with a limit of
// 3 it turns false at the present after the third body.
bool onBeforePresent(void*) { return run.bodies < run.limit; }

// Restarts both clocks for the next body, which keeps the present itself out of the body times.
// The first call after a body also closes the set-up figures; presents made before any body, while
// still setting up, do not.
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
    // The arrays get their full size before counting starts, so that the hooks need not grow them
    // while frames are being measured.
    run.stats.reserve(run.limit);
    run.bodyCpuUs.assign((size_t)run.limit, 0.0f);
    run.frameAllocations.assign((size_t)run.limit, 0);
    if (!createSingletons()) return 1;
    countAllocationsOnThisThread(true);
    countSdlAllocations();
    // A movie without a seed gets 1, so repeated runs begin from the same random seed.
    PlatFixRandomSeed(true, run.movie.hasSeed ? run.movie.seed : 1);
    PlatSdlOptions sdl = movieSdlOptions(run.cursor, inWindow);
    sdl.beforePresent = onBeforePresent;
    sdl.afterPresent = onAfterPresent;
    PlatSdlConfigure(sdl);
    afterFrameBody = onFrameBody;
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    run.started = Clock::now();
    run.cpuAtStart = threadCpuUs();
    // Until a first present has ended, the first body is timed from here and so contains set-up
    // work; that is why its entry is dropped from the spread further down.
    run.presentEnd = run.started;
    int status = gameEntry(GameScene);
    afterFrameBody = nullptr;
    if (status != 0) return status;

    // The arrays are as long as the movie, but a run may end sooner; only the first stats.count
    // entries were measured, and the zeros behind them would pull the median down.
    std::vector<float> body(run.stats.bodyUs.begin(), run.stats.bodyUs.begin() + run.stats.count);
    if (!frameTimesPrefix.empty()) {
        // A prefix of /tmp/t and band 3 give /tmp/t3.txt. The file is opened for writing from
        // scratch, so a later run of the same band replaces it.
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
    // Cut and trimmed just as the body times were, so both spreads cover the same bodies.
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
    // The process's peak so far, which Linux reports in KiB.
    r.maxRssKib = usage.ru_maxrss;
    r.setUpMs = run.setUpMs;
    r.setUpCpuMs = run.setUpCpuMs;
    // The first body added nothing to framedAllocations, so it leaves the divisor too: 1,200
    // allocations over 601 bodies give 2.00. A run of one body or none gives 0 and avoids dividing
    // by zero.
    r.allocationsPerFrame =
        run.bodies > 1 ? (double)run.framedAllocations / (double)(run.bodies - 1) : 0.0;
    r.maxAllocationsInFrame = run.maxInFrame;
    // A short write counts as a failure, and the exit code tells the parent so.
    return write(fd, &r, sizeof r) == (ssize_t)sizeof r ? 0 : 1;
}

// Each band runs in a child of its own, so that its peak memory is its own.
bool benchInChild(int band, const std::string& moviePath, Result& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Empties the stdio buffers before the fork; text still waiting in them would be copied into
    // the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        // Leaves without running the exit handlers and static destructors copied from the parent.
        _exit(benchBand(band, moviePath, fds[1]));
    }
    // The parent must drop its own write end, or the read below would wait forever when the child
    // dies without writing: end of file comes only once no writer is left.
    close(fds[1]);
    ssize_t got = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == (ssize_t)sizeof out && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One figure from the replay runner's --stats JSON: the number after "key": (or after
// "sub": inside it); -1 when missing.
double statOf(const std::string& json, const char* key, const char* sub = nullptr) {
    // The quotes are part of the search, so looking for max does not stop at max_rss_kib. In
    // {"process_cpu_us": {"mean": 2100, "p99": 3000}}, key process_cpu_us with sub mean lands on
    // 2100, and atof stops at the comma.
    size_t at = json.find(std::string("\"") + key + "\"");
    if (at != std::string::npos && sub) at = json.find(std::string("\"") + sub + "\"", at);
    if (at == std::string::npos) return -1;
    at = json.find(':', at);
    return at == std::string::npos ? -1 : std::atof(json.c_str() + at + 1);
}

// Runs the replay runner beside this program on the movie with extra options; its --stats.
std::string replayStats(const std::string& movie, int band, const std::string& extra) {
    char self[4096];
    // readlink adds no terminating zero, hence the byte kept free here and the zero stored below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = 0;
    std::string dir(self);
    dir.resize(dir.rfind('/'));
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-XXXXXX";
    // mkdtemp writes the folder's final name over the X characters, so it needs a writable,
    // zero-terminated copy.
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) return "";
    std::string stats = std::string(name.data()) + "/stats.json";
    std::string cmd = "'" + dir + "/replay' " +
                      (band >= 0 ? "--band " + std::to_string(band) : "") +
                      (movie.empty() ? "" : " --movie '" + movie + "'") + " " + extra +
                      " --stats '" + stats + "' >/dev/null";
    std::string json;
    if (std::system(cmd.c_str()) == 0) {
        if (FILE* f = std::fopen(stats.c_str(), "r")) {
            char buf[4096];
            size_t got = std::fread(buf, 1, sizeof buf, f);
            json.assign(buf, got);
            std::fclose(f);
        }
    }
    // The file goes first because rmdir removes only an empty folder.
    std::remove(stats.c_str());
    rmdir(name.data());
    return json;
}

// Lines of the platform layer's source files, and of those the headless test backend's alone.
void countPlatformLines(int* all, int* headless) {
    *all = *headless = 0;
    const std::string dir = SEVENARMS_SOURCE_DIR "/src/platform";
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        // Skips the entries "." and ".." along with hidden files.
        if (e->d_name[0] == '.') continue;
        std::FILE* f = std::fopen((dir + "/" + e->d_name).c_str(), "rb");
        if (!f) continue;
        int lines = 0;
        // Counts newline characters, so a last line without one is not included.
        for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
        std::fclose(f);
        *all += lines;
        if (!std::strncmp(e->d_name, "headless", 8)) *headless += lines;
    }
    closedir(d);
}

// The band's clear movie offscreen and in the window (full speed, then at 60 Hz), and a launch
// to the title's first picture in the window: every figure of the window's targets.
int pairWindow(const std::string& movies, int band, double offscreenBodyP99Max,
               double offscreenCpuP99Max, double setUpCpuMax, double allocsOffscreen,
               double allocsWindow) {
    std::string movie = movies + "/clear_band" + std::to_string(band) + ".txt";
    std::string off = replayStats(movie, band, "");
    std::string win = replayStats(movie, band, "--window");
    // Only the paced run can show how steady the 60 Hz intervals are; the full-speed one above
    // serves for CPU and memory.
    std::string paced = replayStats(movie, band, "--window --realtime");
    std::string launch = replayStats("", -1, "--window --frames 2");
    if (off.empty() || win.empty() || paced.empty() || launch.empty()) {
        std::fprintf(stderr,
                     "bench: the replay runner failed (a display is needed for --window)\n");
        return 1;
    }
    double offCpu = statOf(off, "process_cpu_us", "mean");
    double winCpu = statOf(win, "process_cpu_us", "mean");
    std::printf("\nclear_band%d.txt, whole process           %12s %12s %s\n", band, "offscreen",
                "window", "goal");
    std::printf(
        "CPU per frame, mean (ms)                  %12.2f %12.2f <= 2.5 and <= 4 x offscreen "
        "(%.1f x)\n",
        offCpu / 1000, winCpu / 1000, offCpu > 0 ? winCpu / offCpu : 0.0);
    std::printf("CPU per frame, p99 (ms)                   %12.2f %12.2f\n",
                statOf(off, "process_cpu_us", "p99") / 1000,
                statOf(win, "process_cpu_us", "p99") / 1000);
    std::printf("peak memory (MiB)                         %12.1f %12.1f <= 90\n",
                statOf(off, "max_rss_kib") / 1024, statOf(win, "max_rss_kib") / 1024);
    std::printf(
        "intervals at 60 Hz within 16.7+-4 ms (%%)  %12s %12.2f >= 99 (over 20 ms: %.2f %%, "
        "p99 %.1f ms)\n",
        "-", statOf(paced, "interval_us", "within_4ms_pct"),
        statOf(paced, "interval_us", "over_20ms_pct"), statOf(paced, "interval_us", "p99") / 1000);
    std::printf("launch to first title picture (s)         %12s %12.2f <= 0.5 (CPU %.0f ms)\n", "-",
                statOf(launch, "first_picture_ms") / 1000, statOf(launch, "first_picture_cpu_ms"));
    std::printf("offscreen frame body p99, worst band (ms) %12.2f %12s <= 3 (its own CPU: %.2f)\n",
                offscreenBodyP99Max / 1000, "-", offscreenCpuP99Max / 1000);
    std::printf("band set-up CPU, worst band (ms)          %12.1f %12s <= 250\n", setUpCpuMax, "-");
    std::printf("allocations per frame, band 3 walk        %12.2f %12.2f 0\n", allocsOffscreen,
                allocsWindow);
    int lines = 0, headless = 0;
    countPlatformLines(&lines, &headless);
    std::printf(
        "src/platform (lines)                      %12d %12s about 3,000 (the headless test "
        "backend: %d)\n",
        lines, "-", headless);
    return 0;
}

const char* const kUsage =
    "usage: bench [--movies DIR] [--bands FIRST-LAST] [--runs N] [--frame-times PREFIX]\n"
    "             [--window]\n"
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
    "and the heap allocations made since the body before.\n"
    "With --window (needs a display) the band 3 walk also runs in the real window, and the\n"
    "replay runner plays the band 3 clear movie offscreen, in the window at full speed and at\n"
    "60 Hz, and launches to the title: the window's figures beside the offscreen ones, each\n"
    "with its goal.\n";

}  // namespace

// Returns 0 on success and 1 when a band or the window part fails; a command line that asks for
// help or is refused ends with the status from handle.
int main(int argc, char** argv) {
    std::string movies = SEVENARMS_MOVIES;
    int first = 0, last = kBands - 1, runs = 1;
    bool window = false;
    ToolOptions options("bench", kUsage);
    options.text("--movies", movies, "a folder");
    options.value("--bands", [&first, &last](const std::string& value, std::string& why) {
        // Set up front because each refusal below shares it; the parser reads it only after a
        // false. "2-4" gives 2 and 4, while "3" and "4-2" are refused.
        why = "FIRST-LAST within 0..5";
        size_t dash = value.find('-');
        uint64_t a = 0, b = 0;
        if (dash == std::string::npos || !parseDecimal(value.substr(0, dash), kBands - 1, a) ||
            !parseDecimal(value.substr(dash + 1), kBands - 1, b) || a > b)
            return false;
        first = (int)a;
        last = (int)b;
        return true;
    });
    options.number("--runs", 1, 100, runs, "a count 1..100");
    options.text("--frame-times", frameTimesPrefix, "a file prefix");
    options.flag("--window", window);
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    // Paths on the command line are taken before moving to the game's folder.
    movies = absolutePath(movies);
    if (!frameTimesPrefix.empty()) frameTimesPrefix = absolutePath(frameTimesPrefix);
    if (!PlatEnterAssetFolder()) return 1;
    std::printf("%-5s %7s %10s %10s %10s %7s %8s %9s %12s %9s %8s %8s %7s %9s\n", "band", "frames",
                "median_us", "p99_us", "max_us", "p99/b0", "rss_MiB", "setup_ms", "allocs/frame",
                "max_alloc", "cpu_med", "cpu_p99", "cpu/b0", "setup_cpu");
    double p99Band0 = 0, cpuP99Band0 = 0;
    int failed = 0;
    // Round after round over the bands, so that each band's best run comes from the same
    // stretch of time as the others': on a shared machine the speed drifts.
    Result best[kBands] = {};
    // Only the entries from first to last are ever set, so later code must check that a band is in
    // the range before reading its entry.
    bool ok[kBands];
    for (int band = first; band <= last; ++band) ok[band] = true;
    for (int run = 0; run < runs; ++run) {
        for (int band = first; band <= last; ++band) {
            // One failure takes the band out of the remaining rounds and marks it failed, even if
            // an earlier round succeeded.
            if (!ok[band]) continue;
            std::string path = movies + "/walk_band" + std::to_string(band) + ".txt";
            Result one;
            ok[band] = benchInChild(band, path, one);
            // The run with the lowest p99 is kept whole, so the columns of a row all belong to one
            // run instead of being the best of each.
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
        // Bands are printed in rising order, so band 0's values are ready before the others need
        // them. If band 0 was not run or failed they stay 0, and the ratios print as 0.00.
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
    // The spread between bands: the dearest band's body p99 against band 0's, against the
    // cheapest of the stage bands and against the ending area's (band 5, which has no enemies).
    int dearest = -1, cheapestStage = -1;
    for (int band = first; band <= last; ++band) {
        if (!ok[band]) continue;
        if (dearest < 0 || best[band].p99Us > best[dearest].p99Us) dearest = band;
        // The stage bands are 0 to 4; the index stays -1 if none of them ran, for example with
        // --bands 5-5.
        if (band < 5 && (cheapestStage < 0 || best[band].p99Us < best[cheapestStage].p99Us))
            cheapestStage = band;
    }
    if (dearest >= 0) {
        std::printf("\nbody p99: dearest band %d %.1f us (goal <= 1.5x the quietest)\n", dearest,
                    best[dearest].p99Us);
        // The range test comes before ok[0], which holds no value when band 0 was not asked for.
        // The test for band 5 below follows the same order.
        if (first == 0 && ok[0] && best[0].p99Us > 0)
            std::printf("          %.2fx band 0's %.1f us\n", best[dearest].p99Us / best[0].p99Us,
                        best[0].p99Us);
        if (cheapestStage >= 0 && best[cheapestStage].p99Us > 0)
            std::printf("          %.2fx the cheapest of bands 0-4 (band %d, %.1f us)\n",
                        best[dearest].p99Us / best[cheapestStage].p99Us, cheapestStage,
                        best[cheapestStage].p99Us);
        if (last >= 5 && ok[5] && best[5].p99Us > 0)
            std::printf("          %.2fx the ending area's (band 5, %.1f us)\n",
                        best[dearest].p99Us / best[5].p99Us, best[5].p99Us);
    }
    // Past this point every requested band has a valid Result, so the maxima below need no further
    // checks.
    if (!window || failed) return failed;
    double bodyP99Max = 0, cpuP99Max = 0, setUpCpuMax = 0;
    for (int band = first; band <= last; ++band) {
        bodyP99Max = std::max(bodyP99Max, best[band].p99Us);
        cpuP99Max = std::max(cpuP99Max, best[band].cpuP99Us);
        setUpCpuMax = std::max(setUpCpuMax, best[band].setUpCpuMs);
    }
    Result windowed;
    // Has to be set before the fork inside benchInChild, since the child sees only what the parent
    // held at that moment.
    inWindow = true;
    if (!benchInChild(3, movies + "/walk_band3.txt", windowed)) {
        std::fprintf(stderr, "bench: band 3 in the window failed\n");
        return 1;
    }
    inWindow = false;
    // Without an offscreen run of band 3, as with --bands 0-2, best[3] is all zeros and would read
    // as a met goal of 0 allocations, so -1 is shown instead.
    double offscreenAllocs = first <= 3 && last >= 3 ? best[3].allocationsPerFrame : -1;
    return pairWindow(movies, 3, bodyP99Max, cpuP99Max, setUpCpuMax, offscreenAllocs,
                      windowed.allocationsPerFrame);
}
