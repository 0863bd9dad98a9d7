// assists.h -- the assists in effect for a game: a record the scenes read around the rules. The
// game fills it from the player's settings when a game starts; replay fills it from a run file's
// `assist` line; tests set it. All off is the game as it always was.
#pragma once

#include <cstddef>

struct Assists {
    int speed = 100;        // percent of full speed: 50..100 in tens
    int extraHearts = 0;    // added at every band start, up to the game's maximum
    bool invincible = false;
    int charge = 0;         // AssistCharge: hold, tap or auto
    bool skipSequences = false;
    bool keepLevel = false;
};

// The assists of the game in progress. Off unless the game (from the settings) or a run file
// turns them on; tools and tests start with them off.
extern Assists activeAssists;

// True when any assist changes the game (speed below 100 counts: a slower game is easier).
bool assistsOn(const Assists& a);
// The assists as a run file's `assist` line says them after the word: "none", or the settings'
// names of those that are on, e.g. "assist.speed=80 assist.charge=tap". The length written.
int formatAssists(const Assists& a, char* out, size_t size);
// Reads formatAssists' words back; false (a, untouched) on an unknown name or a bad value.
bool parseAssists(const char* words, Assists& a);
// The assists the player's settings ask for (for the game, never for tools).
Assists assistsFromSettings();
