// sdl_options.h -- how tools run the SDL backend: offscreen, on a virtual clock, with scripted
// input.
#pragma once

#include <cstdint>

struct PlatSdlOptions {
    bool offscreen = false;     // software rendering into an 800 x 600 surface, no window
    bool virtualClock = false;  // PlatNowMs advances 1000/60 ms per flip; PlatWaitMs never sleeps
    bool pace = true;           // hold each step to 1/60 s
    bool dummyAudio = false;    // mix into the dummy audio driver
    bool pauseRequests = true;  // pass on the player's pause keys, focus loss and unplugging
    // Replace the devices when set.
    int32_t (*input)(void* ctx) = nullptr;
    int (*keyDown)(int scanCode, void* ctx) = nullptr;
    int padCount = -1;  // -1 = count real controllers
    // Shown what the devices gave the game (each returns its argument), as a recorder needs.
    int32_t (*inputSeen)(int32_t bits) = nullptr;
    int (*keySeen)(int scanCode, int down) = nullptr;
    // Called at each flip before the picture is shown; false fails the flip, which ends the
    // program.
    bool (*beforePresent)(void* ctx) = nullptr;
    void (*afterPresent)(void* ctx) = nullptr;
    void (*soundStarted)(const char* path, void* ctx) = nullptr;
    // Called once the mixer is open, before the game names any sound.
    void (*soundOpened)(void* ctx) = nullptr;
    // Called when the display is lost, before the process ends with status 1 (PlatWatchDisplay).
    void (*displayLost)() = nullptr;
    void* ctx = nullptr;
};

// Must be called before PlatInit.
void PlatSdlConfigure(const PlatSdlOptions& options);
// From now on each picture the window shows carries a small mark in its corner: an output the
// player asked for (a movie, a trace) could not be written. Nothing is drawn until it is called.
void PlatSdlShowOutputFailed();
