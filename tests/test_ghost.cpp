// test_ghost.cpp -- a ghost run beside the played game: the played game is untouched, the ghost's
// hero is drawn where its own run had him, short and refused ghosts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/entry.h"
#include "app/frame_loop.h"
#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/ghost_run.h"
#include "app/tool_hooks.h"
#include "core/picture_manifest.h"
#include "platform/backend.h"
#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "replay/movie.h"
#include "replay/trace_game.h"
#include "run_command.h"
#include "trace_lines.h"

namespace {

Movie movieFile(const std::string& name) {
    Movie m;
    std::string error;
    const std::string path = std::string(SEVENARMS_TEST_DATA) + "/movies/" + name;
    EXPECT_TRUE(loadMovie(path.c_str(), m, error)) << error;
    return m;
}

// A walkbot movie has no header: it is played at the band its name gives.
Movie walkMovie(int band) {
    Movie m = movieFile("walk_band" + std::to_string(band) + ".txt");
    m.band = band;
    return m;
}

// The first `frames` bodies of a movie.
Movie cut(const Movie& m, int64_t frames) {
    Movie c = m;
    c.runs.clear();
    c.frames = 0;
    for (const MovieRun& r : m.runs) {
        if (c.frames >= frames) break;
        MovieRun part = r;
        part.count = std::min(r.count, frames - c.frames);
        c.runs.push_back(part);
        c.frames += part.count;
    }
    return c;
}

// What one draw of the ghost's hero must look like, taken before the body that draws it.
struct Expected {
    bool shown;
    GhostHero hero;
    float cameraX, cameraY;
};

struct HeroDraw {
    HeadlessDraw ghost, player;
    int ghostDraws, playerDraws;
};

// The played movie through the game's entry on the headless backend, traced with its sounds;
// the ghost, when given, started on the first body one body ahead and stepped after every body,
// as replay --ghost runs it.
struct Race {
    const Movie* played = nullptr;
    const Movie* ghost = nullptr;
    MovieCursor cursor;
    int64_t bodies = 0;
    std::FILE* out = nullptr;
    Expected next{};
    int drawnFrames = 0, misplaced = 0, unlike = 0, extra = 0;
    int ghostOwnDraws = 0;       // draws the ghost's own bodies left in the log
    bool comparePlayer = false;  // the ghost is the played movie: each of its draws is the hero's
    std::vector<GhostStatus> status;
    std::vector<GhostHero> heroes;
};

Race race;

int32_t raceInput(int, void*) { return race.cursor.bits(); }

void setKeys() {
    headlessSetKey(KEY_ESCAPE, race.cursor.key(MOVIE_KEY_ESC));
    headlessSetKey(KEY_ENTER, race.cursor.key(MOVIE_KEY_ENTER));
}

bool isHeroImage(const GameSceneState& s, int32_t image) {
    const PlayerGraphics& g = *playerGraphics;
    for (int32_t i : {g.standSheet.image, g.jumpSheet.image, g.damageSheet.image, s.runSheet.image,
                      s.deathSheet.image, s.deadSheet.image, s.look.throwPose.image})
        if (image == i) return true;
    return false;
}

// The ghost's hero draw of this body against what it should be.
void checkDraws() {
    const GameSceneState* s = activeGameScene;
    if (!s) return;
    int n = 0;
    const HeadlessDraw* d = headlessDraws(&n);
    int ghostAt = -1, ghostCount = 0;
    for (int i = 0; i < n; ++i) {
        if (d[i].op != HDRAW_IMAGE || !isHeroImage(*s, d[i].image) || d[i].blendMode != 1) continue;
        ghostAt = i;
        ++ghostCount;
    }
    const Expected& e = race.next;
    if (!e.shown || e.hero.alpha <= 0) {
        race.extra += ghostCount;
        return;
    }
    ++race.drawnFrames;
    if (ghostCount != 1) {
        ++race.misplaced;
        return;
    }
    const HeadlessDraw& g = d[ghostAt];
    const bool tinted = g.brightR != 255 || g.brightG != 255 || g.brightB != 255;
    if (g.blendParam != e.hero.alpha || g.blendParam >= 255 || !tinted) ++race.unlike;
    if (std::fabs(g.x - std::floor(e.hero.x - e.cameraX)) > 1.0f ||
        std::fabs(g.y - std::floor(e.hero.y - e.cameraY)) > 1.0f || g.flip != e.hero.flip)
        ++race.misplaced;
    if (!race.comparePlayer) return;
    // The same run: the player's hero is the next hero picture, in the same cell at the same place.
    if (ghostAt + 1 >= n) {
        ++race.unlike;
        return;
    }
    const HeadlessDraw& p = d[ghostAt + 1];
    if (p.image != g.image || p.srcX != g.srcX || p.srcY != g.srcY || p.x != g.x || p.y != g.y ||
        p.flip != g.flip || p.blendMode != 0)
        ++race.unlike;
}

void onBody() {
    Race& r = race;
    const char* scene = runningSceneName ? runningSceneName : "";
    std::fprintf(r.out, "{\"f\":%d,\"scene\":\"%s\"", (int)FrameCounter, scene);
    if (!std::strcmp(scene, "game")) traceGameKeys(r.out, true);
    int sounds = 0;
    const HeadlessSound* log = headlessSounds(&sounds);
    std::fprintf(r.out, ",\"snd\":[");
    for (int i = 0; i < sounds; ++i)
        std::fprintf(r.out, "%s[%d,\"%s\",%d]", i ? "," : "", log[i].op, log[i].path,
                     log[i].volume);
    const GameClock& c = gameClock;
    std::fprintf(r.out, "],\"cues\":%d,\"clock\":[%lld,%lld,%d,%d,%d,%d]}\n", headlessCueCount(),
                 (long long)c.gameFrames, (long long)c.bandFrames, c.band, c.bandCleared,
                 c.clearedBand, c.reachedEnd);
    headlessClearSounds();
    if (r.ghost && activeGameScene) {
        if (r.bodies > 0) checkDraws();
        int before = 0, after = 0;
        headlessDraws(&before);
        if (r.bodies == 0) {
            EXPECT_EQ(ghostStart(*r.ghost, activeGameScene->band), GHOST_ACCEPTED);
            ghostStep();
        }
        ghostStep();
        headlessDraws(&after);
        r.ghostOwnDraws += after - before;
        r.next.shown = ghostHero(r.next.hero) && r.next.hero.shown;
        r.next.cameraX = cameraX;
        r.next.cameraY = cameraY;
        r.status.push_back(ghostStatus());
        r.heroes.push_back(r.next.hero);
    }
    r.cursor.advance();
    setKeys();
    if (++r.bodies >= r.played->frames) headlessSetFlipLimit(headlessFlipCount());
}

// Stops the ghost whatever a test's assertions did, so that no later test draws one.
struct GhostGuard {
    ~GhostGuard() { ghostStop(); }
};

std::vector<std::string> runRace(const Movie& played, const Movie* ghost, bool comparePlayer) {
    GhostGuard guard;
    // Each run from the state a fresh program has, as replay plays a movie.
    if (!resetGameState()) std::abort();
    race = Race();
    race.played = &played;
    race.ghost = ghost;
    race.comparePlayer = comparePlayer;
    race.cursor.start(&played);
    char* text = nullptr;
    size_t size = 0;
    race.out = open_memstream(&text, &size);
    if (!race.out) std::abort();
    headlessStart();
    headlessSetPadCount(played.pads);
    headlessSetInputFunction(raceInput, nullptr);
    setKeys();
    PlatFixRandomSeed(true, played.hasSeed ? played.seed : 1);
    afterFrameBody = onBody;
    gameEntry(movieStartScene(played.band, played.weapon, played.level));
    afterFrameBody = nullptr;
    headlessSetInputFunction(nullptr, nullptr);
    PlatFixRandomSeed(false, 0);
    std::fclose(race.out);
    race.out = nullptr;
    const std::string all(text, size);
    std::free(text);
    return lines(all);
}

// Names the first body that differs instead of printing whole traces.
void expectSameTrace(const std::vector<std::string>& raced, const std::vector<std::string>& alone,
                     const char* name) {
    EXPECT_EQ(raced.size(), alone.size()) << name;
    for (size_t i = 0; i < alone.size() && i < raced.size(); ++i)
        if (raced[i] != alone[i]) {
            ADD_FAILURE() << name << ", body " << i << ":\n" << raced[i] << "\n" << alone[i];
            return;
        }
}

TEST(Ghost, ThePlayedGameTracesTheSameWithAndWithoutAGhost) {
    const Movie played = movieFile("clear_band1.txt");
    const std::vector<std::string> alone = runRace(played, nullptr, false);
    ASSERT_EQ((int64_t)alone.size(), played.frames);
    const Movie walk = walkMovie(1);
    Movie late = played;  // the same run begun half a second later: a ghost that trails
    late.runs.insert(late.runs.begin(), MovieRun{0, 0, 30});
    late.frames += 30;
    const struct {
        const char* name;
        const Movie* ghost;
    } ghosts[] = {{"another movie of the band", &walk},
                  {"the same run, later", &late},
                  {"the same run", &played}};
    for (const auto& g : ghosts) {
        expectSameTrace(runRace(played, g.ghost, false), alone, g.name);
        EXPECT_GT(race.drawnFrames, 100) << g.name;
        EXPECT_EQ(race.misplaced, 0) << g.name;
        EXPECT_EQ(race.unlike, 0) << g.name;
        EXPECT_EQ(race.extra, 0) << g.name;
        EXPECT_EQ(race.ghostOwnDraws, 0) << g.name;
    }
}

TEST(Ghost, AGhostOfTheSameRunIsDrawnOverTheHeroAndClearsInTheSameTime) {
    const Movie played = movieFile("clear_band2.txt");
    const std::vector<std::string> alone = runRace(played, nullptr, false);
    expectSameTrace(runRace(played, &played, true), alone, "the same run");
    EXPECT_GT(race.drawnFrames, played.frames / 2);
    EXPECT_EQ(race.misplaced, 0);
    EXPECT_EQ(race.unlike, 0);
    // Its clock is the game clock of its own game: the band time of a clear, as the played one.
    int64_t playedClear = -1;
    for (size_t i = 0; i < alone.size() && playedClear < 0; ++i)
        if (field(alone[i], "clear") == "1") playedClear = (int64_t)i + 1;
    ASSERT_FALSE(race.status.empty());
    EXPECT_EQ(race.status.back().clearFrames, playedClear);
    EXPECT_EQ(race.status.back().band, 2);
}

TEST(Ghost, AGhostShorterThanThePlayedGameStaysWhereItsRunEndedAndFades) {
    const Movie played = movieFile("clear_band1.txt");
    const int64_t cutAt = 900;
    const Movie ghost = cut(played, cutAt);
    const std::vector<std::string> alone = runRace(played, nullptr, false);
    expectSameTrace(runRace(played, &ghost, false), alone, "a cut run");
    ASSERT_EQ((int64_t)race.status.size(), played.frames);
    // Started one body ahead: after the played body i the ghost has run body i + 1.
    const GhostHero last = race.heroes[(size_t)cutAt - 2];
    EXPECT_EQ(race.status[(size_t)cutAt - 2].phase, GHOST_RACING);
    EXPECT_EQ(race.status[(size_t)cutAt - 1].phase, GHOST_MOVIE_ENDED);
    EXPECT_EQ(race.status.back().phase, GHOST_MOVIE_ENDED);
    EXPECT_EQ(race.status.back().bodies, cutAt);
    EXPECT_EQ(race.status.back().clearFrames, -1);
    // Where the played hero was after the same body.
    EXPECT_EQ(std::stof(field(alone[(size_t)cutAt - 1], "px")), last.x);
    EXPECT_EQ(std::stof(field(alone[(size_t)cutAt - 1], "py")), last.y);
    int previousAlpha = last.alpha;
    for (size_t i = (size_t)cutAt - 1; i < race.heroes.size(); ++i) {
        const GhostHero& h = race.heroes[i];
        ASSERT_EQ(h.x, last.x) << i;
        ASSERT_EQ(h.y, last.y) << i;
        ASSERT_LE(h.alpha, previousAlpha) << i;
        previousAlpha = h.alpha;
    }
    EXPECT_EQ(previousAlpha, 0);
    EXPECT_EQ(race.extra, 0);  // faded out: no draw once its alpha is gone
    EXPECT_EQ(race.misplaced, 0);
}

TEST(Ghost, AMovieFromAnotherBandOrFromTheTitleIsRefused) {
    GhostGuard guard;
    headlessStart();
    const Movie band2 = movieFile("clear_band2.txt");
    const Movie title = movieFile("whole_game.txt");
    const struct {
        const Movie* movie;
        int band;
        GhostRefusal why;
    } cases[] = {{&band2, 1, GHOST_OTHER_BAND},
                 {&band2, 3, GHOST_OTHER_BAND},
                 {&title, 0, GHOST_NO_BAND},
                 {&band2, 2, GHOST_ACCEPTED}};
    for (const auto& c : cases) {
        EXPECT_EQ(ghostStart(*c.movie, c.band), c.why) << c.band;
        GhostHero h;
        EXPECT_EQ(ghostHero(h), c.why == GHOST_ACCEPTED) << c.band;
        EXPECT_EQ(ghostStatus().phase, c.why == GHOST_ACCEPTED ? GHOST_RACING : GHOST_OFF);
    }
    // A refused start also ends the ghost that ran before it.
    EXPECT_EQ(ghostStart(band2, 4), GHOST_OTHER_BAND);
    EXPECT_EQ(ghostStatus().phase, GHOST_OFF);
}

TEST(Ghost, AGhostStartedAgainTakesNoMoreOfTheRealBackendsSlots) {
    GhostGuard guard;
    headlessStart();
    const Movie m = movieFile("clear_band1.txt");
    int images[3], sounds[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ghostStart(m, 1), GHOST_ACCEPTED);
        // The next free slots of the real backend, found by loading one more of each.
        images[i] = handleIndex(PlatLoadImage(pictureFile(PIC_GLOW)), kImageSlots);
        sounds[i] = handleIndex(PlatLoadSound("sound\\Stage_1.mp3", 1), kSoundSlots);
    }
    EXPECT_GT(images[0], 20);  // the hidden game's pictures came first
    EXPECT_EQ(images[1], images[0] + 1);
    EXPECT_EQ(images[2], images[0] + 2);
    EXPECT_EQ(sounds[1], sounds[0] + 1);
    EXPECT_EQ(sounds[2], sounds[0] + 2);
}

TEST(Ghost, TheGameSceneWithAGhostRunsWithoutHeapAllocation) {
    GhostGuard guard;
    static const Movie ghost = movieFile("clear_band1.txt");
    static int bodies;
    bodies = 0;
    headlessStart();
    headlessSetInput(PAD_RIGHT | PAD_X);
    headlessSetFlipLimit(500);
    PlatFixRandomSeed(true, 1);
    resetCountedAllocations();
    afterFrameBody = [] {
        if (++bodies == 1) {
            EXPECT_EQ(ghostStart(ghost, 1), GHOST_ACCEPTED);
            countAllocationsOnThisThread(true);
        }
        ghostStep();
    };
    gameEntry(movieStartScene(1, -1, -1));
    countAllocationsOnThisThread(false);
    afterFrameBody = nullptr;
    PlatFixRandomSeed(false, 0);
    EXPECT_EQ(countedAllocations(), 0);
    EXPECT_GE(bodies, 499);
    EXPECT_EQ(ghostStatus().bodies, bodies);
}

TEST(Ghost, TheTimeAgainstTheGhostIsSignedSecondsAndHundredths) {
    const struct {
        int64_t frames;
        const char* text;
    } cases[] = {{0, "+0.00"}, {74, "+1.23"}, {-30, "-0.50"}, {-1, "-0.01"}, {6000, "+100.00"}};
    for (const auto& c : cases) {
        char out[16];
        EXPECT_EQ(formatGhostDelta(c.frames, out, sizeof out), (int)std::strlen(c.text));
        EXPECT_STREQ(out, c.text) << c.frames;
    }
}

TEST(Ghost, ReplayRacesAGhostAndRefusesOneFromAnotherBand) {
    const std::string movies = std::string(SEVENARMS_TEST_DATA) + "/movies/";
    const struct {
        const char* ghost;
        int status;
        const char* says;
    } cases[] = {
        {"clear_band1.txt", 0, "still racing after 301 bodies"},
        {"clear_band2.txt", 2, "starts at band 2, the played movie at band 1"},
        {"whole_game.txt", 2, "cannot be a ghost: it starts at the title"},
    };
    for (const auto& c : cases) {
        Result r = runCommand("./replay --movie " + movies +
                              "clear_band1.txt --frames 300 --ghost " + movies + c.ghost);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
