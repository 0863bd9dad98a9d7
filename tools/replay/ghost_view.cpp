// ghost_view.cpp -- replay's --ghost: loading the ghost's movie, stepping it with the played game,
// the closing line.
#include "ghost_view.h"

#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/ghost_run.h"
#include "app/tool_hooks.h"
#include "replay/movie.h"

namespace {

// Carries the ghost from load through the run to the closing line. path is set once the movie is
// accepted and stays set when the start is refused, so the report still prints; on says whether to
// keep stepping.
struct View {
    bool on = false;
    bool started = false;
    int band = -1;
    int64_t playedClear = -1;  // the played game's band time at its clear
    Movie movie;
    std::string path;
};

View view;

// Indexed by the phase value, 0 to 3; the assertion catches a change to the last one. Any other
// value reads as "never started".
const char* phaseWords(int phase) {
    const char* const words[] = {"never started", "still racing", "its movie ended",
                                 "its game left the game scene"};
    static_assert(GHOST_LEFT_GAME == 3, "words for each GhostPhase");
    return phase >= 0 && phase <= GHOST_LEFT_GAME ? words[phase] : words[0];
}

}  // namespace

bool ghostViewLoad(const std::string& path, int band, std::string& error) {
    std::string warning;
    if (!loadMovie(path.c_str(), view.movie, error, &warning)) return false;
    if (!warning.empty()) std::fprintf(stderr, "replay: warning: %s\n", warning.c_str());
    if (band < 0) {
        error = "--ghost needs a played movie that starts at a band, not at the title";
        return false;
    }
    if (view.movie.band < 0) {
        error = path + " cannot be a ghost: it starts at the title, not at a band";
        return false;
    }
    if (view.movie.band != band) {
        error = path + " starts at band " + std::to_string(view.movie.band) +
                ", the played movie at band " + std::to_string(band);
        return false;
    }
    // Set only after every check has passed: a refused movie leaves on false and path empty, so
    // the later calls do nothing.
    view.on = true;
    view.band = band;
    view.path = path;
    return true;
}

void ghostViewAfterBody() {
    if (!view.on || !activeGameScene) return;
    // Latches the time at the first body that sees the clear; later bodies find playedClear set
    // and leave it alone.
    if (gameClock.clearedBand == view.band && view.playedClear < 0)
        view.playedClear = gameClock.bandFrames;
    if (!view.started) {
        // Set before the attempt, so a refused start is reported once and not retried on the next
        // body.
        view.started = true;
        const GhostRefusal why = ghostStart(view.movie, activeGameScene->band);
        if (why != GHOST_ACCEPTED) {
            std::fprintf(stderr, "replay: no ghost: %s\n", ghostRefusalText(why));
            view.on = false;
            return;
        }
        // The extra step gives the lead: two steps follow the first body, one each later body, so
        // after played body 10 there have been 11.
        ghostStep();
    }
    ghostStep();
}

void ghostViewReport(std::FILE* out) {
    if (view.path.empty()) return;
    const GhostStatus st = ghostStatus();
    GhostHero hero;
    const bool any = ghostHero(hero);
    std::fprintf(out, "ghost %s: %s after %lld bodies", view.path.c_str(), phaseWords(st.phase),
                 (long long)st.bodies);
    if (any)
        std::fprintf(out, ", last drawn at x %.0f y %.0f, its game in band %d", (double)hero.x,
                     (double)hero.y, st.bandNow);
    if (st.dead) std::fprintf(out, ", dead");
    char clock[32], delta[32];
    // A negative clearFrames means the ghost did not clear its band.
    if (st.clearFrames >= 0) {
        formatClock(st.clearFrames, clock, sizeof clock);
        std::fprintf(out, "; cleared band %d in %s", st.band, clock);
        if (view.playedClear >= 0) {
            // Played minus ghost: 1800 against 1750 gives 50, so a positive difference means the
            // ghost was faster. clock can be reused below because the ghost's time is already
            // printed.
            formatGhostDelta(view.playedClear - st.clearFrames, delta, sizeof delta);
            formatClock(view.playedClear, clock, sizeof clock);
            std::fprintf(out, ", the played game in %s (%s)", clock, delta);
        }
    } else {
        std::fprintf(out, "; band %d not cleared", st.band);
        if (view.playedClear >= 0) {
            formatClock(view.playedClear, clock, sizeof clock);
            std::fprintf(out, ", the played game cleared it in %s", clock);
        }
    }
    std::fputc('\n', out);
    // Comes last because the status and hero above are read from the running ghost.
    ghostStop();
}
