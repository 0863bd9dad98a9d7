// run_check.cpp -- what --save-run and --verify watch on the game clock, and what they conclude.
#include "run_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/assists.h"
#include "app/game_clock.h"
#include "replay/run_file.h"
#include "tool_options.h"

namespace {

// One thing the replay reached: a band's clear or the ending band, with its time.
struct Reached {
    ClaimKind kind = ClaimKind::None;
    int band = -1;
    int64_t frames = 0;
};

struct RunWatch {
    bool saving = false;
    bool verifying = false;
    bool fromTitle = false;  // only a game started at the title can be a whole-game run
    std::string savePath;    // --save-run's, absolute: the platform changes the working folder
    RunClaim claim;          // --verify's
    int64_t lastGameFrames = 0;
    Reached last;         // the last clear, or the ending band (what --save-run claims)
    Reached claimedSeen;  // --verify: the claimed event, seen with another time
    bool met = false;
};

RunWatch watch;

std::string clockText(int64_t frames) {
    char t[32];
    formatClock(frames, t, sizeof t);
    return std::string(t) + " (" + std::to_string(frames) + " frames)";
}

std::string describe(ClaimKind kind, int band, int64_t frames) {
    if (kind == ClaimKind::Game) return "the whole game in " + clockText(frames);
    return "band " + std::to_string(band) + " cleared in " + clockText(frames);
}

std::string describe(const Reached& r) { return describe(r.kind, r.band, r.frames); }

std::string assistText() {
    char words[256];
    formatAssists(activeAssists, words, sizeof words);
    return std::string("assist ") + words;
}

// The start a band run was given besides its band, which a reader of the line should know.
std::string startText(int weapon, int level) {
    std::string s;
    if (weapon >= 0) s += " weapon " + std::to_string(weapon);
    if (level >= 0) s += " level " + std::to_string(level);
    return s.empty() ? s : ", start" + s;
}

void note(const Reached& r) {
    RunWatch& w = watch;
    w.last = r;
    if (!w.verifying || w.met || r.kind != w.claim.kind || r.band != w.claim.band) return;
    if (r.frames == w.claim.frames)
        w.met = true;
    else if (w.claimedSeen.kind == ClaimKind::None)
        w.claimedSeen = r;
}

int verdict(const ReplayOptions& o, const Movie& movie, int64_t bodies) {
    const RunWatch& w = watch;
    const bool sameVersion = w.claim.version == kGameVersion;
    const std::string tail = startText(movie.weapon, movie.level) + ", " + assistText();
    if (w.met && sameVersion) {
        std::printf("verified: %s%s\n",
                    describe(w.claim.kind, w.claim.band, w.claim.frames).c_str(), tail.c_str());
        return 0;
    }
    std::string why;
    if (!sameVersion)
        why = o.verify + " was made by version " + w.claim.version + ", this is version " +
              kGameVersion + "; ";
    const std::string wanted = w.claim.kind == ClaimKind::Game
                                   ? "whole game from the title"
                                   : "clear of band " + std::to_string(w.claim.band);
    std::string replayed;
    if (w.met)
        replayed = describe(w.claim.kind, w.claim.band, w.claim.frames);
    else if (w.claimedSeen.kind != ClaimKind::None)
        replayed = describe(w.claimedSeen);
    else if (w.last.kind != ClaimKind::None)
        replayed = "no " + wanted + " (last: " + describe(w.last) + ")";
    else
        replayed = "no " + wanted + " (nothing cleared in " + std::to_string(bodies) + " frames)";
    std::printf("not verified: %sclaimed %s; replayed %s%s\n", why.c_str(),
                describe(w.claim.kind, w.claim.band, w.claim.frames).c_str(), replayed.c_str(),
                tail.c_str());
    return 1;
}

int saveRun(const ReplayOptions& o, const Movie& movie) {
    const RunWatch& w = watch;
    if (w.last.kind == ClaimKind::None) {
        std::fprintf(stderr, "replay: %s cleared no band: no run to save in %s\n", o.movie.c_str(),
                     o.saveRun.c_str());
        return 1;
    }
    // The start as it was played: the movie's header, and what the options added to it.
    Movie played = movie;
    played.band = o.band;
    played.weapon = o.weapon;
    played.level = o.level;
    if (!played.hasSeed && o.hasSeed) {
        played.hasSeed = true;
        played.seed = o.seed;
    }
    RunClaim claim;
    claim.version = kGameVersion;
    claim.kind = w.last.kind;
    claim.band = w.last.band;
    claim.frames = w.last.frames;
    claim.hasAssists = true;
    claim.assists = activeAssists;
    if (!writeRunFile(w.savePath.c_str(), played, claim)) {
        std::fprintf(stderr, "replay: cannot write %s: %s\n", o.saveRun.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::printf("saved %s: %s%s, %s\n", o.saveRun.c_str(), describe(w.last).c_str(),
                startText(played.weapon, played.level).c_str(), assistText().c_str());
    return 0;
}

}  // namespace

int startRunCheck(const ReplayOptions& o, Movie& movie) {
    RunWatch& w = watch;
    w = RunWatch();
    if (!o.verify.empty()) {
        std::string error;
        if (!readRunFile(o.verify.c_str(), movie, w.claim, error))
            return refuseCommandLine("replay", error);
        w.verifying = true;
    }
    w.saving = !o.saveRun.empty();
    if (w.saving) w.savePath = absolutePath(o.saveRun);
    w.fromTitle = o.band < 0 && o.weapon < 0 && o.level < 0 && movie.band < 0 && movie.weapon < 0 &&
                  movie.level < 0;
    activeAssists = movie.claim.hasAssists ? movie.claim.assists : Assists();
    return -1;
}

bool runCheckAfterBody() {
    RunWatch& w = watch;
    if (!w.saving && !w.verifying) return false;
    // The clock's marks last until its next tick: only a body that ticked it is news.
    const GameClock& c = gameClock;
    if (c.gameFrames == w.lastGameFrames) return false;
    w.lastGameFrames = c.gameFrames;
    if (c.clearedBand >= 0) note({ClaimKind::Band, c.clearedBand, c.bandFrames});
    if (c.reachedEnd && w.fromTitle) note({ClaimKind::Game, -1, c.gameFrames});
    return w.met || (w.saving && c.reachedEnd);
}

int finishRunCheck(const ReplayOptions& o, const Movie& movie, int64_t bodies) {
    if (watch.verifying) return verdict(o, movie, bodies);
    if (watch.saving) return saveRun(o, movie);
    return 0;
}
