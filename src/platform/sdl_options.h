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
    // When set, the mix is recorded here as WAV in step with the frames instead of played.
    const char* audioFile = nullptr;
    // Replace the devices when set.
    int32_t (*input)(void* ctx) = nullptr;
    int (*keyDown)(int scanCode, void* ctx) = nullptr;
    int padCount = -1;  // -1 = count real controllers
    // Called at each flip before the picture is shown; false fails the flip, which ends the
    // program.
    bool (*beforePresent)(void* ctx) = nullptr;
    void (*afterPresent)(void* ctx) = nullptr;
    void (*soundStarted)(const char* path, void* ctx) = nullptr;
    void* ctx = nullptr;
};

// Must be called before PlatInit.
void platSdlConfigure(const PlatSdlOptions& options);
// The back buffer as 800 x 600 ARGB pixels; false when there is none.
bool platSdlReadPixels(uint32_t* argb);
bool platSdlSaveScreenshot(const char* path);
// Writes w x h ARGB pixels as a PNG; for tools and test fixtures.
bool platSdlWritePng(const char* path, int w, int h, const uint32_t* argb);
// A virtual game controller for tests: attaches one (false on failure) and presses its buttons
// (SDL_GameControllerButton numbering: 0 = A, 1 = B, 2 = X, 3 = Y, ...).
bool platSdlAttachVirtualPad();
void platSdlDetachVirtualPad();
void platSdlSetVirtualPadButton(int button, bool down);
// Queues a key event as the window system would (key names as SDL spells them: "X", "Return").
void platSdlPushKey(const char* keyName, bool down, bool repeat, bool alt);
// Queues the close request a window manager sends when the window's close button is clicked.
void platSdlPushWindowClose();
// Queues the focus loss a window manager sends when the player switches to another window.
void platSdlPushFocusLost();
