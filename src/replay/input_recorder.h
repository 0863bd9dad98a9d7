// input_recorder.h -- writes the input the game reads as a movie while it is played.
#pragma once

#include <cstddef>
#include <cstdint>

// Starts a movie in path: a comment and the seed the game was given; the pad count follows
// before the first input line. False, with nothing recorded, when the file cannot be written.
bool recorderOpen(const char* path, uint32_t seed);
// Ends the last run and closes the file; false when something could not be written.
bool recorderClose();
bool recorderRunning();
// Whether a write has failed; the first failure is told on stderr as it happens. The file then
// ends with its last whole line, and later flushes try the waiting lines again.
bool recorderFailed();
// Writes everything recorded up to the last frame body now; for a program about to end at once.
void recorderFlushNow();
// The write(2) the recorder calls, replaced by tests to make writes fail; null restores it.
using RecorderWrite = long (*)(int fd, const void* data, size_t size);
void recorderUseWrite(RecorderWrite write);

// What the backend's devices gave the game; each returns its argument. A frame body's input is
// the first reading after the body before it.
int32_t recordInput(int32_t bits);
int recordKey(int scanCode, int down);
// After each frame body: the body's input joins the movie. Runs of the same input share a line,
// and what has been recorded reaches the file at least every half second, so that a crash
// leaves the movie up to then.
void recordFrameBody();
