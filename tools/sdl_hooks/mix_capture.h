// mix_capture.h -- recording the game's mix as a WAV file in step with the frames, so that every
// run of the same input writes the same file byte for byte.
#pragma once

// Before PlatInit: the mix goes to SDL's disk driver (which mixes as fast as it is asked to, into
// nowhere) and is recorded into path once the mixer opens. The path should be absolute: the
// platform changes folder. Give mixCaptureOpened to the backend as its soundOpened hook.
void mixCaptureInto(const char* path);
void mixCaptureOpened(void* ctx);
// As each frame ends, before its picture shows: lets the mixer reach the frame's end and waits
// for it.
void mixCaptureFrameEnded();
// After PlatEnd: completes the file's header. False when the recording failed or never began.
bool mixCaptureFinish();
