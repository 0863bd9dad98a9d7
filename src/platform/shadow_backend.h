// shadow_backend.h -- the backend a hidden game runs on beside the player's: loads reach the real
// backend, draws and sounds reach nothing, input and the clock are the hidden game's own.
#pragma once

#include <cstdint>

#include "platform/backend.h"

// Switched in with PlatUseBackend around each frame of the hidden game, and out again before the
// player's frame goes on. Pictures and sounds are loaded by the real backend, so sizes and
// handles are real; a file loaded before gets the same handle again while the real backend still
// holds it, so hidden games started one after another take no more of its slots. Nothing is
// drawn, played, stopped or released, so the player's screen, mix and pictures stay untouched.
// Input comes from setInput; the clock advances only by its own flips and waits, as the runner's
// virtual clock does.
class ShadowBackend final : public PlatBackend {
public:
    // Forgets input and clock; `real` takes the loads until the next wrap (a new real backend
    // forgets the files it was given too).
    void wrap(PlatBackend* real);
    // What the next frame body reads: PadBits, Escape and Enter, the pads connected.
    void setInput(int32_t bits, bool escape, bool enter, int pads);

    int init() override { return 0; }
    void end() override {}
    int flip() override;
    int pumpMessages() override { return 0; }
    int clearScreen() override { return 0; }
    int keyDown(int scanCode) override;
    int padCount() override { return pads; }
    int32_t readInput() override { return bits; }
    int32_t nowMs() override { return (int32_t)(int64_t)clockMs; }
    void waitMs(int ms) override;

    int32_t loadImage(const char* path) override;
    void imageSize(int32_t image, int* w, int* h) override;
    void releaseAllImages() override {}
    void drawImage(int32_t, int, int, int, int, float, float, float, float, double, int,
                   int) override {}
    void drawBox(int, int, int, int, int32_t, int) override {}

    int32_t loadSound(const char* path, int buffers) override;
    // The sound itself: a copy to play would only take a slot of the real backend each frame.
    int32_t duplicateSound(int32_t sound, int) override { return sound; }
    void playSound(int32_t, int) override {}
    void playCue(int32_t) override {}
    void stopSound(int32_t) override {}
    int soundPlaying(int32_t) override { return 0; }
    void setVolume(int, int32_t) override {}
    void releaseAllSounds() override {}
    void pauseSounds(bool) override {}
    const char* soundFile(int32_t sound) override;

private:
    static const int kRemembered = 256;  // files remembered; more are loaded each time
    static const int kPathSize = 160;
    struct Loaded {
        char path[kPathSize];
        bool sound;
        int32_t handle;
    };
    int32_t load(const char* path, bool sound, int buffers);

    Loaded loaded[kRemembered];
    int loadedCount = 0;
    PlatBackend* real = nullptr;
    int32_t bits = 0;
    bool escape = false, enter = false;
    int pads = 0;
    double clockMs = 0.0;
};
