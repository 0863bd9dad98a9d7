// main.cpp -- the replay runner: the real game from its entry, offscreen or in a window, fed from
// an input movie.
#ifndef _WIN32  // getrusage comes from tools/windows/posix.h there
#include <sys/resource.h>
#endif
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "frame_stats.h"
#include "ghost_view.h"
#include "mix_capture.h"
#include "replay/file_roles.h"
#include "replay/movie.h"
#include "replay/movie_sdl.h"
#include "options.h"
#include "run_check.h"
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "player/player_graphics.h"
#include "sdl_tool_hooks.h"
#include "tool_options.h"
#include "replay/trace_game.h"
#include "weapons/weapon_system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Includes the terminating zero, which is why recordSound refuses text that would fill it exactly.
const int kSoundTextSize = 8192;
const size_t kTraceBufferSize = 1 << 16;
const int64_t kMaxStatsFrames = 50000000;  // 400 MB of timings

// One requested picture. taken is set even when saving failed, so the closing check does not
// report the same shot twice.
struct Shot {
    int64_t frame;
    std::string path;  // absolute: the platform may change the working folder
    bool taken;
};

// Everything the hooks touch; sized before the first frame so that frames never allocate.
struct Replay {
    Movie movie;
    MovieCursor cursor;
    int64_t limit = 0;   // frame bodies to run
    int64_t bodies = 0;  // frame bodies run so far
    bool bodySincePresent = false;
    // The f of the latest body; onBeforePresent matches shots against it, and main uses it to
    // explain missing ones.
    int32_t lastF = 0;
    bool failed = false;

    std::FILE* trace = nullptr;
    bool traceEnemies = false;
    char sounds[kSoundTextSize];  // JSON strings of the sounds started since the last line
    int soundsLen = 0;
    bool soundsDropped = false;

    std::vector<Shot> shots;
    int64_t peakEvery = 0;

    bool timing = false;
    FrameStats stats;
    // -1 when no body ran since the last present, so a repeated picture does not overwrite a
    // body's present time.
    int64_t presentIndex = -1;  // body whose picture the present in progress shows
    Clock::time_point presentStart, presentEnd;
};

Replay replay;
// Static because the trace stream keeps using it until it is closed.
char traceBuffer[kTraceBufferSize];

float microseconds(Clock::duration d) {
    return (float)std::chrono::duration<double, std::micro>(d).count();
}

// Appends path as a JSON string, slashes normalised; a frame that starts more sounds than fit
// is reported once at the end.
void recordSound(const char* path, void*) {
    if (!replay.trace) return;
    Replay& r = replay;
    char buf[512];
    int n = 0;
    buf[n++] = '"';
    for (const char* p = path; *p && n < (int)sizeof buf - 8; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c == '\\') {
            buf[n++] = '/';
        } else if (c == '"') {
            buf[n++] = '\\';
            buf[n++] = '"';
        } else if (c < 0x20) {
            n += std::snprintf(buf + n, sizeof buf - n, "\\u%04x", c);
        } else {
            buf[n++] = (char)c;
        }
    }
    buf[n++] = '"';
    // One more byte for the comma when another sound is already there. A sound that does not fit
    // is dropped whole, which keeps the list valid JSON; a shorter one later in the frame may
    // still fit.
    int need = n + (r.soundsLen ? 1 : 0);
    if (r.soundsLen + need >= kSoundTextSize) {
        r.soundsDropped = true;
        return;
    }
    if (r.soundsLen) r.sounds[r.soundsLen++] = ',';
    std::memcpy(r.sounds + r.soundsLen, buf, (size_t)n);
    r.soundsLen += n;
    r.sounds[r.soundsLen] = 0;
}

// Writes one JSON object per body, such as {"f":12,"scene":"title","snd":[]}. The brace stays open
// until after traceGameKeys, which adds its keys in the game scene only. Clearing sounds
// afterwards makes each line hold just the sounds started since the line before.
void writeTraceLine(int32_t f) {
    Replay& r = replay;
    const char* scene = runningSceneName ? runningSceneName : "";
    std::fprintf(r.trace, "{\"f\":%d,\"scene\":\"%s\",\"snd\":[%s]", (int)f, scene, r.sounds);
    if (!std::strcmp(scene, "game")) traceGameKeys(r.trace, r.traceEnemies);
    std::fputs("}\n", r.trace);
    r.soundsLen = 0;
    r.sounds[0] = 0;
}

// Runs after every frame body: takes its time, writes its trace line, moves the movie on, steps
// the ghost and asks the run check whether to stop.
void onFrameBody() {
    Replay& r = replay;
    // Read before anything else, so the trace, the ghost and the check do not count as this body's
    // time.
    Clock::time_point end = Clock::now();
    // The arrays do not grow during the run; bodies beyond their size go untimed.
    if (r.timing && r.stats.count < (int64_t)r.stats.bodyUs.size()) {
        size_t i = (size_t)r.stats.count++;
        r.stats.bodyUs[i] = microseconds(end - r.presentEnd);
        r.stats.frame[i] = FrameCounter;
    }
    if (r.trace) writeTraceLine(FrameCounter);
    r.lastF = FrameCounter;
    r.bodySincePresent = true;
    r.cursor.advance();
    ghostViewAfterBody();
    ++r.bodies;
    // Lowering the limit to the bodies already run makes the next onBeforePresent end the run,
    // after it has saved that body's picture.
    if (runCheckAfterBody()) r.limit = r.bodies;
    // With peakEvery 100 this prints after bodies 100, 200 and so on; 0 turns it off and also
    // keeps the remainder from dividing by zero.
    if (r.peakEvery > 0 && r.bodies % r.peakEvery == 0) {
        // Measured inside one run, so the movie's own memory, read at start, adds the same to each.
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        std::printf("frame %lld peak %ld KiB\n", (long long)r.bodies, usage.ru_maxrss);
        std::fflush(stdout);
    }
}

// The picture a body drew is saved at the present that follows it. Two bodies share an f when
// the first ends its scene; the later one's picture then wins.
bool onBeforePresent(void*) {
    mixCaptureFrameEnded();
    Replay& r = replay;
    r.presentIndex = -1;
    if (r.bodySincePresent) {
        for (Shot& s : r.shots) {
            if (s.frame != r.lastF) continue;
            if (!PlatSdlSaveScreenshot(s.path.c_str())) {
                std::fprintf(stderr, "replay: cannot write %s\n", s.path.c_str());
                r.failed = true;
            }
            s.taken = true;
        }
        // The body just timed is the last one counted. Without --stats count stays 0, so this
        // gives -1 and onAfterPresent stores nothing.
        r.presentIndex = r.stats.count - 1;
        r.bodySincePresent = false;
    }
    // Tested after the shots are saved, so the last body's picture is not lost. False ends the
    // run.
    if (r.bodies >= r.limit) return false;
    r.presentStart = Clock::now();
    return true;
}

// CPU time of all the process's threads, in microseconds: 2 s and 500000 ns give 2000500.
double processCpuUs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

// Set during static initialisation, before main, so the time to the first present includes reading
// the movie and setting up.
Clock::time_point programStart = Clock::now();
// Starting from 0 makes the first cpuUs entry hold all the CPU time since the process began.
double cpuAtLastPresent = 0;

// Closes the interval opened by the previous present. presentEnd moves on at every present, timed
// or not, because the next body is measured from it.
void onAfterPresent(void*) {
    Replay& r = replay;
    Clock::time_point last = r.presentEnd;
    r.presentEnd = Clock::now();
    if (r.timing && r.stats.presents < (int64_t)r.stats.cpuUs.size()) {
        const double cpu = processCpuUs();
        const size_t i = (size_t)r.stats.presents++;
        r.stats.cpuUs[i] = (float)(cpu - cpuAtLastPresent);
        r.stats.intervalUs[i] = microseconds(r.presentEnd - last);
        cpuAtLastPresent = cpu;
        if (i == 0) {
            r.stats.firstPresentMs =
                std::chrono::duration<double, std::milli>(r.presentEnd - programStart).count();
            r.stats.firstPresentCpuMs = cpu / 1000.0;
        }
    }
    if (r.timing && r.presentIndex >= 0)
        r.stats.presentUs[(size_t)r.presentIndex] = microseconds(r.presentEnd - r.presentStart);
}

int usageError(const std::string& message) { return refuseCommandLine("replay", message); }

// Outputs must never replace the movie being read, nor each other.
bool outputsClash(const ReplayOptions& opt, std::string& error) {
    std::vector<FileRole> files = {
        {"--movie", opt.movie, false}, {"--trace", opt.trace, true}, {"--stats", opt.stats, true}};
    if (!opt.ghost.empty()) files.push_back({"--ghost", opt.ghost, false});
    files.push_back({"--verify", opt.verify, false});
    files.push_back({"--save-run", opt.saveRun, true});
    for (const ReplayShot& s : opt.shots) files.push_back({"--shot", s.path, true});
    files.push_back({"--audio", opt.audio, true});
    return fileRolesClash(files, error);
}

// Why path cannot be written, checked before any output is created so that a failure leaves
// nothing behind; empty when it looks writable.
std::string outputProblem(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a directory";
        if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
        return "";
    }
    if (errno != ENOENT) return std::strerror(errno);
    // Either separator on Windows.
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    // Creating a file in a folder needs both write and search permission on it.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return "";
}

// An output file opened for the run; one this run created is removed again when the run
// cannot start.
struct Output {
    std::string path;
    std::FILE* f = nullptr;
    bool created = false;

    bool open(const std::string& name) {
        path = name;
        struct stat st;
        // Must come before fopen, which creates the file and would make every output look as if it
        // had been there already.
        created = stat(name.c_str(), &st) != 0;
        f = std::fopen(name.c_str(), "wb");
        if (!f)
            std::fprintf(stderr, "replay: cannot write %s: %s\n", name.c_str(),
                         std::strerror(errno));
        return f != nullptr;
    }
    // Does nothing for an Output that was never opened, so main can discard both without checking
    // which are in use. A file that existed before the run is not removed.
    void discard() {
        if (f) std::fclose(f);
        f = nullptr;
        if (created) std::remove(path.c_str());
    }
};

// The movie's header says where it starts; an option that says otherwise cannot be honoured.
bool takeMovieStart(const Movie& m, ReplayOptions& o, std::string& error) {
    const struct {
        const char* name;
        int header;
        int& option;
    } starts[] = {
        {"band", m.band, o.band}, {"weapon", m.weapon, o.weapon}, {"level", m.level, o.level}};
    for (const auto& s : starts) {
        if (s.header < 0) continue;
        if (s.option >= 0 && s.option != s.header) {
            error = o.movie + " starts with " + s.name + " " + std::to_string(s.header) +
                    " (its header), which --" + s.name + " " + std::to_string(s.option) +
                    " contradicts";
            return false;
        }
        s.option = s.header;
    }
    return true;
}

}  // namespace

// Everything that can refuse the run is settled before gameEntry: options, movie, start, outputs,
// then game state and assets. After the run the hooks' findings are gathered, and each problem
// sets failed instead of returning, so one run reports them all.
int main(int argc, char** argv) {
    ReplayOptions opt;
    std::string error;
    if (!parseReplayArgs(argc, argv, opt, error)) return usageError(error);
    if (opt.help) {
        std::fputs(kReplayUsage, stdout);
        return 0;
    }
    Replay& r = replay;
    std::string warning;
    if (!opt.movie.empty() && !loadMovie(opt.movie.c_str(), r.movie, error, &warning))
        return usageError(error);
    if (!warning.empty()) std::fprintf(stderr, "replay: warning: %s\n", warning.c_str());
    const int runStatus = startRunCheck(opt, r.movie);
    // A status of 0 or more is the exit code and ends the program here; a negative one lets the
    // run go on.
    if (runStatus >= 0) return runStatus;
    if (!takeMovieStart(r.movie, opt, error)) return usageError(error);
    // Needs opt.band after takeMovieStart has filled it from the header, since the ghost must
    // start at the same band.
    if (!opt.ghost.empty() && !ghostViewLoad(opt.ghost, opt.band, error)) return usageError(error);
    // --frames wins when given, even as 0; otherwise the movie's length decides.
    r.limit = opt.frames >= 0 ? opt.frames : r.movie.frames;
    r.cursor.start(&r.movie);
    for (const ReplayShot& s : opt.shots) r.shots.push_back({s.frame, absolutePath(s.path), false});

    if (!opt.stats.empty() && r.limit > kMaxStatsFrames)
        return usageError("--stats keeps at most " + std::to_string(kMaxStatsFrames) + " frames");
    if (outputsClash(opt, error)) return usageError(error);
    // All the paths are checked before the first is opened, so a bad --audio does not leave an
    // empty stats file behind.
    for (const std::string* path : {&opt.stats, &opt.trace, &opt.audio, &opt.saveRun}) {
        if (path->empty()) continue;
        std::string problem = outputProblem(*path);
        if (problem.empty()) continue;
        std::fprintf(stderr, "replay: cannot write %s: %s\n", path->c_str(), problem.c_str());
        return 1;
    }
    Output statsOut, traceOut;
    if (!opt.stats.empty() && !statsOut.open(opt.stats)) return 1;
    if (!opt.trace.empty() && !traceOut.open(opt.trace)) {
        statsOut.discard();
        return 1;
    }
    std::FILE* statsFile = statsOut.f;
    if (statsFile) {
        r.timing = true;
        r.stats.reserve(r.limit);
    }
    if ((r.trace = traceOut.f)) {
        // setvbuf has to come before the first write to the stream. The large buffer keeps most
        // trace lines from costing a system call during a frame.
        std::setvbuf(r.trace, traceBuffer, _IOFBF, sizeof traceBuffer);
        r.traceEnemies = opt.traceEnemies;
    }
    r.sounds[0] = 0;
    r.peakEvery = opt.peakEvery;

    if (!createSingletons()) {
        std::fprintf(stderr, "replay: out of memory\n");
        return 1;
    }
    // A seed in the movie wins over the option, because the recorded input only fits the random
    // numbers it was played with.
    PlatFixRandomSeed(true, r.movie.hasSeed ? r.movie.seed : opt.seed);
    PlatSdlOptions sdl = movieSdlOptions(r.cursor, opt.window);
    sdl.pace = opt.realtime;
    sdl.beforePresent = onBeforePresent;
    sdl.afterPresent = onAfterPresent;
    sdl.soundStarted = recordSound;
    const std::string audioPath = absolutePath(opt.audio);  // the platform changes folder
    if (!opt.audio.empty()) {
        mixCaptureInto(audioPath.c_str());
        sdl.dummyAudio = false;
        sdl.soundOpened = mixCaptureOpened;
    }
    // Takes the finished options, so every hook and the audio settings have to be filled in above.
    PlatSdlConfigure(sdl);
    afterFrameBody = onFrameBody;

    // The weapon goes first because the level's slot is looked up from currentKind. A kind with a
    // negative slot has no level to set.
    if (opt.weapon >= 0) weaponSystem->currentKind = opt.weapon;
    if (opt.level >= 0) {
        int slot = proficiencySlot(weaponSystem->currentKind);
        if (slot >= 0) weaponSystem->proficiencyLevels[slot] = opt.level;
    }
    SceneFunction first = TitleScene;
    if (opt.band >= 0) {
        // As a continue does: the band comes from savedBand, not from the tutorial choice.
        endSequence->savedBand = opt.band;
        playerGraphics->skipTutorial = 0;
        first = GameScene;
    }
    // Without the game's assets every picture would be black: say so instead of running.
    if (!PlatEnterAssetFolder()) {
        statsOut.discard();
        traceOut.discard();
        return 1;
    }
    Clock::time_point started = Clock::now();
    // Stands in for a previous present, so the first body and the first interval are measured from
    // here.
    r.presentEnd = started;
    int status = gameEntry(first);
    double wall = std::chrono::duration<double>(Clock::now() - started).count();
    afterFrameBody = nullptr;
    ghostViewReport(stdout);
    const bool mixRecorded = !opt.audio.empty() && mixCaptureFinish();
    if (status != 0) std::fprintf(stderr, "replay: the platform did not start\n");

    for (const Shot& s : r.shots) {
        // A shot beyond the last f never ran: with lastF 120, --shot 200 gets that message.
        // Otherwise the frame was reached but no present followed to save it.
        if (s.taken) continue;
        std::fprintf(stderr, "replay: no picture for --shot %lld: %s\n", (long long)s.frame,
                     s.frame > r.lastF || r.bodies == 0 ? "that frame never ran"
                                                        : "the program ended in that frame");
        r.failed = true;
    }
    if (!opt.audio.empty() && !mixRecorded) {
        std::fprintf(stderr, "replay: no mix recorded into %s\n", opt.audio.c_str());
        r.failed = true;
    }
    if (r.soundsDropped) {
        std::fprintf(stderr, "replay: a frame started more sounds than a trace line holds\n");
        r.failed = true;
    }
    // Buffered lines may reach the disk only now, so a full disk can first show in the flush or
    // the close; ferror also catches failures from earlier writes.
    if (r.trace &&
        (std::fflush(r.trace) != 0 || std::ferror(r.trace) || std::fclose(r.trace) != 0)) {
        std::fprintf(stderr, "replay: writing %s failed\n", opt.trace.c_str());
        r.failed = true;
    }
    if (statsFile) {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        bool ok = r.stats.write(statsFile, r.bodies, wall, usage.ru_maxrss);
        // fclose stands first in the condition so that the file is closed even when write failed.
        if (std::fclose(statsFile) != 0 || !ok) {
            std::fprintf(stderr, "replay: writing %s failed\n", opt.stats.c_str());
            r.failed = true;
        }
    }
    // The platform's own status comes first, then 1 for any failed output; the run check gives the
    // exit code only when neither applies.
    if (status != 0) return status;
    if (r.failed) return 1;
    return finishRunCheck(opt, r.movie, r.bodies);
}
