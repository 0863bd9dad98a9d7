// time_attack.cpp -- starting a band alone, keeping its input as a movie, ending at its clear.
#include "app/time_attack.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/assists.h"
#include "app/end_sequence.h"
#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/ghost_run.h"
#include "app/globals.h"
#include "app/records.h"
#include "app/scenes.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/saved_file.h"
#include "player/player_graphics.h"
#include "replay/run_file.h"
#include "weapons/weapon_system.h"

namespace {

// Lines of input a run may hold: hours of play; past it the run is not kept.
const size_t kMaxRuns = 1 << 16;

struct Attack {
    bool active = false;
    bool returning = false;
    bool cleared = false;
    bool lost = false;  // the movie ran out of room
    int band = -1;
    Movie movie;
    GhostStatus ghost;  // as the run ended
    // The body being read: its first readings, as the recorder takes them.
    bool haveBits = false, haveEnter = false;
    int32_t bits = 0;
    int enter = 0;
};

Attack attack;

// The best run of the band races beside the player, when one is kept.
void startGhost(int band) {
    static Movie ghost;  // loaded before play; the ghost keeps its own copy
    char name[32], path[1024];
    std::string error;
    if (!records.band[band].hasRun || !bestRunName(band, name, sizeof name) ||
        !playerFilePath(PlayerFolder::Data, name, path, sizeof path))
        return;
    if (!loadMovie(path, ghost, error)) {
        std::fprintf(stderr, "sevenarms: no ghost: %s\n", error.c_str());
        return;
    }
    const GhostRefusal why = ghostStart(ghost, band);
    if (why != GHOST_ACCEPTED)
        std::fprintf(stderr, "sevenarms: no ghost: %s\n", ghostRefusalText(why));
}

}  // namespace

bool writeBestRun(const char* path, const Movie& movie, int band, int64_t frames) {
    return writeRunFile(path, movie, bandRunClaim(band, frames, activeAssists));
}

void timeAttackBegin(int band) { timeAttackBeginSeeded(band, (uint32_t)std::time(nullptr)); }

void timeAttackBeginSeeded(int band, uint32_t seed) {
    if (band < 0 || band >= kTimedBands || !records.band[band].cleared) return;
    const BandStart start = records.band[band].start;
    if (!resetGameState()) return;
    weaponSystem->currentKind = start.weapon;
    const int slot = proficiencySlot(start.weapon);
    if (slot >= 0) weaponSystem->proficiencyLevels[slot] = start.level;
    // As a movie that starts at a band does: the band comes from savedBand.
    endSequence->savedBand = band;
    playerGraphics->skipTutorial = 0;
    // One seed for the whole run, as replay gives a movie.
    PlatFixRandomSeed(true, seed);

    attack.active = true;
    attack.ghost = GhostStatus();
    attack.returning = attack.cleared = attack.lost = false;
    attack.band = band;
    attack.haveBits = attack.haveEnter = false;
    Movie& m = attack.movie;
    m.hasSeed = true;
    m.seed = seed;
    m.pads = PlatPadCount();
    m.band = band;
    m.weapon = start.weapon;
    m.level = slot >= 0 ? start.level : -1;
    m.runs.clear();
    m.runs.reserve(kMaxRuns);  // before play: no allocation while frames run
    m.frames = 0;
    currentScene = GameScene;
    startGhost(band);
}

bool timeAttackActive() { return attack.active; }
int timeAttackBand() { return attack.active ? attack.band : -1; }
const Movie& timeAttackMovie() { return attack.movie; }

int32_t timeAttackSeeInput(int32_t bits) {
    if (attack.active && !attack.haveBits) {
        attack.bits = bits;
        attack.haveBits = true;
    }
    return bits;
}

int timeAttackSeeKey(int scanCode, int down) {
    if (attack.active && scanCode == KEY_ENTER && !attack.haveEnter) {
        attack.enter = down;
        attack.haveEnter = true;
    }
    return down;
}

void timeAttackNoteBody() {
    if (!attack.active) return;
    const int32_t bits = attack.haveBits ? attack.bits : 0;
    const uint8_t keys = attack.haveEnter && attack.enter ? MOVIE_KEY_ENTER : 0;
    attack.haveBits = attack.haveEnter = false;
    Movie& m = attack.movie;
    m.frames += 1;
    if (!m.runs.empty() && m.runs.back().bits == bits && m.runs.back().keys == keys) {
        m.runs.back().count += 1;
    } else if (m.runs.size() < kMaxRuns) {
        m.runs.push_back({bits, keys, 1});
    } else {
        attack.lost = true;
    }
}

void timeAttackBeforeBody() {
    if (!attack.active) return;
    // The ghost's input is its movie's, never the run's.
    PlatWatchInput(nullptr, nullptr);
    ghostStep();
    PlatWatchInput(timeAttackSeeInput, timeAttackSeeKey);
}

bool timeAttackAfterBody(const GameSceneState& s) {
    if (!attack.active) return true;
    if (gameClock.clearedBand == attack.band) attack.cleared = true;
    if (!attack.cleared || s.band == attack.band) return true;
    // The clear has handed over to the next band: the run is over.
    attack.active = false;
    attack.ghost = ghostStatus();
    ghostStop();
    attack.returning = true;
    PlatFixRandomSeed(false, 0);
    currentScene = TitleScene;
    return false;
}

bool timeAttackEndAtTitle() {
    if (attack.active) {
        attack.active = false;
        ghostStop();
        PlatFixRandomSeed(false, 0);
    }
    const bool r = attack.returning;
    attack.returning = false;
    return r;
}

GhostStatus timeAttackGhost() { return attack.ghost; }

bool timeAttackMovieWhole() { return !attack.lost; }
