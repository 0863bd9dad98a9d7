// run_check.h -- replay's --save-run and --verify: the game clock watched while a movie plays,
// then the run it reached written, or whether a run's claim holds said in one line.
#pragma once

#include <cstdint>

#include "options.h"
#include "replay/movie.h"

// Before the game starts, after the command line and any --movie are read. For --verify reads
// the run file into movie. Sets activeAssists from the movie's assist line (off without one),
// so that a run plays under its assists. -1 to go on, else the exit status, its line printed.
int startRunCheck(const ReplayOptions& options, Movie& movie);
// After each frame body (no allocation): true once the replay has nothing more to show, so it
// may stop (--verify: the claim holds; --save-run: the ending band was reached).
bool runCheckAfterBody();
// After the game, with the start it was played from (the movie's header and the options): for
// --save-run writes the run file, for --verify prints the verdict. The exit status: 0 when
// the run was saved or the claim holds (and when neither was asked), 1 otherwise.
int finishRunCheck(const ReplayOptions& options, const Movie& movie, int64_t bodies);
