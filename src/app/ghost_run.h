// ghost_run.h -- a ghost: a recorded run played by a second, hidden game beside the player's, its
// hero drawn see-through in the player's world.
#pragma once

#include <cstdint>

struct GameSceneState;
struct Movie;

// Why a movie cannot be a ghost.
enum GhostRefusal {
    GHOST_ACCEPTED,
    GHOST_NO_BAND,     // the movie starts at the title, not at a band
    GHOST_OTHER_BAND,  // it starts at another band than the player's
    GHOST_NO_GAME,     // the game's singletons do not exist yet
};
const char* ghostRefusalText(GhostRefusal why);

// Where the ghost is in its life.
enum GhostPhase {
    GHOST_OFF,          // never started, stopped or refused
    GHOST_RACING,       // each ghostStep runs a frame body
    GHOST_MOVIE_ENDED,  // its input ran out: it stays where it is and fades
    GHOST_LEFT_GAME,    // its game left the game scene (a game over, an Escape): likewise
};

// Sets up the hidden game as a replay of the movie from a fresh program would: the movie's band,
// weapon and level as a continue enters them, seeded from its seed, on a game state of its own.
// `band` is the player's band; a movie that starts elsewhere is refused. Call after the platform
// has started and the singletons exist, outside a frame body of the ghost. It copies the movie
// and loads the scene's pictures and sounds through the real backend (a later start gets the same
// handles back while that backend holds them); the player's state, clock and backend are left as
// they were. A start, even a refused one, ends the ghost before it.
GhostRefusal ghostStart(const Movie& movie, int band);

// One frame body of the hidden game with the movie's next input, counted and presented as the
// frame loop does, on the shadow backend: it draws nothing, plays nothing and reads no real
// input. Every piece of the player's state is saved before and loaded back after, so the
// player's game runs as it would without a ghost. Allocates nothing. Once the ghost has stopped
// racing it only ages its fade. The player's frame shows the hero as the ghost's last body left
// it: step the ghost before each of the player's bodies (or once ahead) for both to show one
// frame.
void ghostStep();

// Forgets the ghost; drawGhostHero draws nothing after it.
void ghostStop();

// The ghost's hero as its last body showed him: which sheet (resolved in the player's scene when it
// is drawn), the frame of its animation, where it is in the world and which way it faces.
enum GhostSheet {
    GHOST_STAND,
    GHOST_JUMP,
    GHOST_DAMAGE,
    GHOST_RUN,
    GHOST_DEATH,
    GHOST_DEAD,
    GHOST_THROW_POSE
};
struct GhostHero {
    bool shown = false;  // false while it blinks out, or once it is gone
    int sheet = GHOST_STAND;
    int32_t age = 0;           // frames into the sheet's animation
    float x = 0.0f, y = 0.0f;  // top-left in world pixels
    double angle = 0.0, scale = 1.0;
    int flip = 0;   // 1 = facing left
    int alpha = 0;  // the see-through amount it is drawn with, 0..255
};
// False when no ghost is started.
bool ghostHero(GhostHero& out);

struct GhostStatus {
    int phase = GHOST_OFF;
    int band = -1;             // where it started
    int bandNow = -1;          // where its hero is now
    int64_t bodies = 0;        // frame bodies it has run
    int64_t clearFrames = -1;  // its band time at its clear (the game clock's bandFrames), -1
                               // before it has cleared its starting band
    int hearts = 0;
    bool dead = false;
};
GhostStatus ghostStatus();

// "+1.23" or "-0.50": seconds and hundredths of (player's frames - ghost's frames), as a race
// shows the time against the best. The length written.
int formatGhostDelta(int64_t deltaFrames, char* out, int size);

// Called by the game scene in its drawing, after the stage and its actors and before the
// player's hero: the ghost's hero, see-through and tinted, at its world position less the
// player's camera; nothing without a ghost. Inside the ghost's own body it draws nothing and
// notes instead the hero that body shows (what ghostHero gives). Leaves the blend and brightness
// as every drawing pass leaves them (opaque, untinted).
void drawGhostHero(GameSceneState& s);
