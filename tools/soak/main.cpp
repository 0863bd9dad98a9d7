// main.cpp -- the soak runner: the real game on the headless backend, fed hostile random input,
// each run in its own child process, checked every frame body for broken state, crashes and hangs.
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/invariants.h"
#include "app/scenes.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "enemies/enemy_system.h"
#include "platform/headless.h"
#include "replay/movie.h"
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "tool_options.h"
#include "weapons/weapon_system.h"

namespace {

// Plays the game on generated input and checks its state after each frame body. main walks the
// matrix of seeds, bands, kinds and levels and hands each run to runChild, which forks, reads the
// child's output back from temporary files and sorts out how it ended; --one plays a single run in
// this process. In a run, runOne installs the input, pause and after-body hooks and a one-second
// alarm, which all share the global watch. The hooks draw from one generator in it, so adding or
// dropping a single draw changes the rest of a run with the same seed.
const int kTitleBand = -1;  // a run that starts at the title instead of in a band
// The exit status is how a child tells runChild what happened, so these two must differ from each
// other and from runOne's 0 and 1.
const int kFaultExit = 3;
const int kHangExit = 4;
// Frame bodies a screen outside the game scene may last before it counts as stuck.
const int kMenuFrameLimit = 20000;

struct RunSpec {
    int band = 0;  // kTitleBand: from the title
    int kind = 1;
    int level = 0;
    uint32_t seed = 1;
    int64_t frames = 20000;
    double assist = 0.02;  // chance per frame that every live boss drops to 1 hit point
    int hangSeconds = 10;
    int cycles = 0;  // > 0: that many falls, game overs and Continues in this one process
};

// Small deterministic generator: the input of a run depends only on its seed.
struct Rng {
    uint64_t s;
    uint32_t next() {
        // A linear congruential step modulo 2^64. The low bits of such a generator repeat after
        // short periods, so the top 31 are returned.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return (uint32_t)(s >> 33);
    }
    // For n of 0 or less it returns 0 without drawing, which leaves the sequence where it was.
    int below(int n) { return n > 0 ? (int)(next() % (uint32_t)n) : 0; }
    // Compares 24 random bits with p scaled to 2^24: 0.02 becomes 335544 out of 16777216. A p of 0
    // never passes and a p of 1 always does.
    bool chance(double p) { return (next() & 0xffffff) < (uint32_t)(p * 0x1000000); }
};

// What gameInput does while no walk is being followed. The values index kModeNames and modeFrames,
// so a new mode needs its name at the same position and must come before MODE_COUNT.
enum Mode {
    IDLE,
    WALK_RIGHT,
    WALK_LEFT,
    HOLD_THROW,
    TAP_THROW,
    AIM,
    NOISE,
    SEEK,
    MASH,       // a new random word every 1 to 3 frames
    LONG_HOLD,  // one random word held 0 to 300 frames
    MODE_COUNT
};
const char* const kModeNames[] = {"idle",  "right", "left", "hold", "tap",
                                  "aim",   "noise", "seek", "mash", "longhold"};
const int32_t kThrowButtons[] = {PAD_X, PAD_A, PAD_W};
const int32_t kJumpButtons[] = {PAD_Z, PAD_C, PAD_SPACE};

// What the child watches between frame bodies.
struct Watch {
    RunSpec spec;
    Rng rng;
    int mode = IDLE;
    int modeLeft = 0;
    // Shared by the modes and the menus: the buttons being held, with heldLeft the bodies they
    // still last.
    int32_t held = 0;
    int heldLeft = 0;
    int pauseLeft = 0;
    // Read by onAlarm, which does not take a standstill during a pause for a hang.
    bool paused = false;
    bool verbose = false;
    bool walking = false;  // following the band's crossing movie
    size_t walkIndex = 0;

    // Written by the frame hooks and read in the signal handler, hence the type; bodiesTotal is
    // the 64-bit count for the reports.
    volatile sig_atomic_t bodies = 0;
    int64_t bodiesTotal = 0;
    // Starts at -1 so that the first alarm sees a change, even with no body finished yet.
    int lastSeenBodies = -1;
    int stillSeconds = 0;

    const char* sceneName = "";
    int64_t sceneFrames = 0;
    int lastBand = -1;
    // Where the hero last died; the game scene that follows a game over must start in this band.
    int bandAtDeath = -1;
    bool expectContinueBand = false;
    // The prev fields and lastBand hold the state after the previous body, which checkGame judges
    // the next one against.
    int prevDead = 0;
    int prevCleared = 0;
    int prevSeq = 0;
    bool bossLive[kEnemySlots] = {};
    float farthestX = 0.0f;  // in the band in play
    int64_t progressFrame = 0;

    // Counts for the report line.
    int64_t gameFrames = 0, pausedFrames = 0;
    int clears = 0, gameOvers = 0, falls = 0, games = 0, exits = 0, assists = 0;
    int maxBand = -1;
    int64_t modeFrames[MODE_COUNT] = {};
};

Watch watch;
// Per band, one input word per frame body that crosses it from its start (tests/movies).
std::vector<int32_t> walks[6];
// Where the hero stands after each of those bodies, when nothing else touches him.
std::vector<float> walkX[6], walkY[6];

// A hero thrown off the walk picks it up again where it passes his spot.
bool resumeWalk(Watch& w, const GameSceneState& s) {
    const Actor& p = s.playerActors[0];
    const std::vector<float>& xs = walkX[s.band];
    const std::vector<float>& ys = walkY[s.band];
    // Stops one short of the end, because the caller reads the word at i + 1 straight away. Adding
    // to i rather than subtracting from size() keeps an empty walk from wrapping round.
    for (size_t i = 0; i + 1 < xs.size() && i + 1 < walks[s.band].size(); ++i) {
        if (std::fabs(xs[i] - p.x) < 4.0f && std::fabs(ys[i] - p.y) < 2.0f) {
            w.walking = true;
            // Entry i is his place after body i, so the next input is the following word: a match
            // at 120 goes on with word 121.
            w.walkIndex = i + 1;
            return true;
        }
    }
    return false;
}

// Reports the fault with the live game state, if there is one, and ends the process. _exit runs no
// destructors or exit handlers, so broken state is not walked through again; it does not flush
// stdio either, hence the fflush before it.
[[noreturn]] void fault(const char* fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    const GameSceneState* gs = activeGameScene;
    std::fprintf(stderr, "FAULT at body %lld (FrameCounter %d, scene %s, mode %s): %s\n",
                 (long long)watch.bodiesTotal, (int)FrameCounter, watch.sceneName,
                 kModeNames[watch.mode], text);
    if (gs)
        std::fprintf(
            stderr, "  band %d hearts %d dead %d clear %d seq %d x %g y %g kind %d level %d\n",
            gs->band, gs->playerState.hearts, gs->playerState.dead, gs->stageCleared,
            endSequence->sequenceStep, (double)gs->playerActors[0].x, (double)gs->playerActors[0].y,
            weaponSystem->currentKind, weaponSystem->currentLevel);
    std::fflush(stderr);
    _exit(kFaultExit);
}

bool validKind(int32_t k) { return k >= Knife && k <= Secret && k != Heart; }

// Checks one body's state by itself, then against what the previous body left in watch. The stored
// values are overwritten only after the comparisons that use them, and afterBody resets them when
// a game scene begins, so two separate games are not compared.
void checkGame(const GameSceneState& s) {
    Watch& w = watch;
    const PlayerState& ps = s.playerState;
    char why[256];
    if (!checkInvariants(s, why, (int)sizeof why)) fault("%s", why);
    // A boss leaves only by a kill (its hit points spent) or with the band it stood in.
    for (int i = 0; i < kEnemySlots; ++i) {
        // An empty slot with hit points left is a fault only while the same band is still in play:
        // a stage clear, a band change or a pending setup may remove a boss.
        if (w.bossLive[i] && !s.enemies[i].sheet && s.enemyHp[i] > 0 && !s.stageCleared &&
            s.band == w.lastBand && !s.stageSetupPending)
            fault("boss %d (kind %d) vanished with %d hit points", i, enemySystem->kind[i],
                  s.enemyHp[i]);
        w.bossLive[i] = s.enemies[i].sheet && s.bossFlags[i];
    }
    // Two steps a frame, but a game over stops at the step that finishes it.
    const int seq = endSequence->sequenceStep;
    const bool lastStep = seq == kGameOverFinishingStep && seq == w.prevSeq + 1;
    // A step of 0 on either side is the sequence starting or ending and is not judged. Otherwise
    // 10 must be followed by 12, except that a single step is allowed when it lands on
    // kGameOverFinishingStep.
    if (seq != 0 && w.prevSeq != 0 && seq != w.prevSeq + 2 && !lastStep && w.lastBand == s.band)
        fault("sequence went from step %d to %d", w.prevSeq, seq);

    if (w.lastBand >= 0 && s.band != w.lastBand) {
        if (s.band != w.lastBand + 1) fault("band went from %d to %d", w.lastBand, s.band);
        // Uses the previous body's flag, since the current one already belongs to the new band.
        if (!w.prevCleared) fault("band changed without a stage clear");
        ++w.clears;
    }
    // Band 5 has no band after it, so its clear is counted when the flag drops while the band
    // stays 5.
    if (w.lastBand == 5 && w.prevCleared && !s.stageCleared && s.band == 5) ++w.clears;
    if (ps.dead && !w.prevDead) {
        // Taken on the first dead body only, as prevDead blocks the ones after it.
        w.bandAtDeath = s.band;
        if (w.verbose)
            std::fprintf(stderr, "death in band %d at x %.0f hearts %d mode %s walk %d/%zu\n",
                         s.band, (double)s.playerActors[0].x, ps.hearts, kModeNames[w.mode],
                         w.walking, w.walkIndex);
        if (ps.hearts < 0) ++w.falls;
    }
    w.lastBand = s.band;
    if (s.band > w.maxBand) w.maxBand = s.band;
    w.prevDead = ps.dead;
    w.prevCleared = s.stageCleared;
    w.prevSeq = seq;
}

// Picks by horizontal distance, with 400 taken off for a boss: a boss 500 away scores 100 and
// beats an enemy 150 away. The answer is in *index, -1 when no slot is filled; the returned
// pointer is just s.
const GameSceneState* nearestTarget(const GameSceneState& s, float px, int* index) {
    float best = 1e30f;
    *index = -1;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (!s.enemies[i].sheet) continue;
        float d = std::fabs(s.enemies[i].x - px) - (s.bossFlags[i] ? 400.0f : 0.0f);
        if (d < best) {
            best = d;
            *index = i;
        }
    }
    return &s;
}

// Chooses one body's buttons: first the next word of the walk being followed, then a walk picked
// up again near the hero, and otherwise the current random mode.
int32_t gameInput(Watch& w) {
    Rng& r = w.rng;
    const GameSceneState* now = activeGameScene;
    if (now && now->stageSetupPending) {
        // A band's first frame: cross it as the walk movie does, most times.
        w.walking = r.chance(0.7);
        w.walkIndex = 0;
    }
    if (w.walking && now && r.chance(0.0001)) w.walking = false;
    // When the words run out, control falls through to the modes, and walking is cleared below.
    if (w.walking && now && w.walkIndex < walks[now->band].size()) {
        int32_t b = walks[now->band][w.walkIndex++];
        if (r.chance(0.3)) b |= kThrowButtons[r.below(3)];
        return b;
    }
    w.walking = false;
    --w.modeLeft;
    // An expired mode tries to rejoin the walk half the time, a running one in 3 of 100 bodies.
    // The chance is drawn first, so the search through the walk is mostly skipped. On success
    // walkIndex is already set for the return.
    if (now && r.chance(w.modeLeft <= 0 ? 0.5 : 0.03) && resumeWalk(w, *now))
        return walks[now->band][w.walkIndex++];
    if (w.modeLeft <= 0) {
        int pick = r.below(100);
        // The limits are cumulative: picks 8 to 32 make WALK_RIGHT 25 in 100, and SEEK gets the 12
        // from 88 up.
        w.mode = pick < 8    ? IDLE
                 : pick < 33 ? WALK_RIGHT
                 : pick < 40 ? WALK_LEFT
                 : pick < 50 ? HOLD_THROW
                 : pick < 62 ? TAP_THROW
                 : pick < 70 ? AIM
                 : pick < 78 ? NOISE
                 : pick < 84 ? MASH
                 : pick < 88 ? LONG_HOLD
                             : SEEK;
        w.modeLeft = 10 + r.below(w.mode == HOLD_THROW ? 400 : 300);
        // Cleared for the new mode: a leftover word would look to HOLD_THROW like a hold already
        // under way.
        w.held = 0;
        w.heldLeft = 0;
    }
    ++w.modeFrames[w.mode];
    const int32_t throwBit = kThrowButtons[r.below(3)];
    const int32_t jumpBit = kJumpButtons[r.below(3)];
    switch (w.mode) {
        case IDLE:
            return r.chance(0.02) ? jumpBit : 0;
        case WALK_RIGHT:
        case WALK_LEFT: {
            int32_t b = w.mode == WALK_RIGHT ? PAD_RIGHT : PAD_LEFT;
            if (w.heldLeft > 0) {
                --w.heldLeft;
                b |= w.held;
            } else if (r.chance(0.06)) {
                // The jump is pressed from the next body on, for 0 to 29 bodies; a draw of 0 gives
                // no press at all.
                w.held = jumpBit;
                w.heldLeft = r.below(30);
            }
            if (r.chance(0.1)) b |= throwBit;
            return b;
        }
        case HOLD_THROW:
            // Non-zero means a hold is under way, so its button and aim are drawn once and kept.
            // Zeroing it below lets go for that body, and the next one draws a new hold.
            if (!w.held)
                w.held = throwBit | (r.chance(0.3) ? PAD_UP : 0) | (r.chance(0.2) ? PAD_DOWN : 0);
            if (r.chance(0.01)) w.held = 0;  // a release, then a fresh hold
            return w.held | (r.chance(0.05) ? jumpBit : 0) | (r.chance(0.1) ? PAD_RIGHT : 0);
        case TAP_THROW:
            // Odd frames press and even ones mostly release, which makes separate taps. In 3 of 10
            // even frames a throw button is down as well, so some taps run together.
            return (FrameCounter & 1) ? throwBit : (r.chance(0.3) ? kThrowButtons[r.below(3)] : 0);
        case AIM:
            return (r.chance(0.5) ? PAD_UP : PAD_DOWN) | (r.chance(0.3) ? throwBit : 0) |
                   (r.chance(0.05) ? jumpBit : 0);
        case NOISE:
            return (int32_t)(r.next() & 0x2fff);
        case MASH:
        case LONG_HOLD:
            if (w.heldLeft <= 0) {
                w.held = (int32_t)(r.next() & 0x2fff) & ~PAD_ESC;
                // A draw of 0 still gives the word one body: the count drops to -1 and the next
                // body draws again.
                w.heldLeft = w.mode == MASH ? 1 + r.below(3) : r.below(301);
            }
            --w.heldLeft;
            return w.held;
        case SEEK: {
            const GameSceneState* gs = activeGameScene;
            if (!gs) return 0;
            const Actor& p = gs->playerActors[0];
            int target;
            nearestTarget(*gs, p.x, &target);
            if (target < 0) return PAD_RIGHT | (r.chance(0.05) ? jumpBit : 0);
            const Actor& e = gs->enemies[target];
            int32_t b = 0;
            float dx = e.x - p.x;
            // Beyond 250 he walks towards the target; closer, he turns to it in 1 body of 10 and
            // otherwise keeps his ground. With the target at 700 and the hero at 400, dx is 300
            // and he goes right.
            if (std::fabs(dx) > 250.0f)
                b |= dx > 0 ? PAD_RIGHT : PAD_LEFT;
            else if (r.chance(0.1))
                b |= dx > 0 ? PAD_RIGHT : PAD_LEFT;  // face it
            // y grows downwards, so this is a target more than 60 above him.
            if (e.y < p.y - 60.0f && r.chance(0.5)) b |= PAD_UP;
            if (r.chance(0.5)) b |= throwBit;
            if (r.chance(0.04)) b |= jumpBit;
            return b;
        }
    }
    return 0;
}

// Menus: confirm at times, move the choice rarely (so that Continue is chosen most often).
int32_t menuInput(Watch& w) {
    Rng& r = w.rng;
    if (w.heldLeft > 0) {
        --w.heldLeft;
        return w.held;
    }
    w.held = 0;
    // The word is returned now and for up to 19 more bodies, so a press lasts 1 to 20.
    w.heldLeft = r.below(20);
    // Picks from 45 up, 55 in 100, press nothing, so buttons are let go between choices.
    int pick = r.below(100);
    if (pick < 5)
        w.held = PAD_DOWN;
    else if (pick < 9)
        w.held = PAD_UP;
    else if (pick < 30)
        w.held = kJumpButtons[r.below(3)];
    else if (pick < 40)
        w.held = PAD_X;
    else if (pick < 45)
        w.held = (int32_t)(r.next() & 0x2fff);
    return w.held;
}

// Goes by the name of the running scene; with no scene the name is empty and menu input is used.
int32_t inputFunction(int, void*) {
    Watch& w = watch;
    const char* scene = runningSceneName ? runningSceneName : "";
    return std::strcmp(scene, "game") ? menuInput(w) : gameInput(w);
}

// Sends a pause as two toggles. About one call in 1000 in the game scene starts one, and
// pauseLeft, drawn from 1 to 120, counts the calls until the second toggle ends it; a draw of 1
// ends it on the very next call.
int pauseFunction(int, void*) {
    Watch& w = watch;
    if (!runningSceneName || std::strcmp(runningSceneName, "game")) return PAUSE_NONE;
    if (w.pauseLeft > 0) {
        if (--w.pauseLeft == 0) {
            w.paused = false;
            return PAUSE_TOGGLE;
        }
        ++w.pausedFrames;
        return PAUSE_NONE;
    }
    if (w.rng.chance(0.001)) {
        w.paused = true;
        w.pauseLeft = 1 + w.rng.below(120);
        return PAUSE_TOGGLE;
    }
    return PAUSE_NONE;
}

// Fills walks, walkX and walkY for the six bands. walkbot is started relative to the working
// folder, so this must run after PlatEnterAssetFolder, with dir already absolute.
bool loadWalks(const std::string& dir) {
    for (int band = 0; band < 6; ++band) {
        Movie movie;
        std::string error;
        std::string path = dir + "/walk_band" + std::to_string(band) + ".txt";
        if (!loadMovie(path.c_str(), movie, error)) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return false;
        }
        MovieCursor cursor;
        cursor.start(&movie);
        for (int64_t f = 0; f < movie.frames; ++f) {
            // The word is taken before the cursor moves on, so index f holds the input of body f.
            walks[band].push_back(cursor.bits());
            cursor.advance();
        }
        // walkbot replays the movie through the player's own step and prints "frame x y".
        std::string command =
            "./walkbot --band " + std::to_string(band) + " --check '" + path + "'";
        FILE* in = popen(command.c_str(), "r");
        if (!in) return false;
        int frame;
        float x, y;
        // If walkbot prints nothing the positions stay empty: resumeWalk then finds no match,
        // while the walk itself can still be played from its start.
        while (std::fscanf(in, "%d %f %f", &frame, &x, &y) == 3) {
            walkX[band].push_back(x);
            walkY[band].push_back(y);
        }
        pclose(in);
    }
    return true;
}

// Runs after each frame body of a normal run. A scene change is dealt with first, since it resets
// what checkGame compares with; the assist comes last, so each body is checked as the game left
// it.
void afterBody() {
    Watch& w = watch;
    w.bodies = w.bodies + 1;
    ++w.bodiesTotal;
    const char* scene = runningSceneName ? runningSceneName : "";
    if (std::strcmp(scene, w.sceneName)) {
        // A new scene: what it must be follows from how the last one ended.
        if (!std::strcmp(scene, "game")) {
            ++w.games;
            // Turns off the band comparison for the scene's first body; the zeroed fields do the
            // same for deaths, clears and the sequence.
            w.lastBand = -1;
            w.prevDead = w.prevCleared = w.prevSeq = 0;
            for (bool& b : w.bossLive) b = false;
        } else if (!std::strcmp(scene, "gameover")) {
            ++w.gameOvers;
            w.expectContinueBand = true;
        } else if (!std::strcmp(scene, "title")) {
            // A game started from the title need not begin in the band of the last death.
            w.expectContinueBand = false;
        }
        w.sceneName = scene;
        w.sceneFrames = 0;
    }
    ++w.sceneFrames;
    headlessSetKey(KEY_ENTER, std::strcmp(scene, "game") && w.rng.chance(0.01));
    const GameSceneState* gs = activeGameScene;
    if (!std::strcmp(scene, "game") && gs) {
        ++w.gameFrames;
        // Judged on the scene's first body only, before play can move on to another band.
        if (w.sceneFrames == 1 && w.expectContinueBand && gs->band != w.bandAtDeath)
            fault("continued in band %d after a game over in band %d", gs->band, w.bandAtDeath);
        if (w.sceneFrames == 1) w.expectContinueBand = false;
        checkGame(*gs);
        // Progress is a new band or more than 32 past the farthest point: from 500, reaching 530
        // does not count but 533 does. Pacing to and fro therefore leaves progressFrame alone, and
        // after 3000 game frames the hearts stop.
        if (gs->stageSetupPending || gs->playerActors[0].x > w.farthestX + 32.0f) {
            w.farthestX = gs->stageSetupPending ? 0.0f : gs->playerActors[0].x;
            w.progressFrame = w.gameFrames;
        }
        if (w.verbose && w.gameFrames % 1000 == 0)
            std::fprintf(stderr,
                         "game frame %lld: band %d x %.0f y %.0f hearts %d mode %s walk %d/%zu\n",
                         (long long)w.gameFrames, gs->band, (double)gs->playerActors[0].x,
                         (double)gs->playerActors[0].y, gs->playerState.hearts, kModeNames[w.mode],
                         w.walking, w.walkIndex);
        // The assist: bosses at one hit point, so that thrown weapons end stages.
        if (w.spec.assist > 0 && w.rng.chance(w.spec.assist)) {
            GameSceneState& m = const_cast<GameSceneState&>(*gs);
            for (int i = 0; i < kEnemySlots; ++i)
                if (m.enemies[i].sheet && m.bossFlags[i] && m.enemyHp[i] > 1) {
                    // Set to 1, not 0, so that the game itself makes the kill; checkGame reports a
                    // boss that disappears with hit points left.
                    m.enemyHp[i] = 1;
                    ++w.assists;
                }
            // ... and a hero who lasts long enough to reach them: hearts as a heart item gives,
            // while he gets on; a stuck hero is left to die and start again.
            const bool stuck = w.gameFrames - w.progressFrame > 3000;
            // Adds one heart at a time and stops at 12. A hero who is dead or out of hearts gets
            // none, so no death is undone.
            if (!stuck && !m.playerState.dead && m.playerState.hearts > 0 &&
                m.playerState.hearts < 12)
                m.playerState.hearts += 1;
        }
    } else if (w.sceneFrames > kMenuFrameLimit) {
        fault("the %s screen did not end after %d frames of input", scene, kMenuFrameLimit);
    }
}

// Runs once a second on SIGALRM and looks at whether bodies has changed since the last tick; a
// change restarts the count of still seconds.
void onAlarm(int) {
    Watch& w = watch;
    if (w.bodies != w.lastSeenBodies) {
        w.lastSeenBodies = w.bodies;
        w.stillSeconds = 0;
        return;
    }
    // With hangSeconds at 10, the tenth tick in a row without a new body ends the run.
    if (++w.stillSeconds < w.spec.hangSeconds || w.paused) return;
    char text[160];
    int n = std::snprintf(text, sizeof text, "HANG: no frame body finished in %d s after body %d\n",
                          w.spec.hangSeconds, (int)w.bodies);
    // Both paths exit alike; the test only uses write's result. write and _exit go past stdio's
    // buffers and the exit handlers, which the interrupted code may have been in the middle of.
    if (write(2, text, (size_t)n) < 0) _exit(kHangExit);
    _exit(kHangExit);
}

// The peak resident size of this process so far, in KiB.
long peakKiB() {
    // Linux keeps this figure in the VmHWM line of the status file; where the file or the line is
    // absent the result is -1.
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

// Continue cycles: in the game scene the hero drops below the fall line after a few frames (a
// pit death), and the game-over screen is confirmed at once (Continue is its first choice).
struct Cycles {
    int done = 0;
    int target = 0;
    int reportEvery = 0;
    // Allows one drop per game scene; cleared when the next one starts.
    bool dropped = false;
} cycles;

int32_t cycleInput(int, void*) {
    const char* scene = runningSceneName ? runningSceneName : "";
    // Alternates press and release by frame, so the screen gets fresh presses rather than one long
    // hold.
    if (!std::strcmp(scene, "gameover")) return (FrameCounter & 1) ? PAD_Z : 0;
    return 0;
}

void afterCycleBody() {
    Watch& w = watch;
    w.bodies = w.bodies + 1;
    ++w.bodiesTotal;
    const char* scene = runningSceneName ? runningSceneName : "";
    const GameSceneState* gs = activeGameScene;
    if (std::strcmp(scene, w.sceneName)) {
        if (!std::strcmp(scene, "gameover")) {
            // A cycle counts when its game-over screen appears, not when the Continue has been
            // taken.
            ++cycles.done;
            if (cycles.reportEvery && cycles.done % cycles.reportEvery == 0) {
                std::printf("cycles %d peak %ld KiB\n", cycles.done, peakKiB());
                std::fflush(stdout);
            }
            // Moves the frame limit to just past the current flip, which ends the program soon
            // after the last cycle.
            if (cycles.done >= cycles.target) headlessSetFlipLimit(headlessFlipCount() + 1);
        }
        if (!std::strcmp(scene, "game")) cycles.dropped = false;
        w.sceneName = scene;
        w.sceneFrames = 0;
    }
    ++w.sceneFrames;
    if (!std::strcmp(scene, "game") && gs) {
        char why[256];
        if (!checkInvariants(*gs, why, (int)sizeof why)) fault("%s", why);
        // Waits until the scene's 31st body, then moves the hero once; the death and the game over
        // after it are left to the game's own code.
        if (!cycles.dropped && w.sceneFrames > 30 && !gs->playerState.dead) {
            GameSceneState& m = const_cast<GameSceneState&>(*gs);
            m.playerActors[0].y = 700.0f;
            m.playerState.playerAirborne = 1;
            cycles.dropped = true;
        }
    } else if (w.sceneFrames > kMenuFrameLimit) {
        fault("the %s screen did not end after %d frames", scene, kMenuFrameLimit);
    }
}

// One run in this process; returns 0 when nothing went wrong.
int runOne(const RunSpec& spec) {
    Watch& w = watch;
    w.spec = spec;
    // Mixes seed, band and kind so that runs differ in their input. The 7 keeps the factor
    // positive for the title: -1 gives 6 * 131 = 786. The level is left out, so runs that differ
    // only in level start from the same generator state.
    w.rng.s = spec.seed * 0x9E3779B97F4A7C15ULL + (uint64_t)(spec.band + 7) * 131 + spec.kind;
    // Armed before the game starts, so a standstill during startup is caught too.
    signal(SIGALRM, onAlarm);
    itimerval tick = {{1, 0}, {1, 0}};
    setitimer(ITIMER_REAL, &tick, nullptr);

    headlessStart();
    if (!resetGameState()) {
        std::fprintf(stderr, "soak: out of memory\n");
        return 1;
    }
    PlatFixRandomSeed(true, spec.seed);
    headlessSetInputFunction(spec.cycles ? cycleInput : inputFunction, nullptr);
    if (!spec.cycles) headlessSetPauseFunction(pauseFunction, nullptr);
    headlessSetFlipLimit((int)spec.frames);
    afterFrameBody = spec.cycles ? afterCycleBody : afterBody;
    cycles.target = spec.cycles;
    weaponSystem->currentKind = spec.kind;
    // A negative slot means the kind has no proficiency level to set.
    int slot = proficiencySlot(spec.kind);
    if (slot >= 0) weaponSystem->proficiencyLevels[slot] = spec.level;

    // An Exit on the game-over screen ends the program; the soak starts it again.
    while (headlessFlipCount() < spec.frames && (!spec.cycles || cycles.done < spec.cycles)) {
        int before = headlessFlipCount();
        SceneFunction first = TitleScene;
        if (spec.band != kTitleBand) {
            // The requested band applies to the first start only; after an Exit the game begins
            // again in the band it saved itself.
            endSequence->savedBand = w.games == 0 ? spec.band : endSequence->savedBand;
            playerGraphics->skipTutorial = 0;
            first = GameScene;
        }
        if (gameEntry(first) != 0) {
            std::fprintf(stderr, "soak: the platform did not start\n");
            return 1;
        }
        ++w.exits;
        // Without a new frame the loop condition would not move on, and the restarts would go on
        // for ever.
        if (headlessFlipCount() == before) fault("the game ended without a single frame");
    }
    --w.exits;  // the last return is the frame limit, not an Exit
    afterFrameBody = nullptr;
    std::printf(
        "frames %lld game %lld paused %lld games %d clears %d gameovers %d falls %d exits %d "
        "maxband %d assists %d\n",
        (long long)w.bodiesTotal, (long long)w.gameFrames, (long long)w.pausedFrames, w.games,
        w.clears, w.gameOvers, w.falls, w.exits, w.maxBand, w.assists);
    std::fflush(stdout);
    return 0;
}

std::string bandName(int band) { return band == kTitleBand ? "t" : std::to_string(band); }

std::string reproLine(const char* argv0, const RunSpec& s) {
    char text[256];
    // Written in the forms main reads back: the title as "t" and the chance as %g, which
    // takeChance accepts even with an exponent.
    std::snprintf(text, sizeof text,
                  "%s --one --band %s --kind %d --level %d --seed %u --frames %lld --assist %g",
                  argv0, bandName(s.band).c_str(), s.kind, s.level, s.seed, (long long)s.frames,
                  s.assist);
    return text;
}

struct Outcome {
    bool ok;
    std::string summary;  // the child's report line, or what went wrong
    std::string log;
};

std::string readFile(const char* path) {
    std::string out;
    FILE* f = std::fopen(path, "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Plays one run in a forked child and turns its exit status and stderr into an Outcome. The child
// inherits the walks that main loaded, so they are read only once.
Outcome runChild(const RunSpec& spec) {
    char outPath[64], errPath[64];
    // Named after the parent's process before the fork, so both sides know the path and two soaks
    // running at once keep apart.
    std::snprintf(outPath, sizeof outPath, "/tmp/soak-%d.out", (int)getpid());
    std::snprintf(errPath, sizeof errPath, "/tmp/soak-%d.err", (int)getpid());
    // Text still in the buffers would be copied into the child and come out a second time when it
    // flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return {false, "fork failed", ""};
    if (pid == 0) {
        int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(1);
        dup2(out, 1);
        dup2(err, 2);
        // Leaves without running the exit handlers copied from the parent. Nothing is flushed
        // here, so runOne flushes its report line itself.
        _exit(runOne(spec));
    }
    // A child that stops finishing frame bodies ends itself; this catches one that cannot.
    const auto started = std::chrono::steady_clock::now();
    // Grows with the run's length: 20000 frames give 600 + 100 = 700 seconds.
    const double limit = 600.0 + (double)spec.frames / 200.0;
    int status = 0;
    for (;;) {
        // Polls instead of blocking, so that the time limit can be tested every 20 ms.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return {false, "waitpid failed", ""};
        double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (secs > limit) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie while the soak
            // goes on.
            waitpid(pid, &status, 0);
            return {false, "HANG: the run took longer than " + std::to_string((int)limit) + " s",
                    readFile(errPath)};
        }
        usleep(20000);
    }
    Outcome o;
    std::string out = readFile(outPath);
    o.log = readFile(errPath);
    std::remove(outPath);
    std::remove(errPath);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Exit status 0 is not enough: UBSan by default prints its report and lets the program run on.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        o.log.find("runtime error") == std::string::npos &&
        o.log.find("Sanitizer") == std::string::npos) {
        o.ok = true;
        o.summary = out;
        return o;
    }
    o.ok = false;
    // Sanitizer text is looked at before the exit status, which would otherwise show only as a
    // plain EXIT or CRASH.
    if (o.log.find("AddressSanitizer") != std::string::npos)
        o.summary = "ASAN";
    else if (o.log.find("runtime error") != std::string::npos)
        o.summary = "UBSAN";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == kFaultExit)
        o.summary = "FAULT";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == kHangExit)
        o.summary = "HANG";
    else if (WIFSIGNALED(status))
        o.summary = std::string("CRASH (signal ") + std::to_string(WTERMSIG(status)) + ")";
    else
        o.summary = "EXIT " + std::to_string(WEXITSTATUS(status));
    return o;
}

// A list such as "1,3,5-7" of decimals up to max (bands also take "t", the title); false on
// anything else, a range that runs backwards, or a list of more than kMaxListItems.
const size_t kMaxListItems = 1000;

// Splits at commas and expands ranges, so "1,3,5-7" gives 1, 3, 5, 6, 7. On false, out may hold
// the items read before the bad one.
bool parseList(const std::string& s, std::vector<int>& out, uint64_t max, bool bands) {
    out.clear();
    size_t pos = 0;
    while (true) {
        size_t comma = s.find(',', pos);
        std::string item =
            s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (bands && item == "t") {
            out.push_back(kTitleBand);
        } else {
            size_t dash = item.find('-');
            uint64_t a = 0, b = 0;
            // With no dash, the substring up to npos is the whole item, and b = a then makes it a
            // range of one.
            if (!parseDecimal(item.substr(0, dash), max, a)) return false;
            b = a;
            if (dash != std::string::npos && !parseDecimal(item.substr(dash + 1), max, b))
                return false;
            // Tested before anything is added, so a huge seed range takes no memory. b - a is one
            // less than the count: on an empty list 0-999 passes as 1000 items and 0-1000 is
            // refused. The order test comes first because the subtraction is unsigned.
            if (b < a || out.size() + (b - a) >= kMaxListItems) return false;
            for (uint64_t v = a; v <= b; ++v) out.push_back((int)v);
        }
        if (comma == std::string::npos) return true;
        pos = comma + 1;
    }
}

// The callback keeps a reference to out, so the vector must outlive the parse.
ToolOptions::Take list(std::vector<int>& out, uint64_t max, bool bands, const char* what) {
    return [&out, max, bands, what](const std::string& value, std::string& why) {
        why = what;
        return parseList(value, out, max, bands);
    };
}

// A decimal fraction such as 0.02 or 1e-05 (as %g writes it) within 0..1.
bool takeChance(const std::string& value, double& out) {
    // strtod would skip leading blanks, so they are refused here.
    if (value.empty() || std::isspace((unsigned char)value[0])) return false;
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    // *end refuses trailing text. The range is written as a negated "inside" test so that NaN, for
    // which both comparisons are false, is refused too.
    if (*end || !(v >= 0.0 && v <= 1.0)) return false;
    out = v;
    return true;
}

// Stays below 2147483647 because runOne passes the count to headlessSetFlipLimit as an int.
const int64_t kMaxFrames = 2000000000;

const char kUsage[] =
    "usage: soak [--bands LIST] [--kinds LIST] [--levels LIST] [--seeds LIST] [--frames N]\n"
    "            [--assist P] [--hang S] [--walks DIR] [--keep-going]\n"
    "       soak --one --band B --kind K --level L --seed S [--frames N] [--assist P]\n"
    "       soak --one --band B --cycles N [--report-every K] [--frames N]\n"
    "Runs the game headless on random input, one child process per band x kind x seed, and\n"
    "reports crashes, sanitizer reports, hangs and broken state. LIST: 1,3,5-7; bands may\n"
    "include t (from the title). Levels, when not given, go round 0..7 with the seed.\n"
    "Defaults: bands t,0-5, kinds 0,1,2,3,5,6,7, seeds 1, frames 20000, assist 0.02.\n"
    "--cycles: N pit deaths, game overs and Continues in one process, printing the peak\n"
    "resident size every K cycles (memory that creeps per cycle shows there).\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> bands = {kTitleBand, 0, 1, 2, 3, 4, 5};
    std::vector<int> kinds = {0, 1, 2, 3, 5, 6, 7};
    std::vector<int> levels;
    std::vector<int> seeds = {1};
    RunSpec base;
    bool one = false, keepGoing = false;
    std::string walkDir = SOAK_WALK_DIR;
    ToolOptions options("soak", kUsage);
    options.flag("--one", one);
    options.flag("--keep-going", keepGoing);
    options.value("--bands|--band", list(bands, 5, true, "a list of t and bands 0..5"));
    options.value("--kinds|--kind", [&kinds](const std::string& value, std::string& why) {
        why = "a list of held kinds 0..3, 5..7";
        // Ranges are expanded before the kinds are checked, so 0-7 is refused for the Heart inside
        // it.
        if (!parseList(value, kinds, Secret, false)) return false;
        for (int k : kinds)
            if (!validKind(k)) return false;
        return true;
    });
    options.value("--levels|--level", list(levels, 99, false, "a list of levels 0..99"));
    options.value("--seeds|--seed",
                  list(seeds, 0x7fffffff, false, "a list of seeds 0..2147483647"));
    options.number("--frames", 1, kMaxFrames, base.frames, "a count 1..2000000000");
    options.value("--assist", [&base](const std::string& value, std::string& why) {
        why = "a chance 0..1";
        return takeChance(value, base.assist);
    });
    options.text("--walks", walkDir, "a folder");
    options.number("--cycles", 0, 1000000, base.cycles, "a count 0..1000000");
    options.number("--report-every", 0, 1000000, cycles.reportEvery, "a count 0..1000000");
    options.number("--hang", 1, 3600, base.hangSeconds, "seconds 1..3600");
    int status = options.handle(argc, argv);
    // A negative status means the command line was accepted and the run goes on.
    if (status >= 0) return status;
    if (base.cycles > 0 && !options.given("--frames")) base.frames = kMaxFrames;  // cycles end it
    walkDir = absolutePath(walkDir);  // the game folder becomes the working one
    if (!PlatEnterAssetFolder()) return 1;
    if (!loadWalks(walkDir)) return 2;

    if (one) {
        // Takes the first entry of each list and plays it without a fork, so its report and faults
        // go straight to the terminal and a fault ends this process with kFaultExit.
        watch.verbose = true;
        RunSpec s = base;
        s.band = bands[0];
        s.kind = kinds[0];
        s.seed = (uint32_t)seeds[0];
        s.level = levels.empty() ? 0 : levels[0];
        return runOne(s) == 0 ? 0 : 1;
    }

    int runs = 0, failures = 0;
    int64_t frames = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int seed : seeds)
        for (int band : bands)
            for (int kind : kinds) {
                std::vector<int> runLevels = levels;
                // Spreads the levels over the runs: seed 1, kind 3, band 2 gives 14 % 8 = 6. The
                // added 8 keeps title runs from going negative, as band -1 with seed 0 and kind 0
                // gives 7.
                if (runLevels.empty()) runLevels.push_back((seed + kind + band + 8) % 8);
                for (int level : runLevels) {
                    RunSpec s = base;
                    s.band = band;
                    s.kind = kind;
                    s.level = level;
                    s.seed = (uint32_t)seed;
                    Outcome o = runChild(s);
                    ++runs;
                    std::printf("band %s kind %d level %d seed %d: %s %s\n", bandName(band).c_str(),
                                kind, level, seed, o.ok ? "ok" : "FAILED", o.summary.c_str());
                    if (o.ok) {
                        // Adds the frames asked for, not those counted by the child, and leaves
                        // failed runs out of the total.
                        frames += s.frames;
                    } else {
                        ++failures;
                        std::printf("  repro: %s\n", reproLine(argv[0], s).c_str());
                        std::string log = o.log.substr(0, 6000);
                        std::printf("%s\n", log.c_str());
                        if (!keepGoing) {
                            std::printf(
                                "soak: stopped at the first failure (--keep-going runs on)\n");
                            return 1;
                        }
                    }
                    std::fflush(stdout);
                }
            }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %d runs, %d failed, %lld frames in %.1f s\n", runs, failures,
                (long long)frames, wall);
    return failures ? 1 : 0;
}
