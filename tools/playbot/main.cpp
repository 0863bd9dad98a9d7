// playbot -- plays a band through the real game frame, enemies and bosses included, with a beam
// search over short held inputs, and writes an input movie that clears it.
//
//   playbot --band B --route WALK [--out FILE] [--beam N] [--max-frames N] [--seed S]
//   playbot --band B --check FILE    replays a movie and prints what it did, one line per second
//   playbot --game --routes DIR [--out FILE] [--beam N] [--max-frames N] [--seed S]
//
// With --game it plays the whole game as a player meets it: the title, YES to the tutorial, then
// bands 0 to 4 one after another in the same game scene, each searched from where the last one's
// clear left the hero (weapon, levels and hearts carried over), into the ending band 5. DIR holds
// walk_band0.txt .. walk_band4.txt. That movie starts at the program's first frame and replays
// with plain `replay --movie`.
//
// The whole game state is saved and restored around each try, so every try runs the game's own
// frame body: walk, jump, throw (X), aim up (Up) and charge (X held), scored by progress along a
// route, damage to the bosses, hearts kept and staying alive. The route is a walkbot movie of the
// band (tests/movies/walk_bandB.txt): the ground alone decides where a hero can go, so the bot
// follows it where no enemy is in the way and leaves it to dodge and fight. The movie starts with
// the band's first frame and replays with `replay --band B`.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/singletons.h"
#include "app/tool_hooks.h"
#include "enemies/enemy_system.h"
#include "platform/headless.h"
#include "replay/movie.h"
#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_step.h"
#include "tool_options.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"
#include "world/scenery.h"
#include "world/stage_events.h"

namespace {

const int kSegment = 8;           // frames each choice is held
const int kClearWait = 700;       // the clear sequence takes 661 frames
const double kHeart = 600.0;      // a heart is worth this many pixels of progress
const double kBossHp = 60.0;      // one hit point off a boss
const double kProficiency = 4.0;  // one proficiency point
const double kOpened = 500.0;     // a group of event tiles the hero made disappear
const double kRouteStep = 3.0;    // one frame of the route, about its walking speed
const float kNear = 40.0f;        // the hero is on the route this close to one of its points
const int kRouteAhead = 150;      // route frames looked ahead of the hero's place each frame
const int kRouteBehind = 400;     // and behind it, for a hero knocked or fallen back
const int kPullAhead = 15;        // the route point that pulls a hero who left the route
const double kPull = 0.5;         // per pixel away from it
const float kFallLine = 664.0f;   // below this a hero only falls out of the band
const int kMaxBeam = 10000;       // --game doubles it twice; more only runs out of memory
const int kMaxSearchFrames = 10000000;

const char* const kUsage =
    "usage: playbot --band B --route WALK [--out FILE] [--beam N] [--max-frames N] [--seed S]\n"
    "       playbot --band B --check FILE\n"
    "       playbot --game --routes DIR [--out FILE] [--beam N] [--max-frames N] [--seed S]\n"
    "Plays band B (0..5) through the real game frame with a beam search over short held inputs,\n"
    "following the walkbot movie WALK, and writes a movie that clears it to FILE (default\n"
    "stdout).\n"
    "  --beam N        tries kept after each step (default 24)\n"
    "  --max-frames N  the longest try searched (default 9000)\n"
    "  --seed S        the game's random seed (default 1), written into the movie\n"
    "  --check FILE    replays a movie and prints the hero's state once a second instead\n"
    "  --game          the whole game, title to ending; DIR holds walk_band0..4.txt\n";

// A choice: a direction held for the whole segment, a jump (released in the first frame so that
// it is a new press), and what the throw button does.
enum Fire { FireNone, FireTap, FireUpTap, FireHold, FireCount };
const int32_t kMoves[3] = {0, PAD_RIGHT, PAD_LEFT};
const int kChoiceCount = 3 * 2 * FireCount;

int32_t choiceBits(int choice, int f) {
    const int move = choice % 3, jump = (choice / 3) % 2, fire = choice / 6;
    int32_t bits = kMoves[move];
    if (jump && f > 0) bits |= PAD_Z;
    if (fire == FireTap && f < 2) bits |= PAD_X;
    if (fire == FireUpTap) bits |= PAD_UP | (f < 2 ? PAD_X : 0);
    if (fire == FireHold) bits |= PAD_X;
    return bits;
}

// Everything a frame of the game scene reads or writes: the scene's record and the game's
// lasting state.
struct Snapshot {
    GameSceneState game;
    GlobalState global;
};

void save(const GameSceneState& s, Snapshot& out) {
    out.game = s;
    saveGlobalState(out.global);
}

// Back into the same objects, so that actors' sheet pointers into them stay valid.
void load(GameSceneState& s, const Snapshot& in) {
    s = in.game;
    loadGlobalState(in.global);
}

// One frame body as the frame loop runs it.
bool runFrame(GameSceneState& s, int32_t bits) {
    headlessSetInput(bits);
    PlatClearScreen();
    headlessClearSounds();
    bool goOn = gameSceneFrame(s);
    FrameCounter += 1;
    return goOn;
}

struct Step {
    int parent;
    int choice;
};

struct Node {
    std::unique_ptr<Snapshot> snap;
    int step;  // the last choice's entry in the step table; -1 for the start
    double score;
    int progress;  // the route point the hero was last near
};

struct Candidate {
    int node, choice;
    double score;
    uint64_t key;
    int progress;
};

struct Point {
    float x, y;
};

struct Bot {
    int band = 0;
    int beamWidth = 24;
    int maxFrames = 9000;
    GameSceneState* s = nullptr;
    int32_t bossMax[kEnemySlots] = {};
    float bossX[kEnemySlots] = {};
    std::vector<Step> steps;
    std::vector<Point> route;
    std::vector<int> eventCells;  // one cell of each of the band's event tile groups
    int progress = 0;             // the route point the hero was last near

    // Where progress stops paying: the first route point short of the nearest boss standing.
    int progressCap() const {
        float cap = 1e9f;
        for (int i = 0; i < kEnemySlots; ++i)
            if (bossMax[i] > 0 && s->enemyHp[i] > 0) cap = std::min(cap, bossX[i] - 96.0f);
        for (int i = 0; i < (int)route.size(); ++i)
            if (route[i].x >= cap) return i;
        return (int)route.size();
    }

    // The furthest route point near the hero, not far from where he was: a hero who fell from a
    // ledge is back where the route passed below it, and has to go round again.
    void followRoute() {
        const Actor& p = s->playerActors[0];
        const int last = std::min((int)route.size() - 1, progress + kRouteAhead);
        const int first = std::max(0, progress - kRouteBehind);
        for (int i = last; i >= first; --i) {
            float dx = route[i].x - p.x, dy = route[i].y - p.y;
            if (dx * dx + dy * dy < kNear * kNear) {
                progress = i;
                break;
            }
        }
    }

    int bossDamage() const {
        int d = 0;
        for (int i = 0; i < kEnemySlots; ++i)
            if (bossMax[i] > 0) d += bossMax[i] - std::max(0, s->enemyHp[i]);
        return d;
    }

    double score() const {
        const Actor& p = s->playerActors[0];
        const PlayerState& ps = s->playerState;
        const WeaponSystem& ws = *weaponSystem;
        int proficiency = ws.proficiencyPoints;
        for (int32_t l : ws.proficiencyLevels) proficiency += 20 * l;
        const int cap = progressCap();
        const Point& to = route[std::min({progress + kPullAhead, cap, (int)route.size() - 1})];
        const double away = std::hypot(to.x - p.x, to.y - p.y);
        // The walk route went through them, so the ground left behind only opens the way.
        int opened = 0;
        for (int cell : eventCells) opened += s->map.cells[cell] == 0;
        return kRouteStep * std::min(progress, cap) - kPull * away + kBossHp * bossDamage() +
               kHeart * ps.hearts + kProficiency * proficiency + kOpened * opened;
    }

    uint64_t key() const {
        const Actor& p = s->playerActors[0];
        uint64_t x = (uint64_t)(int64_t)(p.x / 6.0f) & 0xfff;
        uint64_t y = (uint64_t)(int64_t)(p.y / 8.0f + 512.0f) & 0x3ff;
        uint64_t h = (uint64_t)(s->playerState.hearts & 0xf);
        uint64_t d = (uint64_t)(bossDamage() & 0x3ff);
        uint64_t c = (uint64_t)(weaponSystem->chargeCounters[0] > 0);
        return x | y << 12 | h << 22 | d << 26 | c << 36 |
               (uint64_t)weaponSystem->currentKind << 37;
    }

    // Runs one choice; false when the hero died or the scene ended.
    bool play(int choice, bool& cleared) {
        for (int f = 0; f < kSegment; ++f) {
            if (!runFrame(*s, choiceBits(choice, f)) || s->playerState.dead) return false;
            if (s->stageCleared || s->band != band) cleared = true;
            if (!cleared && s->playerActors[0].y > kFallLine) return false;
            followRoute();
        }
        return true;
    }

    void choicesOf(int step, std::vector<int>& out) const {
        out.clear();
        for (int i = step; i >= 0; i = steps[i].parent) out.push_back(steps[i].choice);
        std::reverse(out.begin(), out.end());
    }

    // Frames of the movie: the band's first frame, the choices, then the clear sequence.
    std::vector<int32_t> movie(int step, int clearFrames) const {
        std::vector<int> choices;
        choicesOf(step, choices);
        std::vector<int32_t> frames(1, 0);
        for (int c : choices)
            for (int f = 0; f < kSegment; ++f) frames.push_back(choiceBits(c, f));
        frames.insert(frames.end(), clearFrames, 0);
        return frames;
    }

    // Beam search; returns the step that cleared the band, or -1 with `best` the furthest try.
    int search(int& best, int& clearFrames) {
        std::vector<Node> beam;
        beam.push_back({std::make_unique<Snapshot>(), -1, score(), 0});
        save(*s, *beam[0].snap);
        best = -1;
        double bestScore = -1e18;
        std::vector<Candidate> cands;
        std::unordered_set<uint64_t> seen;
        for (int frames = 1; frames < maxFrames; frames += kSegment) {
            cands.clear();
            for (int n = 0; n < (int)beam.size(); ++n) {
                for (int c = 0; c < kChoiceCount; ++c) {
                    load(*s, *beam[n].snap);
                    progress = beam[n].progress;
                    bool cleared = false;
                    if (!play(c, cleared)) continue;
                    if (cleared) {
                        steps.push_back({beam[n].step, c});
                        int at = (int)steps.size() - 1;
                        clearFrames = finishClear();
                        if (clearFrames >= 0) return at;
                        steps.pop_back();
                        continue;
                    }
                    cands.push_back({n, c, score(), key(), progress});
                }
            }
            if (cands.empty()) return -1;
            std::sort(cands.begin(), cands.end(),
                      [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
            seen.clear();
            std::vector<Node> next;
            for (const Candidate& c : cands) {
                if ((int)next.size() >= beamWidth) break;
                if (!seen.insert(c.key).second) continue;
                load(*s, *beam[c.node].snap);
                progress = beam[c.node].progress;
                bool cleared = false;
                play(c.choice, cleared);
                if (std::fabs(score() - c.score) > 1e-6)
                    std::fprintf(stderr, "playbot: a replayed try differs (%.3f, %.3f)\n", score(),
                                 c.score);
                steps.push_back({beam[c.node].step, c.choice});
                Node node{std::make_unique<Snapshot>(), (int)steps.size() - 1, c.score, c.progress};
                save(*s, *node.snap);
                next.push_back(std::move(node));
            }
            beam = std::move(next);
            if (beam[0].score > bestScore) {
                bestScore = beam[0].score;
                best = beam[0].step;
            }
            if ((frames / kSegment) % 25 == 0) {
                load(*s, *beam[0].snap);
                const Actor& p = s->playerActors[0];
                std::fprintf(stderr,
                             "  frame %5d  x %6.0f y %4.0f  route %4d/%zu  hearts %d  boss "
                             "damage %d\n",
                             frames + kSegment, p.x, p.y, beam[0].progress, route.size(),
                             s->playerState.hearts, bossDamage());
            }
        }
        return -1;
    }

    // After the clearing try: idle until the band has moved on; frames idled, or -1 on a death.
    int finishClear() {
        for (int f = 0; f < kClearWait; ++f) {
            if (s->band != band) return f;
            if (!runFrame(*s, 0) || s->playerState.dead) return -1;
        }
        return s->band != band ? kClearWait : -1;
    }

    // After the band's first frame placed its items, enemies and bosses: what the score needs.
    void enterBand(int b, const std::vector<Point>& walk) {
        band = b;
        route = walk;
        progress = 0;
        eventCells.clear();
        for (const StageEventGroup& g : kStageEventGroups) {
            if (g.band != band) continue;
            for (int i = band * kBandCells; i < (band + 1) * kBandCells; ++i) {
                if (s->map.cells[i] == g.code) {
                    eventCells.push_back(i);
                    break;
                }
            }
        }
        for (int i = 0; i < kEnemySlots; ++i) {
            bossMax[i] = bossX[i] = 0;
            if (!s->bossFlags[i]) continue;
            bossMax[i] = s->enemyHp[i];
            bossX[i] = s->enemies[i].x;
            std::fprintf(stderr, "playbot: boss in slot %d at (%.0f, %.0f), %d hit points\n", i,
                         (double)s->enemies[i].x, (double)s->enemies[i].y, s->enemyHp[i]);
        }
    }
};

// band < 0: the movie starts at the title.
void writeMovie(std::FILE* out, int band, uint32_t seed, const std::vector<int32_t>& frames,
                const char* what) {
    char comment[128];
    if (band >= 0)
        std::snprintf(comment, sizeof comment, "%s band %d (%zu frames), made by playbot", what,
                      band, frames.size());
    else
        std::snprintf(comment, sizeof comment,
                      "%s (%zu frames from the title), made by playbot --game", what, frames.size());
    Movie movie;
    movie.hasSeed = true;
    movie.seed = seed;
    movie.band = band;
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        movie.runs.push_back({frames[i], 0, (int64_t)(j - i)});
        i = j;
    }
    writeMovie(out, movie, comment);
}

// The input bits of every frame of a movie; a movie that cannot be read is named with why.
bool readMovie(const char* path, std::vector<int32_t>& frames) {
    Movie movie;
    std::string error;
    if (!loadMovie(path, movie, error)) {
        std::fprintf(stderr, "playbot: %s\n", error.c_str());
        return false;
    }
    for (const MovieRun& r : movie.runs) frames.insert(frames.end(), (size_t)r.count, r.bits);
    return true;
}

// The hero's positions along a walk movie, with the player's own step and the band's events, as
// walkbot made it; leaves the singletons as a fresh process has them.
void walkRoute(int band, const std::vector<int32_t>& frames, std::vector<Point>& route) {
    auto s = std::make_unique<GameSceneState>();
    setUpGameScene(*s);
    const PlayerStepContext context = {&s->runSheet, &s->soundBank, s->stageCleared};
    for (int32_t bits : frames) {
        stepPlayerAlone(s->playerState, s->playerActors, bits, 0, context, s->map, band);
        runStageEvents(0, s->map, band, s->playerActors[0], s->soundBank);
        ++FrameCounter;
        route.push_back({s->playerActors[0].x, s->playerActors[0].y});
    }
    *weaponSystem = WeaponSystem();
    *enemySystem = EnemySystem();
    *playerGraphics = PlayerGraphics();
    *scenery = Scenery();
    *endSequence = EndSequence();
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
}

// Replays a movie and prints the hero's state once a second and at every change of band.
int check(Bot& bot, const std::vector<int32_t>& frames) {
    GameSceneState& s = *bot.s;
    int band = s.band, hearts = s.playerState.hearts, lowest = hearts, lost = 0;
    int kinds = 1 << weaponSystem->currentKind;
    bool clearSeen = false;
    for (size_t f = 0; f < frames.size(); ++f) {
        if (!runFrame(s, frames[f])) break;
        const Actor& p = s.playerActors[0];
        lowest = std::min(lowest, s.playerState.hearts);
        lost += std::max(0, hearts - s.playerState.hearts);
        hearts = s.playerState.hearts;
        kinds |= 1 << (weaponSystem->currentKind & 7);
        clearSeen = clearSeen || s.stageCleared;
        if (f % 60 == 0 || s.band != band || s.playerState.dead) {
            std::printf("%6zu band %d x %6.0f y %4.0f hearts %d boss damage %d%s%s\n", f, s.band,
                        p.x, p.y, s.playerState.hearts, bot.bossDamage(),
                        s.stageCleared ? " cleared" : "", s.playerState.dead ? " dead" : "");
            if (s.band != band || s.playerState.dead) break;
        }
    }
    std::printf(
        "cleared %d, band now %d, %zu frames, hearts %d (lowest %d, %d lost to hits), weapon %d "
        "level %d, kinds held (bits) 0x%x\n",
        clearSeen, s.band, frames.size() + 1, s.playerState.hearts, lowest, lost,
        weaponSystem->currentKind, weaponSystem->currentLevel, kinds);
    return s.band != band && !s.playerState.dead ? 0 : 1;
}

// The title and the tutorial prompt as a player goes through them: the title's introduction runs
// until the start prompt is fully shown (from its 617th body), then X starts; the prompt stays a
// moment and Z takes its first choice, YES.
const int kTitleFrames = 660;
const int kPromptFrames = 90;
// A body that ends its scene does not count a frame, so the game scene's first body has this f.
const int kGameFirstFrame = kTitleFrames + kPromptFrames;
const int kLastBossBand = 4;
const int kEndingFrames = 180;  // the ending band shown a while before the movie ends
const int kBeamTries = 3;       // a band not cleared is searched again with a beam twice as wide

// Searches bands 0 to 4 one after another from the state the last one left; the movie goes from
// the program's first frame into the ending band.
int playGame(Bot& bot, const std::string& routes, uint32_t seed, const std::string& outPath,
             const std::string& outName) {
    std::vector<std::vector<Point>> walks(kLastBossBand + 1);
    for (int b = 0; b <= kLastBossBand; ++b) {
        std::vector<int32_t> walk;
        std::string path = routes + "/walk_band" + std::to_string(b) + ".txt";
        if (!readMovie(path.c_str(), walk)) return 2;
        if (walk.empty()) {
            std::fprintf(stderr, "playbot: %s holds no frames\n", path.c_str());
            return 2;
        }
        FrameCounter = 1;
        endSequence->savedBand = b;
        playerGraphics->skipTutorial = 0;
        walkRoute(b, walk, walks[b]);
    }
    // As YES in the tutorial prompt leaves it.
    endSequence->savedBand = 0;
    playerGraphics->skipTutorial = 0;
    headlessStart();
    std::vector<int32_t> frames(kTitleFrames, 0);
    frames.push_back(PAD_X);
    frames.insert(frames.end(), kPromptFrames, 0);
    frames.push_back(PAD_Z);

    auto state = std::make_unique<GameSceneState>();
    bot.s = state.get();
    FrameCounter = kGameFirstFrame;
    setUpGameScene(*state);
    activeGameScene = state.get();
    auto started = std::chrono::steady_clock::now();
    bool cleared = true;
    const int beam = bot.beamWidth;
    for (int b = 0; b <= kLastBossBand && cleared; ++b) {
        runFrame(*state, 0);  // the band's first frame: items, enemies and bosses placed
        bot.enterBand(b, walks[b]);
        Snapshot start;
        save(*state, start);
        int goal = -1, best = -1, clearFrames = 0;
        for (int t = 0; t < kBeamTries && goal < 0; ++t) {
            load(*state, start);
            bot.steps.clear();
            bot.beamWidth = beam << t;
            std::fprintf(stderr, "playbot: band %d, beam %d, from frame %d\n", b, bot.beamWidth,
                         FrameCounter);
            goal = bot.search(best, clearFrames);
        }
        cleared = goal >= 0;
        std::vector<int32_t> band = bot.movie(cleared ? goal : best, cleared ? clearFrames : 0);
        frames.insert(frames.end(), band.begin(), band.end());
        std::fprintf(stderr,
                     "playbot: band %d %s, movie at %zu frames; hearts %d, weapon %d level %d\n", b,
                     cleared ? "cleared" : "NOT cleared", frames.size(), state->playerState.hearts,
                     weaponSystem->currentKind, weaponSystem->currentLevel);
    }
    if (cleared) {
        for (int f = 0; f < kEndingFrames; ++f) runFrame(*state, 0);
        frames.insert(frames.end(), kEndingFrames, 0);
        cleared = state->band == kBandCount - 1 && !state->playerState.dead;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::FILE* out = outPath.empty() ? stdout : std::fopen(outName.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "playbot: cannot write %s\n", outPath.c_str());
        return 1;
    }
    writeMovie(out, -1, seed, frames,
               cleared ? "the whole game, title to ending" : "the game as far as it got");
    if (out != stdout) std::fclose(out);
    std::fprintf(stderr, "playbot: the game %s in %zu frames; searched %.1f s\n",
                 cleared ? "reaches the ending" : "does NOT reach the ending", frames.size(),
                 seconds);
    return cleared ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Bot bot;
    std::string outPath, checkPath, routePath, routesDir;
    uint32_t seed = 1;
    bool game = false;
    ToolOptions options("playbot", kUsage);
    options.number("--band", 0, kBandCount - 1, bot.band, "a band is 0..5");
    options.number("--beam", 1, kMaxBeam, bot.beamWidth, "a beam of 1..10000 tries");
    options.number("--max-frames", 1, kMaxSearchFrames, bot.maxFrames, "a count 1..10000000");
    options.number("--seed", 0, 0xffffffffu, seed, "decimal 0..4294967295");
    options.text("--out", outPath, "a file name");
    options.flag("--game", game);
    options.text("--routes", routesDir, "a folder");
    options.text("--route", routePath, "a file name");
    options.text("--check", checkPath, "a file name");
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    const bool bandGiven = options.given("--band");
    // Paths on the command line are taken before moving to the game's folder.
    const std::string outName = absolutePath(outPath);
    if (game) {
        if (bandGiven || !checkPath.empty() || !routePath.empty() || routesDir.empty())
            return options.refuse("--game takes --routes DIR and no --band, --route or --check");
        std::string routes = absolutePath(routesDir);
        if (!PlatEnterAssetFolder()) return 1;
        headlessStart();
        if (!resetGameState()) return 1;
        PlatFixRandomSeed(true, seed);
        return playGame(bot, routes, seed, outPath, outName);
    }
    if (!bandGiven) return options.refuse("--band B is needed (0..5)");
    if (checkPath.empty() && routePath.empty())
        return options.refuse("--route WALK is needed to search");
    std::string checked = absolutePath(checkPath), routeName = absolutePath(routePath);
    std::vector<int32_t> checkFrames, walkFrames;
    if (!checkPath.empty() && !readMovie(checked.c_str(), checkFrames)) return 2;
    if (!routePath.empty() && !readMovie(routeName.c_str(), walkFrames)) return 2;
    if (!routePath.empty() && walkFrames.empty())
        return options.refuse(routePath + " holds no frames");
    if (!PlatEnterAssetFolder()) return 1;

    // As `replay --band B` starts: fresh singletons, the fixed seed, FrameCounter 0.
    headlessStart();
    if (!resetGameState()) return 1;
    PlatFixRandomSeed(true, seed);
    endSequence->savedBand = bot.band;
    playerGraphics->skipTutorial = 0;
    if (checkPath.empty()) {
        FrameCounter = 1;
        walkRoute(bot.band, walkFrames, bot.route);
        endSequence->savedBand = bot.band;
        playerGraphics->skipTutorial = 0;
        headlessStart();
    }
    auto state = std::make_unique<GameSceneState>();
    bot.s = state.get();
    FrameCounter = 0;
    setUpGameScene(*state);
    activeGameScene = state.get();
    if (!checkPath.empty()) {
        checkFrames.erase(checkFrames.begin());  // its first frame runs below
        runFrame(*state, 0);
        for (int i = 0; i < kEnemySlots; ++i)
            if (state->bossFlags[i]) bot.bossMax[i] = state->enemyHp[i];
        return check(bot, checkFrames);
    }
    runFrame(*state, 0);  // the band's first frame: items, enemies and bosses placed
    bot.enterBand(bot.band, bot.route);
    auto started = std::chrono::steady_clock::now();
    int best = -1, clearFrames = 0;
    int goal = bot.search(best, clearFrames);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int at = goal >= 0 ? goal : best;
    std::vector<int32_t> frames = bot.movie(at, goal >= 0 ? clearFrames : 0);
    std::FILE* out = outPath.empty() ? stdout : std::fopen(outName.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "playbot: cannot write %s\n", outPath.c_str());
        return 1;
    }
    writeMovie(out, bot.band, seed, frames, goal >= 0 ? "clears" : "gets furthest in");
    if (out != stdout) std::fclose(out);
    std::fprintf(stderr, "playbot: band %d %s in %zu frames; searched %.1f s\n", bot.band,
                 goal >= 0 ? "cleared" : "NOT cleared", frames.size(), seconds);
    return goal >= 0 ? 0 : 1;
}
