// ghost_run.cpp -- the hidden game a ghost runs on: its start, its frame with the player's state
// swapped out, and the see-through hero it leaves for the player's frame to draw.
#include "app/ghost_run.h"

#include <cstdio>
#include <cstring>

#include "app/assists.h"
#include "app/end_sequence.h"
#include "app/entry.h"
#include "app/game_clock.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/player_game.h"
#include "app/scenes.h"
#include "platform/platform.h"
#include "platform/shadow_backend.h"
#include "player/player_graphics.h"
#include "replay/movie.h"
#include "weapons/item_timers.h"
#include "weapons/weapon_system.h"

namespace {

const int kGhostAlpha = 110;
const int kGhostFadeFrames = 60;  // a second to fade once it stops
// A cold blue, so the ghost never passes for the hero himself.
const int kTintR = 170, kTintG = 215, kTintB = 255;
const int kHaloAlpha = 140;
const double kHaloScale = 0.8;

// Large (over 100 KB) and kept for the process, as the player's own scene record is.
GameSceneState ghostScene;

// Everything the frame body reads or writes outside the scene record, for one of the two games.
struct Side {
    GlobalState globals;
    GameClock clock;
    Assists assists;
    bool playerGame = false;
    PlatBackend* backend = nullptr;
};

struct Ghost {
    int phase = GHOST_OFF;
    int band = -1;
    int64_t bodies = 0;
    int64_t clearFrames = -1;
    int fade = 0;  // frames since it stopped racing
    bool inBody = false;
    GhostHero hero;
    Movie movie;
    MovieCursor cursor;
    Side own, player;
    ShadowBackend shadow;
};

Ghost ghost;

void saveSide(Side& side) {
    saveGlobalState(side.globals);
    side.clock = gameClock;
    side.assists = activeAssists;
    side.playerGame = playerGame;
    side.backend = PlatActiveBackend();
}

void loadSide(const Side& side) {
    loadGlobalState(side.globals);
    gameClock = side.clock;
    activeAssists = side.assists;
    playerGame = side.playerGame;
}

// The player's state out, the ghost's in, the shadow backend in front of the real one.
void enterGhost() {
    saveSide(ghost.player);
    loadSide(ghost.own);
    PlatUseBackend(&ghost.shadow);
}

void leaveGhost() {
    saveSide(ghost.own);
    loadSide(ghost.player);
    PlatUseBackend(ghost.player.backend);
}

// The singletons and globals as a fresh program has them (createSingletons' records).
void freshProgramState() {
    *playerGraphics = PlayerGraphics();
    *weaponSystem = WeaponSystem();
    *enemySystem = EnemySystem();
    *scenery = Scenery();
    std::memset(itemTimers, 0, sizeof(int32_t) * kItemSlots);
    *endSequence = EndSequence();
    endSequence->savedBand = 0;
    *tutorialPrompt = TutorialPrompt();
    FrameCounter = 0;
    cameraX = cameraY = 0.0f;
    currentScene = nullptr;
    gameClock = GameClock();
    activeAssists = Assists();
    playerGame = false;
}

// Which of the hero's sheets the actor shows, read inside the ghost's state.
int heroSheetOf(const SpriteSheet* sheet) {
    const PlayerGraphics& g = *playerGraphics;
    const struct {
        const SpriteSheet* sheet;
        int kind;
    } sheets[] = {{&g.standSheet, GHOST_STAND},          {&g.jumpSheet, GHOST_JUMP},
                  {&g.damageSheet, GHOST_DAMAGE},        {&ghostScene.runSheet, GHOST_RUN},
                  {&ghostScene.deathSheet, GHOST_DEATH}, {&ghostScene.deadSheet, GHOST_DEAD}};
    for (const auto& s : sheets)
        if (s.sheet == sheet) return s.kind;
    return -1;
}

// Inside the ghost's body, where the player's hero would be drawn: the hero as drawPlayer is about
// to draw him (its blink, the throw pose and an ended animation included). Read here and not after
// the body, since a finishing clear moves him once the picture is drawn.
void captureHero() {
    GhostHero& h = ghost.hero;
    const Actor& p = ghostScene.playerActors[0];
    h.shown = false;
    if (!isActorLive(p) || playerGraphics->invulnerableTimer % 2 == 0) return;
    const int kind = heroSheetOf(p.sheet);
    if (kind < 0) return;
    h.sheet = kind;
    h.age = actorAge(p);
    if (isAnimationFinished(*p.sheet, h.age)) return;
    const int pose = throwPoseCell(ghostScene);
    if (pose >= 0 && ghostScene.look.throwPose.image >= 0) {
        h.sheet = GHOST_THROW_POSE;
        h.age = pose;
    }
    h.x = p.x;
    h.y = p.y;
    h.angle = p.angle;
    h.scale = p.scale;
    h.flip = p.flip;
    h.shown = true;
}

// The same sheet in the player's world: the singletons' sheets are the player's again by now.
const SpriteSheet* heroSheetIn(const GameSceneState& s, int kind) {
    const PlayerGraphics& g = *playerGraphics;
    const SpriteSheet* const sheets[] = {
        &g.standSheet, &g.jumpSheet, &g.damageSheet,   &s.runSheet,
        &s.deathSheet, &s.deadSheet, &s.look.throwPose};  // in GhostSheet's order
    static_assert(GHOST_THROW_POSE == 6, "one sheet per GhostSheet");
    return kind >= 0 && kind <= GHOST_THROW_POSE ? sheets[kind] : nullptr;
}

int currentAlpha() {
    if (ghost.phase == GHOST_RACING) return kGhostAlpha;
    const int left = kGhostFadeFrames - ghost.fade;
    return left > 0 ? kGhostAlpha * left / kGhostFadeFrames : 0;
}

}  // namespace

const char* ghostRefusalText(GhostRefusal why) {
    const char* const texts[] = {"accepted", "it starts at the title, not at a band",
                                 "it starts at another band", "the game has not started"};
    static_assert(GHOST_NO_GAME == 3, "one text per GhostRefusal");
    return why >= 0 && why <= GHOST_NO_GAME ? texts[why] : "refused";
}

GhostRefusal ghostStart(const Movie& movie, int band) {
    ghostStop();
    if (movie.band < 0 || movie.band >= kBandCount) return GHOST_NO_BAND;
    if (movie.band != band) return GHOST_OTHER_BAND;
    if (!playerGraphics) return GHOST_NO_GAME;
    Ghost& g = ghost;
    g.movie = movie;
    g.cursor.start(&g.movie);
    g.band = movie.band;
    g.bodies = 0;
    g.clearFrames = -1;
    g.fade = 0;
    g.hero = GhostHero();

    saveSide(g.player);
    g.shadow.wrap(g.player.backend);
    g.shadow.setInput(0, false, false, movie.pads);
    PlatUseBackend(&g.shadow);
    freshProgramState();
    // A run played with assists races with them, as replay verifies it.
    if (movie.claim.hasAssists) activeAssists = movie.claim.assists;
    // As replay starts a movie: the entry's first scene, the scene's set-up, the loop's first
    // present. The set-up draws no random number, so seeding after it is seeding it.
    currentScene = movieStartScene(movie.band, movie.weapon, movie.level);
    ghostScene = GameSceneState();
    setUpGameScene(ghostScene);
    PlatSetRandomState(movie.hasSeed ? movie.seed : 1);
    PlatFlip();
    saveSide(g.own);
    loadSide(g.player);
    PlatUseBackend(g.player.backend);
    g.phase = GHOST_RACING;
    return GHOST_ACCEPTED;
}

void ghostStep() {
    Ghost& g = ghost;
    if (g.phase == GHOST_OFF) return;
    if (g.phase != GHOST_RACING) {
        if (g.fade < kGhostFadeFrames) ++g.fade;
        g.hero.alpha = currentAlpha();
        return;
    }
    const MovieRun* run = g.cursor.current();
    // Escape ends a game scene before its body, as the frame loop ends it.
    if (!run || (run->keys & MOVIE_KEY_ESC)) {
        g.phase = run ? GHOST_LEFT_GAME : GHOST_MOVIE_ENDED;
        g.hero.alpha = currentAlpha();
        return;
    }
    enterGhost();
    g.shadow.setInput(run->bits, false, (run->keys & MOVIE_KEY_ENTER) != 0, g.movie.pads);
    g.inBody = true;
    const bool goOn = gameSceneFrame(ghostScene);
    tickGameClock(ghostScene.band, ghostScene.stageCleared != 0);
    g.inBody = false;
    if (gameClock.clearedBand == g.band && g.clearFrames < 0) g.clearFrames = gameClock.bandFrames;
    if (goOn) {
        FrameCounter += 1;
        PlatFlip();
    } else {
        g.phase = GHOST_LEFT_GAME;
    }
    leaveGhost();
    g.cursor.advance();
    ++g.bodies;
    g.hero.alpha = currentAlpha();
}

void ghostStop() {
    ghost.phase = GHOST_OFF;
    ghost.hero = GhostHero();
}

bool ghostHero(GhostHero& out) {
    if (ghost.phase == GHOST_OFF) return false;
    out = ghost.hero;
    if (out.alpha <= 0) out.shown = false;
    return true;
}

GhostStatus ghostStatus() {
    GhostStatus st;
    const Ghost& g = ghost;
    st.phase = g.phase;
    if (g.phase == GHOST_OFF) return st;
    st.band = g.band;
    st.bandNow = ghostScene.band;
    st.bodies = g.bodies;
    st.clearFrames = g.clearFrames;
    st.hearts = ghostScene.playerState.hearts;
    st.dead = ghostScene.playerState.dead != 0;
    return st;
}

int formatGhostDelta(int64_t deltaFrames, char* out, int size) {
    const char sign = deltaFrames < 0 ? '-' : '+';
    const int64_t frames = deltaFrames < 0 ? -deltaFrames : deltaFrames;
    const int64_t hundredths = frames * 100 / 60;
    const int n = std::snprintf(out, (size_t)size, "%c%lld.%02lld", sign,
                                (long long)(hundredths / 100), (long long)(hundredths % 100));
    return n < 0 ? 0 : n;
}

void drawGhostHero(GameSceneState& s) {
    const Ghost& g = ghost;
    if (g.inBody) {
        if (&s == &ghostScene) captureHero();
        return;
    }
    if (g.phase == GHOST_OFF || !g.hero.shown) return;
    const GhostHero& h = g.hero;
    const int alpha = currentAlpha();
    if (alpha <= 0) return;
    const SpriteSheet* sheet = heroSheetIn(s, h.sheet);
    if (!sheet || isEmptyCell(cellAt(*sheet, h.age))) return;
    // A faint halo first, so the ghost stays readable on dark ground and on green alike.
    if (s.look.glow >= 0) {
        const int cx = (int)(h.x - cameraX) + sheet->cellWidth / 2;
        const int cy = (int)(h.y - cameraY) + sheet->cellHeight / 2;
        PlatSetBrightness(kTintR, kTintG, kTintB);
        PlatSetBlend(1, alpha * kHaloAlpha / kGhostAlpha);
        PlatDrawImageRotated(cx, cy, kHaloScale, 0.0, s.look.glow, 1, 0);
    }
    PlatSetBrightness(kTintR, kTintG, kTintB);
    PlatSetBlend(1, alpha);
    drawCell(*sheet, h.age, h.x - cameraX, h.y - cameraY, h.angle, h.scale, h.flip);
    PlatSetBlend(0, 0);
    PlatSetBrightness(255, 255, 255);
}
