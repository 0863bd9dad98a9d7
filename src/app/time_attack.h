// time_attack.h -- a cleared band played alone and timed, chosen on the records screen: it starts
// with the weapon it was first cleared with, its input is kept as a movie (a best run's file and
// the ghost of later races), and its clear returns to the records screen.
#pragma once

#include <cstdint>

#include "app/ghost_run.h"
#include "replay/movie.h"

struct GameSceneState;

// Starts band `band` alone at the next game scene (a player's game only), on a seed from the
// clock; tests give theirs.
void timeAttackBegin(int band);
void timeAttackBeginSeeded(int band, uint32_t seed);
bool timeAttackActive();
int timeAttackBand();
// The movie of the run so far (seed, band, weapon, level, every frame body's input).
const Movie& timeAttackMovie();

// The input the game reads (PlatWatchInput); kept while a time attack runs. Each returns its
// argument.
int32_t timeAttackSeeInput(int32_t bits);
int timeAttackSeeKey(int scanCode, int down);
// After every frame body of any scene.
void timeAttackNoteBody();

// Before each game-scene frame body: the ghost of the best run takes its step.
void timeAttackBeforeBody();
// After a game-scene frame body: false when the clear has handed over and the scene must end,
// back to the records screen.
bool timeAttackAfterBody(const GameSceneState& s);
// At the title: ends a time attack left by QUIT TO TITLE; true once after one that ended at its
// clear, when the records screen opens again.
bool timeAttackEndAtTitle();
// The ghost of the last time attack as it was when the run ended (GHOST_OFF: it had none).
GhostStatus timeAttackGhost();
// False when the run outgrew its movie, which is then not kept.
bool timeAttackMovieWhole();

// Writes a best run's file: the run's movie claiming band `band` cleared in `frames`.
bool writeBestRun(const char* path, const Movie& movie, int band, int64_t frames);
