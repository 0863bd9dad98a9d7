// sdl_window.cpp -- the desktop window's manners: a kept back buffer, even scaling, the hidden
// mouse pointer, the remembered full-screen choice, and pause requests.
#include "platform/sdl_window.h"

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "platform/window_settings.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* backBuffer = nullptr;  // null: drawing goes straight into the window
int pictureW = 0, pictureH = 0;
Uint32 lastPointerMove = 0;
bool pointerShown = true;
int pauseRequest = PAUSE_NONE;

bool isFullscreen() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

void showPointerAsDue() {
    bool want = windowPointerShown(isFullscreen(), SDL_GetTicks() - lastPointerMove);
    if (want == pointerShown) return;
    SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
    pointerShown = want;
}

// A focus loss or an unplugged pad must leave the game paused, whatever a key did in the same
// pump.
void ask(int request) {
    if (request > pauseRequest) pauseRequest = request;
}

}  // namespace

void sdlWindowOpen(SDL_Window* win, SDL_Renderer* ren, int w, int h) {
    window = win;
    renderer = ren;
    pictureW = w;
    pictureH = h;
    char path[1024];
    if (windowSettingsPath(path, sizeof path) && windowReadFullscreen(path))
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    backBuffer =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (backBuffer && SDL_SetRenderTarget(renderer, backBuffer) == 0) {
        SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
        // A new target texture holds whatever the memory held: start from black.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    } else {
        if (backBuffer) SDL_DestroyTexture(backBuffer);
        backBuffer = nullptr;
        SDL_RenderSetLogicalSize(renderer, w, h);
    }
    lastPointerMove = SDL_GetTicks();
    pointerShown = true;
    SDL_ShowCursor(SDL_ENABLE);
    showPointerAsDue();
    pauseRequest = PAUSE_NONE;
}

void sdlWindowClose() {
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (window) SDL_ShowCursor(SDL_ENABLE);
    backBuffer = nullptr;
    renderer = nullptr;
    window = nullptr;
}

void sdlWindowPresent() {
    if (!renderer) return;
    // Asked with no target set: with one, SDL answers the target's size.
    if (backBuffer) SDL_SetRenderTarget(renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    if (backBuffer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        PictureRect r = windowPictureRect(outW, outH, pictureW, pictureH);
        SDL_Rect to = {r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer, backBuffer, nullptr, &to);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, backBuffer);
    } else {
        SDL_RenderSetIntegerScale(
            renderer, outW >= 2 * pictureW && outH >= 2 * pictureH ? SDL_TRUE : SDL_FALSE);
        SDL_RenderPresent(renderer);
    }
    showPointerAsDue();
}

void sdlWindowToggleFullscreen() {
    if (!window) return;
    bool full = !isFullscreen();
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    char path[1024];
    if (windowSettingsPath(path, sizeof path) && !windowWriteFullscreen(path, full))
        std::fprintf(stderr, "sevenarms: cannot save the screen mode in %s\n", path);
    showPointerAsDue();
}

void sdlWindowBeginPump() { pauseRequest = PAUSE_NONE; }

void sdlWindowEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            lastPointerMove = SDL_GetTicks();
            showPointerAsDue();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_P ||
                                  e.key.keysym.scancode == SDL_SCANCODE_PAUSE))
                ask(PAUSE_TOGGLE);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) ask(PAUSE_TOGGLE);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ask(PAUSE_HOLD);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                ask(PAUSE_HOLD);
            break;
        default:
            break;
    }
}

int sdlWindowPauseRequest() { return pauseRequest; }

void platSdlPushFocusLost() {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}
