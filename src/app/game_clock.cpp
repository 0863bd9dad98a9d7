// game_clock.cpp -- counting game-scene frame bodies into the game's and the band's time.
#include "app/game_clock.h"

#include <cstdio>

GameClock gameClock;

void resetGameClock() { gameClock = GameClock(); }

void tickGameClock(int band, bool stageCleared) {
    GameClock& c = gameClock;
    c.clearedBand = -1;
    c.reachedEnd = false;
    // A band is timed from the first frame it is entered; a continue in it goes on counting.
    if (band != c.band) {
        c.band = band;
        c.bandFrames = 0;
        c.bandCleared = false;
        if (band == kEndingBand) c.reachedEnd = true;
    }
    c.gameFrames += 1;
    if (c.bandCleared) return;
    c.bandFrames += 1;
    if (stageCleared) {
        c.bandCleared = true;
        c.clearedBand = band;
    }
}

int formatClock(int64_t frames, char* out, int size) {
    if (frames < 0) frames = 0;
    const int64_t hundredths = frames * 100 / 60;
    const int n =
        std::snprintf(out, (size_t)size, "%lld:%02lld.%02lld", (long long)(hundredths / 6000),
                      (long long)(hundredths / 100 % 60), (long long)(hundredths % 100));
    return n < 0 ? 0 : n;
}
