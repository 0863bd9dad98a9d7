// sdl_tool_hooks.h -- what tests and tools reach into the SDL backend for: the back buffer's
// pixels, PNG files, a virtual controller, and window-system events.
#pragma once

#include <cstdint>

// The back buffer as 800 x 600 ARGB pixels; false when there is none.
bool PlatSdlReadPixels(uint32_t* argb);
bool PlatSdlSaveScreenshot(const char* path);
// Writes w x h ARGB pixels as a PNG; for tools and test fixtures.
bool PlatSdlWritePng(const char* path, int w, int h, const uint32_t* argb);
// A virtual game controller for tests: attaches one (false on failure) and presses its buttons
// (SDL_GameControllerButton numbering: 0 = A, 1 = B, 2 = X, 3 = Y, ...).
bool PlatSdlAttachVirtualPad();
void PlatSdlDetachVirtualPad();
void PlatSdlSetVirtualPadButton(int button, bool down);
// Queues a key event as the window system would (key names as SDL spells them: "X", "Return").
void PlatSdlPushKey(const char* keyName, bool down, bool repeat, bool alt);
// Queues the close request a window manager sends when the window's close button is clicked.
void PlatSdlPushWindowClose();
// Queues the focus loss a window manager sends when the player switches to another window.
void PlatSdlPushFocusLost();
