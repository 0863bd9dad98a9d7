// input_recorder.h -- writes the input the game reads as a movie while it is played.
#pragma once

#include <cstdint>

// Starts a movie in path: a comment and the seed the game was given; the pad count follows
// before the first input line. False, with nothing recorded, when the file cannot be written.
bool platRecorderOpen(const char* path, uint32_t seed);
// Ends the last run and closes the file; false when something could not be written.
bool platRecorderClose();
bool platRecording();

// What the backend's devices gave the game; each returns its argument. A frame body's input is
// the first reading after the body before it.
int32_t platRecordInput(int32_t bits);
int platRecordKey(int scanCode, int down);
// After each frame body: the body's input joins the movie. Runs of the same input share a line,
// and what has been recorded reaches the file at least every half second, so that a crash
// leaves the movie up to then.
void platRecordFrameBody();
