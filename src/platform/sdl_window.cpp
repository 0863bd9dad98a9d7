// sdl_window.cpp -- the desktop window's manners: a kept back buffer, even scaling, the hidden
// mouse pointer, the remembered full-screen choice, and pause requests.
#include "platform/sdl_window.h"

#include <SDL_syswm.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#ifndef _WIN32
#include <glob.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/window_settings.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* backBuffer = nullptr;  // null: drawing goes straight into the window
// The software renderer draws into the window's own surface, which keeps its picture across a
// present: at the picture's size no target texture is needed in between.
bool surfaceKeeps = false;
bool straight = false;  // drawing into the window now, not into backBuffer
int pictureW = 0, pictureH = 0;
Uint32 lastPointerMove = 0;
bool pointerShown = true;
int pauseRequest = PAUSE_NONE;
// What of the settings the window carries out now.
int shownScale = 1;
int shownVsync = 0;

// Full screen on an X server without a window manager: nobody would carry out SDL's request, so
// the window itself is moved and sized over the display. The windowed place it had.
bool bareFullscreen = false;
SDL_Rect windowedPlace = {0, 0, 0, 0};

bool isFullscreen() {
#ifdef __EMSCRIPTEN__
    EmscriptenFullscreenChangeEvent status;
    return window && emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
#else
    return window && (bareFullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN));
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager names itself on the root window (EWMH); a bare X server has none.
bool windowManagerRuns() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* d = info.info.x11.display;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &left, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}
#else
bool windowManagerRuns() { return true; }
#endif

void setFullscreen(bool full) {
    if (full == isFullscreen()) return;
    if (!full && bareFullscreen) {
        bareFullscreen = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedPlace.w, windowedPlace.h);
        SDL_SetWindowPosition(window, windowedPlace.x, windowedPlace.y);
        return;
    }
    SDL_Rect screen;
    if (full && !windowManagerRuns() &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) == 0) {
        SDL_GetWindowPosition(window, &windowedPlace.x, &windowedPlace.y);
        SDL_GetWindowSize(window, &windowedPlace.w, &windowedPlace.h);
        bareFullscreen = true;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        return;
    }
#ifdef __EMSCRIPTEN__
    // The canvas keeps the picture's size and the browser scales it, sharply: SDL's full screen
    // would give the canvas the screen's size (or fail on a screen lower than the picture), and
    // every frame would then be scaled in software. Carried out at the next key or click event.
    if (full) {
        EmscriptenFullscreenStrategy strategy;
        std::memset(&strategy, 0, sizeof strategy);
        strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
        strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
        strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_NEAREST;
        emscripten_request_fullscreen_strategy("#canvas", 1, &strategy);
    } else {
        emscripten_exit_fullscreen();
    }
#else
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#endif
}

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

// Whether this machine has a GPU the GL driver could use: without a render node Mesa runs GL
// on its software rasterizer. Cheap, unlike starting GL to ask it. Windows always has Direct3D.
bool gpuPresent() {
#ifdef _WIN32
    return true;
#elif defined(__EMSCRIPTEN__)
    // WebGL on a GPU; not where the browser would run it on a software rasterizer (SwiftShader),
    // which it refuses when asked to fail on a major performance caveat.
    return MAIN_THREAD_EM_ASM_INT({
        try {
            var gl = document.createElement('canvas').getContext(
                'webgl', {failIfMajorPerformanceCaveat: true});
            if (!gl) return 0;
            var info = gl.getExtension('WEBGL_debug_renderer_info');
            var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : String();
            var lose = gl.getExtension('WEBGL_lose_context');
            if (lose) lose.loseContext();
            return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 0 : 1;
        } catch (e) {
            return 0;
        }
    }) != 0;
#else
    const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (soft && *soft && std::strcmp(soft, "0") != 0) return false;
    glob_t g;
    bool found = glob("/dev/dri/renderD*", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    return found || access("/dev/nvidia0", F_OK) == 0;
#endif
}

// GL_RENDERER of the renderer's current context names Mesa's software rasterizers.
bool glIsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    const char* name = getString ? (const char*)getString(0x1F01) : nullptr;  // GL_RENDERER
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "swrast"));
}

SDL_Renderer* softwareRenderer(SDL_Window* w) {
    // Straight to the window (XShm on X11), not through a GL texture the size of the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Unbatched, as offscreen: a batch longer than any before would grow SDL's command list
    // inside a frame, and the software renderer gains nothing from batching.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "0");
    return SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* sdlChooseRenderer(SDL_Window* w) {
    const char* forced = std::getenv("SEVENARMS_RENDERER");
    if (forced && (!*forced || !std::strcmp(forced, "auto"))) forced = nullptr;
    const char* fellBack = nullptr;
    SDL_Renderer* r = nullptr;
    if (forced ? !std::strcmp(forced, "software") : !gpuPresent()) {
        r = softwareRenderer(w);
    } else {
        if (forced)
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, std::strcmp(forced, "gl") ? forced : "opengl");
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
        if (r && !forced && glIsSoftware(r)) {
            SDL_DestroyRenderer(r);
            r = nullptr;
            fellBack = "GL runs on a software rasterizer";
        } else if (!r) {
            fellBack = forced ? "the forced renderer did not start" : "no accelerated renderer";
        }
        if (!r) r = softwareRenderer(w);
    }
    SDL_RendererInfo info;
    if (r && (forced || fellBack) && SDL_GetRendererInfo(r, &info) == 0)
        std::fprintf(stderr, "sevenarms: renderer %s (%s)\n", info.name,
                     fellBack ? fellBack : "SEVENARMS_RENDERER");
    return r;
}

namespace {

// Draws the next picture straight into the window when its surface keeps it and is exactly the
// picture's size, else into the back buffer. Asked with no target set: with one, SDL answers the
// target's size. Read again after every present, since a window without a window manager may
// not be the size a full-screen request asked for.
void chooseTarget(int* outW, int* outH) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, outW, outH);
    straight = !backBuffer || (surfaceKeeps && *outW == pictureW && *outH == pictureH);
    if (!straight) SDL_SetRenderTarget(renderer, backBuffer);
}

// In the browser, the software renderer's picture handed to the canvas straight from the wasm
// memory: SDL's own present copies it and sets each pixel's alpha in script, the dearest step of
// a frame there. False where SDL must present.
bool showOnPage() {
#ifdef __EMSCRIPTEN__
    if (!straight || !surfaceKeeps) return false;
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown || shown->format->format != SDL_PIXELFORMAT_BGR888 || shown->pitch != shown->w * 4)
        return false;
    SDL_RenderFlush(renderer);
    // The canvas takes red, green, blue, alpha bytes: the surface's, with its unused byte opaque.
    uint64_t* pair = (uint64_t*)shown->pixels;
    const size_t pairs = (size_t)shown->w * (size_t)shown->h / 2;
    for (size_t i = 0; i < pairs; ++i) pair[i] |= 0xff000000ff000000ull;
    if (shown->w % 2 && shown->h % 2) ((uint32_t*)shown->pixels)[pairs * 2] |= 0xff000000u;
    MAIN_THREAD_EM_ASM(
        {
            var canvas = Module['canvas'];
            var s = Module['sevenarmsShown'] || (Module['sevenarmsShown'] = {});
            if (s.canvas !== canvas) {
                s.context = canvas.getContext('2d');
                s.canvas = canvas;
                s.image = null;
            }
            if (!s.image || s.heap !== HEAPU8.buffer || s.at !== $0 || s.w !== $1 || s.h !== $2) {
                s.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
                s.heap = HEAPU8.buffer;
                s.at = $0;
                s.w = $1;
                s.h = $2;
            }
            s.context.putImageData(s.image, 0, 0);
        },
        shown->pixels, shown->w, shown->h);
    return true;
#else
    return false;
#endif
}

}  // namespace

void sdlWindowOpen(SDL_Window* win, SDL_Renderer* ren, int w, int h) {
    window = win;
    renderer = ren;
    pictureW = w;
    pictureH = h;
    bareFullscreen = false;
    shownScale = 1;
    shownVsync = 0;
    sdlWindowApplySettings();
    SDL_RendererInfo info;
    surfaceKeeps =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
    // The window's first events may hand the renderer a new window surface; take them now, so
    // that pictures are primed against the surface the frames draw into.
    SDL_PumpEvents();
    int outW = 0, outH = 0;
    chooseTarget(&outW, &outH);
    lastPointerMove = SDL_GetTicks();
    pointerShown = true;
    SDL_ShowCursor(SDL_ENABLE);
    showPointerAsDue();
    pauseRequest = PAUSE_NONE;
}

Uint32 sdlWindowDrawFormat() {
    if (!window || !surfaceKeeps) return 0;
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_SetRenderTarget(renderer, was);
    return shown ? shown->format->format : 0;
}

SDL_Surface* sdlWindowDrawSurface() {
    return window && surfaceKeeps && straight ? SDL_GetWindowSurface(window) : nullptr;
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
    int outW = 0, outH = 0;
    if (!straight) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        PictureRect r = windowPictureRect(outW, outH, pictureW, pictureH,
                                          PlatSettings().value[SET_INTEGER_SCALING] != 0);
        SDL_Rect to = {r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer, backBuffer, nullptr, &to);
    } else if (!backBuffer) {
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        SDL_RenderSetIntegerScale(
            renderer, outW >= 2 * pictureW && outH >= 2 * pictureH ? SDL_TRUE : SDL_FALSE);
    }
    if (!showOnPage()) SDL_RenderPresent(renderer);
    const bool wasStraight = straight;
    chooseTarget(&outW, &outH);
    // Into the back buffer from now on: it must hold the picture just shown.
    if (wasStraight && !straight) {
        SDL_Rect whole = {0, 0, pictureW, pictureH};
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        SDL_SetRenderTarget(renderer, backBuffer);
        if (shown && shown->w >= pictureW && shown->h >= pictureH)
            SDL_UpdateTexture(backBuffer, &whole, shown->pixels, shown->pitch);
    }
    showPointerAsDue();
}

void sdlWindowToggleFullscreen() {
    if (!window) return;
    const int full = isFullscreen() ? 0 : 1;
    if (PlatSettings().value[SET_FULLSCREEN] == full)
        sdlWindowApplySettings();
    else
        PlatChangeSetting(SET_FULLSCREEN, full);
}

void sdlWindowApplySettings() {
    if (!window) return;
    const Settings& s = PlatSettings();
    const bool full = s.value[SET_FULLSCREEN] != 0;
    setFullscreen(full);
    const int scale = s.value[SET_SCALE];
    if (!full && scale != shownScale && scale >= 1 && scale <= 4) {
        SDL_SetWindowSize(window, pictureW * scale, pictureH * scale);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        shownScale = scale;
    }
    if (s.value[SET_VSYNC] != shownVsync && renderer) {
        SDL_RenderSetVSync(renderer, s.value[SET_VSYNC] ? 1 : 0);
        shownVsync = s.value[SET_VSYNC];
    }
    showPointerAsDue();
}

void sdlWindowAskPause() { ask(PAUSE_TOGGLE); }

bool sdlWindowPicturePoint(int windowX, int windowY, int* x, int* y) {
    if (!window || !renderer) return false;
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_SetRenderTarget(renderer, was);
    if (winW <= 0 || winH <= 0) return false;
    const int px = windowX * outW / winW, py = windowY * outH / winH;
    PictureRect r = windowPictureRect(outW, outH, pictureW, pictureH,
                                      PlatSettings().value[SET_INTEGER_SCALING] != 0);
    if (straight) r = {0, 0, pictureW, pictureH};
    if (r.w <= 0 || r.h <= 0) return false;
    *x = (px - r.x) * pictureW / r.w;
    *y = (py - r.y) * pictureH / r.h;
    return *x >= 0 && *y >= 0 && *x < pictureW && *y < pictureH;
}

void sdlWindowBeginPump() { pauseRequest = PAUSE_NONE; }

void sdlWindowEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            lastPointerMove = SDL_GetTicks();
            showPointerAsDue();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ask(PAUSE_HOLD);
            break;
        case SDL_WINDOWEVENT:
            if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
                 PlatSettings().value[SET_PAUSE_ON_FOCUS_LOSS]) ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                ask(PAUSE_HOLD);
            break;
        default:
            break;
    }
}

int sdlWindowPauseRequest() { return pauseRequest; }
