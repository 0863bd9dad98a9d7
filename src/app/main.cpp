// main.cpp -- process start: the command line, the singletons, then the game's entry.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/player_game.h"
#include "app/records.h"
#include "app/time_attack.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "replay/file_roles.h"
#include "replay/input_recorder.h"
#include "replay/movie.h"
#include "replay/movie_sdl.h"
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/player_settings.h"
#include "platform/sdl_options.h"
#include "replay/trace_game.h"

namespace {

const char* const kUsage =
    "usage: sevenarms [--record FILE | --play FILE] [--trace FILE]\n"
    "  --record FILE  write the input of this game as a movie that `replay --movie FILE` plays\n"
    "  --play FILE    show a movie in the window at 60 frames per second, then exit\n"
    "  --trace FILE   one JSON line per frame body, as `replay --trace` writes (no sounds)\n";
const size_t kTraceBuffer = 1 << 16;

struct Played {
    Movie movie;
    MovieCursor cursor;
    int64_t bodies = 0;
};

Played played;
std::FILE* traceFile = nullptr;
const char* tracePath = "";
bool traceFailed = false;
bool noticeShown = false;
char traceBuffer[kTraceBuffer];

// A trace with a line missing would mislead: after the first failed line it stops.
void writeTraceLine() {
    const char* scene = runningSceneName ? runningSceneName : "";
    std::fprintf(traceFile, "{\"f\":%d,\"scene\":\"%s\"", (int)FrameCounter, scene);
    if (!std::strcmp(scene, "game")) traceGameKeys(traceFile, false);
    std::fputs("}\n", traceFile);
    if (!std::ferror(traceFile)) return;
    const int why = errno;
    traceFailed = true;
    std::fprintf(stderr, "sevenarms: writing %s failed: %s; the trace stops here\n", tracePath,
                 std::strerror(why));
}

// The trace line goes first: a game killed between the two has no more movie than trace.
void onFrameBody() {
    if (traceFile && !traceFailed) writeTraceLine();
    recordFrameBody();
    if (!noticeShown && (traceFailed || recorderFailed())) {
        PlatSdlShowOutputFailed();
        noticeShown = true;
    }
    if (played.cursor.movie) {
        played.cursor.advance();
        ++played.bodies;
    }
}

// The display is gone and the process ends at once: what was recorded is written first.
void onDisplayLost() {
    recorderFlushNow();
    if (traceFile) std::fflush(traceFile);
}

// The movie's last body has been shown: the failed present ends the program.
bool movieGoesOn(void*) { return played.bodies < played.movie.frames; }

int usage(const char* why) {
    std::fprintf(stderr, "sevenarms: %s\n%s", why, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* recordPath = nullptr;
    const char* playPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const char* given = nullptr;
        const char** path = arg == "--record"  ? &recordPath
                            : arg == "--play"  ? &playPath
                            : arg == "--trace" ? &given
                                               : nullptr;
        if (!path) return usage(("unknown option " + arg).c_str());
        if (i + 1 >= argc || !argv[i + 1][0]) return usage((arg + " needs a file name").c_str());
        *path = argv[++i];
        if (given) tracePath = given;
    }
    const bool tracing = *tracePath;
    if (recordPath && playPath) return usage("--record and --play go one at a time");
    std::string error;
    if (fileRolesClash({{"--play", playPath ? playPath : "", false},
                        {"--record", recordPath ? recordPath : "", true},
                        {"--trace", tracePath, true}},
                       error)) {
        std::fprintf(stderr, "sevenarms: %s\n", error.c_str());
        return 2;
    }

    // Files named on the command line are opened before the game enters its asset folder.
    std::string warning;
    if (playPath && !loadMovie(playPath, played.movie, error, &warning)) {
        std::fprintf(stderr, "sevenarms: %s\n", error.c_str());
        return 2;
    }
    if (!warning.empty()) std::fprintf(stderr, "sevenarms: warning: %s\n", warning.c_str());
    if (tracing) {
        traceFile = std::fopen(tracePath, "w");
        if (!traceFile) {
            std::fprintf(stderr, "sevenarms: cannot write %s: %s\n", tracePath,
                         std::strerror(errno));
            return 1;
        }
        // A line at a time, so that a game that crashes or is killed leaves its trace too.
        std::setvbuf(traceFile, traceBuffer, _IOLBF, sizeof traceBuffer);
    }
    // A recorded game keeps one seed for all its game scenes, as replay gives them, and counts
    // time in frames, as replay does.
    const uint32_t seed = (uint32_t)std::time(nullptr);
    if (recordPath && !recorderOpen(recordPath, seed)) {
        if (!recorderFailed())
            std::fprintf(stderr, "sevenarms: cannot write %s: %s\n", recordPath,
                         std::strerror(errno));
        return 1;
    }

    if (!PlatEnterAssetFolder()) return 1;
    if (!createSingletons()) {
        std::fprintf(stderr, "sevenarms: out of memory\n");
        return 1;
    }
    SceneFunction first = TitleScene;
    if (recordPath) {
        PlatFixRandomSeed(true, seed);
        PlatSdlOptions sdl;
        sdl.virtualClock = true;
        sdl.inputSeen = recordInput;
        sdl.keySeen = recordKey;
        sdl.displayLost = onDisplayLost;
        PlatSdlConfigure(sdl);
    }
    if (playPath) {
        const Movie& m = played.movie;
        played.cursor.start(&m);
        PlatFixRandomSeed(true, m.hasSeed ? m.seed : 1);
        PlatSdlOptions sdl = movieSdlOptions(played.cursor);
        sdl.offscreen = false;
        sdl.pace = true;
        sdl.dummyAudio = false;
        sdl.pauseRequests = true;  // a paused movie holds its place: no body, no input taken
        sdl.beforePresent = movieGoesOn;
        sdl.displayLost = onDisplayLost;
        PlatSdlConfigure(sdl);
        first = movieStartScene(m.band, m.weapon, m.level);
    }
    if (!recordPath && !playPath) {
        PlatSdlOptions sdl;
        sdl.displayLost = onDisplayLost;
        PlatSdlConfigure(sdl);
        // A time attack keeps the input of its run, to be replayed as a ghost and checked.
        PlatWatchInput(timeAttackSeeInput, timeAttackSeeKey);
        // A traced game must be the rules' own, as replay plays it, unless the environment asks
        // for a player's game with a trace (the tests of saves do).
        const char* asked = std::getenv("SEVENARMS_PLAYER_GAME");
        playerGame = !traceFile || (asked && !std::strcmp(asked, "1"));
    }
    if (recordPath || playPath || traceFile) afterFrameBody = onFrameBody;
    // The player's settings are the game's alone: tools and tests keep the defaults.
    PlatLoadPlayerSettings();
    if (playerGame) loadRecords();
    int status = gameEntry(first);
    afterFrameBody = nullptr;
    const bool recordFailed = recorderFailed();
    if (!recorderClose()) {
        if (!recordFailed) std::fprintf(stderr, "sevenarms: writing %s failed\n", recordPath);
        status = 1;
    }
    if (traceFile && (std::fclose(traceFile) != 0 || traceFailed)) {
        if (!traceFailed) std::fprintf(stderr, "sevenarms: writing %s failed\n", tracePath);
        status = 1;
    }
    return status;
}
