// backend.h -- the seam behind the Plat* functions: the SDL backend and the headless recording one.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Most plays of one sound handle that may sound at once.
const int kMaxPlaybackBuffers = 8;

// How the draws that follow are blended and tinted: every backend keeps the same.
struct PlatDrawSettings {
    int blendMode = 0, blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
};

// Arguments reach a backend already shaped by the Plat* layer: brightness, blend parameter and
// volume within 0..255, blend mode 0 or 1, playback buffers within 1..kMaxPlaybackBuffers, and
// drawing sizes positive. Handles use the encoding of handles.h.
class PlatBackend {
public:
    virtual ~PlatBackend() = default;
    virtual int init() = 0;
    virtual void end() = 0;
    virtual int flip() = 0;
    virtual int pumpMessages() = 0;
    // PAUSE_* of the last pump; backends without a player never ask for one.
    virtual int pauseRequest() { return 0; }
    virtual int clearScreen() = 0;
    virtual int keyDown(int scanCode) = 0;
    virtual int padCount() = 0;
    virtual int32_t readInput() = 0;
    virtual int32_t nowMs() = 0;
    virtual void waitMs(int ms) = 0;

    virtual int32_t loadImage(const char* path) = 0;
    virtual void imageSize(int32_t image, int* w, int* h) = 0;
    virtual void releaseAllImages() = 0;
    // Every picture call of the game ends here: a source rectangle (w or h <= 0 = whole image)
    // drawn into a destination, scaled and rotated about the destination's centre.
    virtual void drawImage(int32_t image, int srcX, int srcY, int srcW, int srcH, float dstX,
                           float dstY, float dstW, float dstH, double angle, int transparent,
                           int flip) = 0;
    virtual void drawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled) = 0;
    // Kept here for both backends; a backend that wraps another passes them on instead.
    virtual void setBlend(int mode, int param) {
        drawSettings.blendMode = mode;
        drawSettings.blendParam = param;
    }
    virtual void setBrightness(int r, int g, int b) {
        drawSettings.brightR = r;
        drawSettings.brightG = g;
        drawSettings.brightB = b;
    }

    virtual int32_t loadSound(const char* path, int buffers) = 0;
    virtual int32_t duplicateSound(int32_t sound, int buffers) = 0;
    virtual void playSound(int32_t sound, int playType) = 0;
    // A backend that reports the sounds it plays leaves a cue out; by default it is a sound.
    virtual void playCue(int32_t sound) { playSound(sound, PLAY_ONCE); }
    virtual void stopSound(int32_t sound) = 0;
    virtual int soundPlaying(int32_t sound) = 0;
    virtual void setVolume(int volume, int32_t sound) = 0;
    virtual void releaseAllSounds() = 0;
    virtual void pauseSounds(bool paused) = 0;
    // File a sound handle was loaded from, slashes normalised; null for a bad handle.
    virtual const char* soundFile(int32_t sound) = 0;

protected:
    PlatDrawSettings drawSettings;
};

// The backend every Plat* call goes to; the SDL one unless a test or tool chose another.
void PlatUseBackend(PlatBackend* backend);
// The backend Plat* calls reach now, for a backend that wraps it for a while.
PlatBackend* PlatActiveBackend();
PlatBackend* PlatSdlBackend();

// "sound\Jump.mp3" -> "sound/Jump.mp3"; false when it does not fit.
bool PlatNormalisePath(const char* path, char* out, int outSize);

// File of a sound handle, for tools that report what plays; null for a bad handle.
const char* PlatSoundFile(int32_t sound);

// Replaces the clock-based seed of PlatSeedRandom, so runs can be repeated.
void PlatFixRandomSeed(bool fixed, uint32_t seed);
// The generator's whole state, for tools that save a game and try moves from it.
uint32_t PlatRandomState();
void PlatSetRandomState(uint32_t state);
