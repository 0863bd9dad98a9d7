// headless.h -- the recording backend tests run on: scripted input, virtual clock, logged draws and
// sounds.
#pragma once

#include <cstdint>

class PlatBackend;
PlatBackend* PlatHeadlessBackend();

enum HeadlessDrawOp { HDRAW_IMAGE, HDRAW_BOX };

struct HeadlessDraw {
    int op;
    int32_t image;
    int srcX, srcY, srcW, srcH;  // source rectangle; whole image when srcW is 0
    float x, y, w, h;            // destination (top-left and size, before rotation)
    double angle;
    int transparent, flip;
    int32_t colour = 0;
    int filled = 0;
    int blendMode = 0, blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
};

enum HeadlessSoundOp { HSOUND_PLAY, HSOUND_STOP, HSOUND_VOLUME, HSOUND_PAUSE, HSOUND_RESUME };

struct HeadlessSound {
    int op;
    int32_t sound;
    const char* path;  // as loaded, slashes normalised
    int playType;
    int volume;
    int flip;  // number of flips before the call
};

// Makes the headless backend the active one and forgets everything it held.
void headlessStart();
// Input for every later frame, or a function of the flip count.
void headlessSetInput(int32_t bits);
void headlessSetInputFunction(int32_t (*fn)(int flip, void* ctx), void* ctx);
void headlessSetKey(int scanCode, bool down);
// PlatPauseRequest answers fn(flips so far); null = never a request.
void headlessSetPauseFunction(int (*fn)(int flip, void* ctx), void* ctx);
void headlessSetPadCount(int n);
// PlatFlip fails from the flip after the n-th on (n < 0: never), which ends a scene loop.
void headlessSetFlipLimit(int n);
int headlessFlipCount();
// Pretend files, for tests that must not depend on generated assets.
void headlessDefineImage(const char* path, int w, int h);
void headlessDefineSound(const char* path);

const HeadlessDraw* headlessDraws(int* count);
void headlessClearDraws();
const HeadlessSound* headlessSounds(int* count);
void headlessClearSounds();
// Cues played (PlatPlayCue) since headlessStart; they are not in the sound log.
int headlessCueCount();
// Path of a loaded sound handle, or null.
const char* headlessSoundPath(int32_t sound);
int headlessSoundVolume(int32_t sound);
