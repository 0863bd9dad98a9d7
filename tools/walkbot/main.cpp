// walkbot -- finds an input movie that walks and jumps the hero from a band's start to its right
// end, searching breadth-first over short held inputs with the game's own movement code.
//
//   walkbot --band B [--out FILE] [--hazards]
//   walkbot --band B --check FILE    prints the frame, x and y the movie gives, one line a frame
//
// The movie starts with the band's first frame (input 0) and can be replayed by `replay --band B`.
// Falling below the band fails a path; hazard floors are avoided unless --hazards allows them.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/singletons.h"
#include "platform/headless.h"
#include "replay/movie.h"
#include "platform/asset_folder.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "player/player_step.h"
#include "tool_options.h"
#include "world/stage_events.h"

namespace {

const int kHold = 6;           // frames each choice is held
const float kGoalX = 4860.0f;  // within the band's last two columns, whose wall may be column 154
const float kFallLine = 664.0f;
// A crossing takes a few thousand frames; a movie far longer is a mistake, not a check.
const int64_t kMaxCheckFrames = 1000000;

const char* const kUsage =
    "usage: walkbot --band B [--out FILE] [--hazards]\n"
    "       walkbot --band B --check FILE\n"
    "Searches, with the player's own movement code, for an input movie that crosses band B\n"
    "(0..5) from its start to its right end, and writes it to FILE (default stdout).\n"
    "  --hazards     lets the path stand on hazard floors\n"
    "  --check FILE  prints the hero's place after each frame of a movie instead\n";

// The choices: a direction and whether to jump (released in the first frame so that it is a
// new press in the second).
const int32_t kChoices[][2] = {{PAD_RIGHT, 0},    {PAD_RIGHT, PAD_Z}, {0, PAD_Z},
                               {PAD_LEFT, PAD_Z}, {PAD_LEFT, 0},      {0, 0}};
const int kChoiceCount = 6;

struct Node {
    float x, y, prevY;
    uint8_t airborne;
    int32_t input;
    uint32_t removed;  // event groups gone, one bit per group
    int parent;
    int choice;
    int frames;
};

struct Search {
    int band = 0;
    bool hazards = false;
    GameSceneState* s = nullptr;
    std::unique_ptr<StageMap> base;  // the map after the band's first frame
    std::vector<TileCode> groupCodes;
    std::vector<int> groupCell;  // one cell of each group, to see whether it is gone
    std::vector<std::unique_ptr<StageMap>> maps;  // base with the groups of a mask removed

    const StageMap& mapFor(uint32_t mask) {
        if (mask >= maps.size()) maps.resize(mask + 1);
        if (!maps[mask]) {
            maps[mask] = std::make_unique<StageMap>(*base);
            for (size_t g = 0; g < groupCodes.size(); ++g) {
                if (!(mask & (1u << g))) continue;
                for (int32_t& c : maps[mask]->cells)
                    if (c == groupCodes[g]) c = 0;
            }
        }
        return *maps[mask];
    }

    uint32_t maskOf(const StageMap& map) const {
        uint32_t m = 0;
        for (size_t g = 0; g < groupCell.size(); ++g)
            if (map.cells[groupCell[g]] == 0) m |= 1u << g;
        return m;
    }

    // One frame of the player's part of the game scene's frame body, in the same order.
    // Returns false when the player fell out of the band or stood on a forbidden hazard.
    bool step(int32_t bits) {
        Actor& p = s->playerActors[0];
        const PlayerStepContext context = {&s->runSheet, &s->soundBank, s->stageCleared};
        int32_t floor =
            stepPlayerAlone(s->playerState, s->playerActors, bits, 0, context, s->map, band);
        if (!groupCodes.empty()) runStageEvents(0, s->map, band, p, s->soundBank);
        ++FrameCounter;
        if (p.y > kFallLine) return false;
        return hazards || floor != kHazardTile;
    }

    void load(const Node& n) {
        Actor& p = s->playerActors[0];
        // Only bands with events change their map during play.
        if (!groupCodes.empty())
            std::memcpy(s->map.cells + band * kBandCells,
                        mapFor(n.removed).cells + band * kBandCells, sizeof(int32_t) * kBandCells);
        p.x = n.x;
        p.y = n.y;
        s->playerState.prevY = n.prevY;
        s->playerState.playerAirborne = n.airborne;
        s->playerState.input = n.input;
        // The step hurts as in play; a path that was hurt has already been refused, so every
        // node is explored unhurt.
        PlayerState& ps = s->playerState;
        ps.hurt = ps.invulnerable = ps.pendingDamage = ps.dead = 0;
        ps.hearts = 6;
        playerGraphics->hurtTimer = kHurtFrames;
        playerGraphics->invulnerableTimer = kInvulnerableFrames;
    }

    Node save(int parent, int choice, int frames) const {
        const Actor& p = s->playerActors[0];
        const PlayerState& ps = s->playerState;
        return Node{p.x,    p.y,    ps.prevY, ps.playerAirborne, ps.input, maskOf(s->map),
                    parent, choice, frames};
    }

    static uint64_t key(const Node& n) {
        uint64_t x = (uint64_t)(int64_t)(n.x * 2.0f) & 0x3fff;
        uint64_t y = (uint64_t)(int64_t)(n.y * 2.0f + 4096.0f) & 0x1fff;
        uint64_t v = (uint64_t)(int64_t)((n.y - n.prevY) * 2.0f + 128.0f) & 0xff;
        return x | y << 14 | v << 27 | (uint64_t)n.airborne << 35 |
               (uint64_t)(n.removed & 0xff) << 36;
    }

    // A*: frames so far plus the frames the rest of the way takes at walking speed, which never
    // overestimates, so the first path to reach the goal is one of the shortest.
    int run(std::vector<Node>& nodes) {
        std::unordered_set<uint64_t> seen;
        auto estimate = [&](int i) {
            float rest = kGoalX - nodes[i].x;
            return nodes[i].frames + (rest > 0.0f ? rest / 3.0f : 0.0f);
        };
        auto later = [&](int a, int b) { return estimate(a) > estimate(b); };
        std::priority_queue<int, std::vector<int>, decltype(later)> open(later);
        nodes.push_back(save(-1, -1, 0));
        seen.insert(key(nodes[0]));
        open.push(0);
        while (!open.empty()) {
            int i = open.top();
            open.pop();
            if (nodes[i].x >= kGoalX) return i;
            for (int c = 0; c < kChoiceCount; ++c) {
                load(nodes[i]);
                bool alive = true;
                for (int f = 0; f < kHold && alive; ++f)
                    alive = step(kChoices[c][0] | (f > 0 ? kChoices[c][1] : 0));
                if (!alive) continue;
                Node n = save(i, c, nodes[i].frames + kHold);
                if (!seen.insert(key(n)).second) continue;
                nodes.push_back(n);
                open.push((int)nodes.size() - 1);
            }
        }
        return -1;
    }
};

void writeMovie(std::FILE* out, int band, const std::vector<Node>& nodes, int goal) {
    std::vector<int> choices;
    for (int i = goal; nodes[i].parent >= 0; i = nodes[i].parent)
        choices.push_back(nodes[i].choice);
    std::vector<int32_t> frames(1, 0);  // the band's first frame
    for (auto it = choices.rbegin(); it != choices.rend(); ++it)
        for (int f = 0; f < kHold; ++f)
            frames.push_back(kChoices[*it][0] | (f > 0 ? kChoices[*it][1] : 0));
    char comment[96];
    std::snprintf(comment, sizeof comment,
                  "walks band %d from its start to its right end (%zu frames), made by walkbot", band,
                  frames.size());
    Movie movie;
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        movie.runs.push_back({frames[i], 0, (int64_t)(j - i)});
        i = j;
    }
    writeMovie(out, movie, comment);
}

// Replays a movie through the search's step, to compare with `replay --trace`. The movie was
// read and checked before the game started.
int check(Search& search, const Movie& movie) {
    int64_t frame = 0;
    for (const MovieRun& run : movie.runs) {
        for (int64_t i = 0; i < run.count; ++i, ++frame) {
            if (frame > 0) search.step(run.bits);  // frame 0 ran as the band's first frame
            const Actor& p = search.s->playerActors[0];
            std::printf("%lld %.9g %.9g\n", (long long)frame, (double)p.x, (double)p.y);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Search search;
    std::string outPath, checkPath;
    ToolOptions options("walkbot", kUsage);
    options.number("--band", 0, kBandCount - 1, search.band, "a band is 0..5");
    options.text("--out", outPath, "a file name");
    options.text("--check", checkPath, "a file name");
    options.flag("--hazards", search.hazards);
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    if (!options.given("--band")) return options.refuse("--band B is needed (0..5)");
    Movie movie;
    if (!checkPath.empty()) {
        std::string error;
        if (!loadMovie(checkPath.c_str(), movie, error)) return options.refuse(error);
        if (movie.frames > kMaxCheckFrames)
            return options.refuse(checkPath + ": " + std::to_string(movie.frames) +
                                  " frames; --check replays at most " +
                                  std::to_string(kMaxCheckFrames));
    }

    // Paths on the command line are taken before moving to the game's folder.
    outPath = absolutePath(outPath);
    checkPath = absolutePath(checkPath);
    // Pictures decide some sizes (hit boxes), so run where the game's assets are.
    if (!PlatEnterAssetFolder()) return 1;
    headlessStart();
    createSingletons();
    endSequence->savedBand = search.band;
    playerGraphics->skipTutorial = 0;
    auto state = std::make_unique<GameSceneState>();
    search.s = state.get();
    FrameCounter = 1;
    setUpGameScene(*state);
    PlatClearScreen();
    gameSceneFrame(*state);  // the band's first frame: markers read and cleared
    ++FrameCounter;
    search.base = std::make_unique<StageMap>(state->map);
    for (const StageEventGroup& g : kStageEventGroups) {
        if (g.band != search.band) continue;
        for (int i = search.band * kBandCells; i < (search.band + 1) * kBandCells; ++i) {
            if (state->map.cells[i] == g.code) {
                search.groupCodes.push_back(g.code);
                search.groupCell.push_back(i);
                break;
            }
        }
    }

    if (!checkPath.empty()) return check(search, movie);
    std::vector<Node> nodes;
    nodes.reserve(1 << 20);
    int goal = search.run(nodes);
    if (goal < 0) {
        float best = 0.0f;
        for (const Node& n : nodes) best = n.x > best ? n.x : best;
        std::fprintf(
            stderr,
            "walkbot: band %d: no way to the right end found (%zu places, farthest x %.0f)\n",
            search.band, nodes.size(), best);
        return 1;
    }
    std::FILE* out = outPath.empty() ? stdout : std::fopen(outPath.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "walkbot: cannot write %s\n", outPath.c_str());
        return 1;
    }
    writeMovie(out, search.band, nodes, goal);
    if (out != stdout) std::fclose(out);
    std::fprintf(stderr, "walkbot: band %d: %zu places searched\n", search.band, nodes.size());
    return 0;
}
