// sdl_tool_hooks.cpp -- what tests and tools reach into the SDL backend for: the back buffer's
// pixels, PNG files, a virtual controller, and window-system events.
#include "sdl_tool_hooks.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl_backend.h"
#include "png_writer.h"

// Copies the SDL renderer's picture into memory, turns pixel arrays into PNG files through
// PlatSavePng, and feeds made-up input to the backend. The virtual pad lives in two file-level
// variables, so button presses do nothing until it has been attached. Keys and window events go
// onto SDL's event queue and take effect when the backend next reads it.
bool PlatSdlReadPixels(uint32_t* argb) {
    SDL_Renderer* renderer = sdlRenderer();
    if (!renderer) return false;
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb,
                                kSdlScreenW * 4) == 0;
}

bool PlatSdlSaveScreenshot(const char* path) {
    // At 32 bits a row takes kSdlScreenW * 4 bytes, the pitch PlatSdlReadPixels writes with, so it
    // can fill the surface directly.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kSdlScreenW, kSdlScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = PlatSdlReadPixels((uint32_t*)s->pixels);
    if (ok) {
        // Opaque output: the back buffer's alpha is meaningless.
        uint32_t* p = (uint32_t*)s->pixels;
        for (int i = 0; i < kSdlScreenW * kSdlScreenH; ++i) p[i] |= 0xff000000u;
        ok = PlatSavePng(s, path);
    }
    SDL_FreeSurface(s);
    return ok;
}

bool PlatSdlWritePng(const char* path, int w, int h, const uint32_t* argb) {
    // The surface borrows argb instead of copying it: rows must be tightly packed, and freeing the
    // surface leaves the caller's pixels alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom((void*)argb, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = PlatSavePng(s, path);
    SDL_FreeSurface(s);
    return ok;
}

namespace {
int virtualPadIndex = -1;
SDL_Joystick* virtualPad = nullptr;
}  // namespace

bool PlatSdlAttachVirtualPad() {
    // A test window never has focus, and SDL drops pad input of unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    virtualPadIndex = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualPadIndex < 0) return false;
    // If opening fails the index stays set, so PlatSdlDetachVirtualPad can still remove the
    // device.
    virtualPad = SDL_JoystickOpen(virtualPadIndex);
    return virtualPad != nullptr;
}

void PlatSdlDetachVirtualPad() {
    // Closed before it is detached, and each half tested alone, since an attached pad may have
    // failed to open.
    if (virtualPad) SDL_JoystickClose(virtualPad);
    if (virtualPadIndex >= 0) SDL_JoystickDetachVirtual(virtualPadIndex);
    virtualPad = nullptr;
    virtualPadIndex = -1;
}

void PlatSdlSetVirtualPadButton(int button, bool down) {
    if (virtualPad) SDL_JoystickSetVirtualButton(virtualPad, button, down ? 1 : 0);
}

void PlatSdlPushKey(const char* keyName, bool down, bool repeat, bool alt) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // The name picks a physical key; the key code is then derived from it through the current
    // layout, so the two agree.
    e.key.keysym.scancode = SDL_GetScancodeFromName(keyName);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

namespace {

// The window ID stays 0 from SDL_zero, so the event names no particular window.
void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = (Uint8)event;
    SDL_PushEvent(&e);
}

}  // namespace

void PlatSdlPushWindowClose() { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

void PlatSdlPushFocusLost() { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }
