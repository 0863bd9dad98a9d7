// game_clock.h -- the game's clock in frames (60 a second): the whole game's and the band's. It
// watches the game scene after each of its frame bodies and never feeds back into the rules.
#pragma once

#include <cstdint>

const int kEndingBand = 5;  // reaching it finishes the whole game

struct GameClock {
    int64_t gameFrames = 0;  // game-scene frame bodies since the game began
    int64_t bandFrames = 0;  // since the band in play was first entered
    int band = -1;           // the band being timed; -1 before the first game frame
    bool bandCleared = false;  // its clear has begun; the band's time is final
    // Set for the one body in which they happened, cleared by the next.
    int clearedBand = -1;     // a band's stage clear began (its time is bandFrames)
    bool reachedEnd = false;  // the ending band's first frame (the game's time is gameFrames)
};

extern GameClock gameClock;

// Back to a game not yet begun (a new game from the title).
void resetGameClock();
// After a game-scene frame body: the band now in play and whether its clear has begun.
void tickGameClock(int band, bool stageCleared);

// "1:02.50" (minutes, seconds, hundredths) for a count of frames; the length written.
int formatClock(int64_t frames, char* out, int size);
