// sdl_backend.cpp -- the platform over SDL2: window and drawing, step pacing, input, clock.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <malloc.h>
#include <signal.h>
#ifdef __GLIBC__
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/asset_folder.h"
#include "platform/backend.h"
#include "platform/bindings.h"
#include "platform/desktop.h"
#include "platform/handles.h"
#include "platform/image_file_checks.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/sanitizer.h"
#include "platform/sdl_options.h"
#include "platform/sdl_pictures.h"
#include "platform/sdl_sound.h"
#include "platform/sdl_window.h"
#include "platform/touch_input.h"

namespace {

const int kScreenW = kSdlScreenW;
const int kScreenH = kSdlScreenH;

// A band's pictures take tens of megabytes, and SDL zeroes every new one: first touches that the
// kernel serves a page at a time. So large blocks stay on the heap, which is never handed back
// (a later band's pictures reuse the pages the last one freed) and is backed by huge pages where
// the kernel offers them on request: a tenth of the page faults.
void keepLargeBlocksOnHugePages() {
#if defined(__GLIBC__) && !PLAT_ADDRESS_SANITIZER
    // The tuning lasts for the life of the process, so a second init after end must not grow the
    // heap by another reserve.
    static bool done = false;
    if (done) return;
    done = true;
    const int kReserve = 256 << 20;
    const uintptr_t kHuge = 2 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most glibc allows
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, kReserve);
    // The program break is read before and after the allocation; the difference is the stretch of
    // heap that has just been added.
    const uintptr_t before = (uintptr_t)sbrk(0);
    // More than the heap has spare, so it grows by the reserve; volatile, or the pair is elided.
    void* volatile grown = std::malloc(16 << 20);
    // The 16 MB block is under the mmap threshold set above, so it came from the heap. Freeing it
    // leaves the break where it is, because the free top stays below the 1 GB trim threshold.
    std::free(grown);
    const uintptr_t after = (uintptr_t)sbrk(0);
    mallopt(M_TOP_PAD, 128 << 10);  // the default again
    // Rounded up to a 2 MB boundary, where a huge page can begin: a break ending in 0x701000 gives
    // 0x800000.
    const uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
    // Nothing is advised when the heap did not grow past that boundary. The result is ignored,
    // since the game runs the same on small pages.
    if (after > from) madvise((void*)from, after - from, MADV_HUGEPAGE);
#endif
}

// SDL turns SIGINT and SIGTERM into a quit event; a hangup and a quit signal end the game the
// same way, so that it closes its files as after any other quit.
volatile sig_atomic_t quitSignalled = 0;
#ifndef _WIN32
void onQuitSignal(int) { quitSignalled = 1; }
const int kQuitSignals[] = {SIGHUP, SIGQUIT};
struct sigaction quitSignalsBefore[2];

void catchQuitSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(kQuitSignals[i], &sa, &quitSignalsBefore[i]);
}

void releaseQuitSignals() {
    for (int i = 0; i < 2; ++i) sigaction(kQuitSignals[i], &quitSignalsBefore[i], nullptr);
}
#else
void catchQuitSignals() {}
void releaseQuitSignals() {}
#endif

bool outputFailed = false;

// A red square with a white bar and dot, in the picture's top right corner.
void drawOutputFailedMark(SDL_Renderer* r) {
    const SDL_Rect mark = {kSdlScreenW - 18, 4, 14, 14};
    const SDL_Rect bar = {kSdlScreenW - 12, 6, 2, 6}, dot = {kSdlScreenW - 12, 14, 2, 2};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 200, 0, 0, 255);
    SDL_RenderFillRect(r, &mark);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderFillRect(r, &bar);
    SDL_RenderFillRect(r, &dot);
}

// What an image handle refers to. Several slots can share one picture, and the generation tells a
// handle given out before a release from one given out after it.
struct ImageSlot {
    int texture;  // index into pictures, -1 = unused
    int generation;
};

class SdlBackend final : public PlatBackend {
public:
    PlatSdlOptions options;

    int init() override {
        if (started) return 0;
        closed = enterSuppressed = latchedEscape = latchedEnter = false;
        latchedBits = 0;
        drawSettings = PlatDrawSettings();
        PlatEnterAssetFolder();
        keepLargeBlocksOnHugePages();
#ifndef __EMSCRIPTEN__  // the browser has no ALSA, and no dlopen
        sdlSoundQuietAlsa();
#endif
        if (!options.offscreen && !displayAvailable()) return failStart(whyNoDisplay);
        Uint32 systems = SDL_INIT_AUDIO | SDL_INIT_TIMER;
        if (!options.offscreen) systems |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
        if (options.dummyAudio) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!options.offscreen) PlatPreferDisplayDriver();
        if (SDL_Init(systems) != 0) {
            // Audio alone may be what failed; the game can run without it.
            if (SDL_Init(systems & ~SDL_INIT_AUDIO) != 0)
                return failStart(PlatStartFailure(!options.offscreen).c_str());
        }
        if (!options.offscreen) {
            if (!openWindow()) return failStart(SDL_GetError());
            PlatWatchDisplay(options.displayLost);
        } else {
            target =
                SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
            if (!renderer) return failStart(SDL_GetError());
        }
        const Uint32 drawFormat = window ? sdlWindowDrawFormat() : target->format->format;
        if (!pictures.start(renderer, drawFormat)) return failStart(SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
        sdlSoundOpen(options.dummyAudio);
        if (options.soundOpened) options.soundOpened(options.ctx);
        for (ImageSlot& s : images) s = {-1, 1};
        // A paced frame sleeps most of each step; woken late on a busy desktop it shows late.
        if (options.pace) SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
        quitSignalled = 0;
        catchQuitSignals();
        started = true;
        paceStart = SDL_GetPerformanceCounter();
        paceFrames = 0;
        return 0;
    }

    void end() override {
        if (!started) return;
        releaseQuitSignals();
        releaseAllImages();
        sdlSoundClose();
        if (pad) SDL_GameControllerClose(pad);
        pad = nullptr;
        destroyScreen();
        IMG_Quit();
        SDL_Quit();
        started = false;
    }

    int flip() override {
        if (!started) return -1;
        sdlSoundAwaitDecoded();
        sdlSoundFrameEnded();
        pictures.finishClear();
        if (options.beforePresent && !options.beforePresent(options.ctx)) return -1;
        if (window && outputFailed) drawOutputFailedMark(renderer);
        if (window) sdlWindowPresent();
        if (options.virtualClock) virtualMs += 1000.0 / 60.0;
        if (options.pace) pace();
        if (options.afterPresent) options.afterPresent(options.ctx);
        return 0;
    }

    int pumpMessages() override {
        if (!started) return 1;
        latchedBits = 0;
        latchedEscape = latchedEnter = false;
        refreshBindings();
        sdlWindowBeginPump();
        PlatMenuInputBeginPump();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
        takeTouches();
        if (quitSignalled) closed = true;
        return closed ? 1 : 0;
    }

    int pauseRequest() override {
        return options.pauseRequests && window ? sdlWindowPauseRequest() : PAUSE_NONE;
    }

    int clearScreen() override {
        if (!started) return -1;
        pictures.clear();
        return 0;
    }

    // A keyDown hook replaces the keyboard entirely and is asked even before init. Otherwise
    // Escape and Enter are the two codes answered, and others read as up.
    int keyDown(int scanCode) override {
        if (options.keyDown) return options.keyDown(scanCode, options.ctx);
        if (!started || options.offscreen) return 0;
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        if (scanCode == KEY_ESCAPE)
            return seenKey(scanCode, keys[SDL_SCANCODE_ESCAPE] || latchedEscape ? 1 : 0);
        if (scanCode == KEY_ENTER) {
            // After Alt+Enter both Enter keys read as up until Return is released, so switching to
            // full screen does not also confirm something in the game.
            if (enterSuppressed) return seenKey(scanCode, 0);
            bool down = keys[SDL_SCANCODE_RETURN] || keys[SDL_SCANCODE_KP_ENTER] || latchedEnter;
            return seenKey(scanCode, down ? 1 : 0);
        }
        return 0;
    }

    int padCount() override {
        // A count of zero or more in the options stands in for the real one; a negative count
        // means ask SDL.
        if (options.padCount >= 0) return options.padCount;
        if (!started || options.offscreen) return 0;
        int n = 0;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) ++n;
        return n;
    }

    int32_t readInput() override {
        if (options.input) return options.input(options.ctx);
        if (!started || options.offscreen) return 0;
        const int32_t bits = keyboardBits() | latchedBits | padBits() | PlatTouchHeldBits();
        return options.inputSeen ? options.inputSeen(bits) : bits;
    }

    int seenKey(int scanCode, int down) {
        return options.keySeen ? options.keySeen(scanCode, down) : down;
    }

    int32_t nowMs() override {
        // Going through 64 bits keeps the conversion defined when the clock passes the 32-bit
        // range, after about 24.8 days; a double out of range must not be cast straight to
        // int32_t.
        if (options.virtualClock) return (int32_t)(int64_t)virtualMs;
        return (int32_t)SDL_GetTicks();
    }

    void waitMs(int ms) override {
        if (ms <= 0) return;
        // Virtual time does not sleep: the wait is added to the clock and is over at once.
        if (options.virtualClock) {
            virtualMs += ms;
            return;
        }
        Uint32 until = SDL_GetTicks() + (Uint32)ms;
        // The signed difference holds across the wrap of the 32-bit tick count: from 4294967290, a
        // wait of 20 ends at 14, and 14 - 4294967290 is still 20.
        while ((Sint32)(until - SDL_GetTicks()) > 0) {
            SDL_Delay(5);
            // Collects events into SDL's queue during a long wait; they are handled at the next
            // pumpMessages.
            SDL_PumpEvents();
        }
        // The wait is not the frame's fault: do not let the pacer rush to catch up.
        resyncPace();
    }

    int32_t loadImage(const char* path) override {
        if (!started) return -1;
        char name[160];
        if (!PlatNormalisePath(path, name, sizeof name)) return -1;
        int tex = pictures.find(name);
        if (tex < 0) tex = pictures.add(name, PlatLoadPicture(name));
        if (tex < 0) return -1;
        for (int i = 0; i < kImageSlots; ++i) {
            if (images[i].texture >= 0) continue;
            images[i].texture = tex;
            return makeHandle(i, images[i].generation, kImageSlots);
        }
        return -1;
    }

    void imageSize(int32_t image, int* w, int* h) override {
        const SdlPicture* t = textureOf(image);
        *w = t ? t->w : 0;
        *h = t ? t->h : 0;
    }

    void releaseAllImages() override {
        pictures.releaseAll();
        for (ImageSlot& s : images) {
            // Moving the generation on makes the handles given out for this slot stop matching. An
            // unused slot has no handle of its current generation, so it keeps it.
            if (s.texture >= 0) s.generation = nextGeneration(s.generation, kImageSlots);
            s.texture = -1;
        }
    }

    void drawImage(int32_t image, int srcX, int srcY, int srcW, int srcH, float dstX, float dstY,
                   float dstW, float dstH, double angle, int transparent, int flip) override {
        const SdlPicture* t = textureOf(image);
        if (!t || !renderer) return;
        SDL_Rect src = {srcX, srcY, srcW, srcH};
        if (srcW <= 0 || srcH <= 0) src = {0, 0, t->w, t->h};
        SDL_FRect dst = {dstX, dstY, dstW, dstH};
        const PlatDrawSettings& s = drawSettings;
        SdlDrawState state = {s.blendMode == 1 ? s.blendParam : 255, s.brightR, s.brightG,
                              s.brightB};
        SDL_Surface* drawn = window ? sdlWindowDrawSurface() : target;
        pictures.draw(images[handleIndex(image, kImageSlots)].texture, src, dst, angle, transparent,
                      flip, state, drawn);
    }

    void drawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled) override {
        if (!renderer) return;
        pictures.finishClear();
        const PlatDrawSettings& s = drawSettings;
        int r = ((colour >> 16) & 255) * s.brightR / 255;
        int g = ((colour >> 8) & 255) * s.brightG / 255;
        int b = (colour & 255) * s.brightB / 255;
        int a = s.blendMode == 1 ? s.blendParam : 255;
        SDL_SetRenderDrawBlendMode(renderer, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, (Uint8)r, (Uint8)g, (Uint8)b, (Uint8)a);
        SDL_Rect rect = {x1, y1, x2 - x1, y2 - y1};
        if (filled) {
            SDL_Surface* drawn = window ? sdlWindowDrawSurface() : target;
            if (a == 255 || !pictures.fillBlended(drawn, rect, r, g, b, a))
                SDL_RenderFillRect(renderer, &rect);
        } else if (pictures.software() || rect.w <= 2 || rect.h <= 2) {
            SDL_RenderDrawRect(renderer, &rect);
        } else {
            // GL draws outlines and several rectangles at once through a heap block each time:
            // four edges that do not overlap, one at a time, instead.
            const SDL_Rect edges[4] = {{rect.x, rect.y, rect.w, 1},
                                       {rect.x, rect.y + rect.h - 1, rect.w, 1},
                                       {rect.x, rect.y + 1, 1, rect.h - 2},
                                       {rect.x + rect.w - 1, rect.y + 1, 1, rect.h - 2}};
            for (const SDL_Rect& edge : edges) SDL_RenderFillRect(renderer, &edge);
        }
    }

    int32_t loadSound(const char* path, int buffers) override {
        return started ? sdlSoundLoad(path, buffers) : -1;
    }
    int32_t duplicateSound(int32_t sound, int buffers) override {
        return sdlSoundDuplicate(sound, buffers);
    }
    void playSound(int32_t sound, int playType) override {
        const char* path = sdlSoundPlay(sound, playType);
        if (path && options.soundStarted) options.soundStarted(path, options.ctx);
    }
    void playCue(int32_t sound) override { sdlSoundPlay(sound, PLAY_ONCE); }
    void stopSound(int32_t sound) override { sdlSoundStop(sound); }
    int soundPlaying(int32_t sound) override { return sdlSoundPlaying(sound); }
    void setVolume(int volume, int32_t sound) override { sdlSoundSetVolume(volume, sound); }
    void releaseAllSounds() override { sdlSoundReleaseAll(); }
    void pauseSounds(bool paused) override { sdlSoundPause(paused); }
    const char* soundFile(int32_t sound) override { return sdlSoundFile(sound); }

    // Whoever reaches for the renderer sees the picture as drawn so far: a waiting clear done.
    SDL_Renderer* currentRenderer() {
        pictures.finishClear();
        return renderer;
    }

private:
    bool started = false;
    bool closed = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Set in offscreen runs, where window stays null; with a window it is the other way round.
    SDL_Surface* target = nullptr;
    SDL_GameController* pad = nullptr;
    SDL_JoystickID padId = -1;
    const char* whyNoDisplay = "";

    SdlPictures pictures;
    ImageSlot images[kImageSlots];

    BindingTable bindings;
    int bindingsGeneration = 0;
    bool bindingsReady = false;
    int32_t latchedBits = 0;
    bool latchedEscape = false, latchedEnter = false, enterSuppressed = false;

    double virtualMs = 0.0;
    Uint64 paceStart = 0;
    int64_t paceFrames = 0;
    int paceSpeed = 100;

    // Takes things down in order of dependence: pictures, then the renderer that made their
    // textures, then the window or surface it draws to. The null tests let failStart use it
    // however far the start had got.
    void destroyScreen() {
        sdlWindowClose();
        pictures.stop();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (target) SDL_FreeSurface(target);
        renderer = nullptr;
        window = nullptr;
        target = nullptr;
    }

    int failStart(const char* why) {
        // Printed before the teardown, because why may point into SDL's own error text, which
        // later SDL calls can overwrite.
        std::fprintf(stderr, "sevenarms: cannot start: %s\n", why && *why ? why : "unknown error");
        destroyScreen();
        SDL_Quit();
        return -1;
    }

    // SDL silently falls back to an invisible offscreen driver when there is no display;
    // the game would then run forever unseen, so only an explicit request may choose one.
    bool displayAvailable() {
#ifdef _WIN32
        return true;  // a Windows session always has its desktop
#endif
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver && *driver) return true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((x11 && *x11) || (wayland && *wayland)) return true;
        whyNoDisplay = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }

    bool openWindow() {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const char* current = SDL_GetCurrentVideoDriver();
        if (current && (!std::strcmp(current, "offscreen") || !std::strcmp(current, "dummy")) &&
            !(asked && *asked)) {
            SDL_SetError("%s", PlatNoDisplayReason(current).c_str());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        window = SDL_CreateWindow("Seven Arms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kScreenW, kScreenH, SDL_WINDOW_RESIZABLE);
        if (!window) return false;
        PlatSetWindowIcon(window);
        renderer = sdlChooseRenderer(window);
        if (!renderer) return false;
        sdlWindowOpen(window, renderer, kScreenW, kScreenH);
        SDL_GameControllerEventState(SDL_ENABLE);
        PlatLoadControllerMappings(PlatAssetFolder(), PlatConfigFolder());
        openFirstPad();
        return true;
    }

    const SdlPicture* textureOf(int32_t image) const {
        // The slot is read before the handle is checked, so this relies on handleIndex giving an
        // index in range for whatever value the caller passes.
        const ImageSlot& s = images[handleIndex(image, kImageSlots)];
        if (!handleMatches(image, kImageSlots, s.texture >= 0, s.generation)) return nullptr;
        return pictures.get(s.texture);
    }

    void resyncPace() {
        paceStart = SDL_GetPerformanceCounter();
        paceFrames = 0;
    }

    // Deadlines are computed from the start of the run, never from the last frame, so they
    // do not drift. A frame more than a few milliseconds late starts a new run instead of
    // racing: catching up would follow the long frame with a burst of short ones.
    void pace() {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        // A new speed starts a new run: its deadlines count at the new period from here.
        const int speed = PlatGameSpeed();
        if (speed != paceSpeed) {
            paceSpeed = speed;
            resyncPace();
        }
        ++paceFrames;
        const double periodTicks = PlatPacePeriodMs() * (double)freq / 1000.0;
        Uint64 deadline = paceStart + (Uint64)((double)paceFrames * periodTicks);
        Uint64 now = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
        // The page's events run only while a frame gives the thread back, and a sleep without
        // threads spins: each frame yields once, through SDL_Delay under Asyncify.
        if (now > deadline + freq / 20) resyncPace();
        SDL_Delay(now < deadline ? (Uint32)((deadline - now) * 1000 / freq) : 0);
#else
        if (now > deadline + freq / 250) {
            resyncPace();
            return;
        }
        // One long sleep to about 1 ms before the deadline, then short ones: the kernel wakes a
        // sleeper up to ~0.1 ms late, and a spin would burn the core the game may need.
        while (now < deadline) {
            Uint64 leftUs = (deadline - now) * 1000000 / freq;
            Uint64 sleepUs = leftUs > 1000 ? leftUs - 1000 : leftUs < 200 ? leftUs : 200;
            std::this_thread::sleep_for(std::chrono::microseconds(sleepUs));
            now = SDL_GetPerformanceCounter();
        }
#endif
    }

    // The page's touch controls, pressed since the last pump: latched as keys are, and to the
    // menus; pause asks the pause as the bound key does.
    void takeTouches() {
        const int touched = PlatTouchTakePresses();
        if (!touched) return;
        latchedBits |= PlatTouchBitsOf(touched);
        if (touched & (1 << ACTION_PAUSE)) sdlWindowAskPause();
        PlatMenuInputTouch(touched);
    }

    void refreshBindings() {
        if (bindingsGeneration == PlatSettingsGeneration() && bindingsReady) return;
        bindingsCompile(PlatSettings(), bindings);
        bindingsGeneration = PlatSettingsGeneration();
        bindingsReady = true;
    }

    int32_t keyboardBits() {
        refreshBindings();
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        if (count > kBindingKeys) count = kBindingKeys;
        int32_t bits = 0;
        for (int k = 0; k < count; ++k)
            if (state[k]) bits |= bindings.keyBits[k];
        return bits;
    }

    // The bound buttons, and the left stick as the d-pad.
    int32_t padBits() {
        if (!pad) return 0;
        int32_t bits = 0;
        for (int b = 0; b < kBindingButtons; ++b)
            if (SDL_GameControllerGetButton(pad, (SDL_GameControllerButton)b))
                bits |= bindings.buttonBits[b];
        const int dead = 16000;
        int ax = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        int ay = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        if (ax < -dead) bits |= PAD_LEFT;
        if (ax > dead) bits |= PAD_RIGHT;
        if (ay < -dead) bits |= PAD_UP;
        if (ay > dead) bits |= PAD_DOWN;
        return bits;
    }

    static int familyOf(SDL_GameController* c) {
        switch (SDL_GameControllerGetType(c)) {
            case SDL_CONTROLLER_TYPE_PS3:
            case SDL_CONTROLLER_TYPE_PS4:
            case SDL_CONTROLLER_TYPE_PS5:
                return PAD_FAMILY_PLAYSTATION;
            case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
            case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
            case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
            case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
                return PAD_FAMILY_NINTENDO;
            default:
                return PAD_FAMILY_XBOX;
        }
    }

    void pointerEvent(int wx, int wy, bool moved, bool clicked) {
        int x = -1, y = -1;
        if (!sdlWindowPicturePoint(wx, wy, &x, &y)) x = y = -1;
        PlatMenuInputPointer(x, y, moved, clicked);
    }

    void openFirstPad() {
        if (pad) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            pad = SDL_GameControllerOpen(i);
            if (pad) {
                padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                PlatMenuInputPadFamily(familyOf(pad));
                return;
            }
        }
    }

    void handleEvent(const SDL_Event& e) {
        sdlWindowEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                SDL_Scancode sc = e.key.keysym.scancode;
                bool alt = e.key.keysym.mod & KMOD_ALT;
                if (sc == SDL_SCANCODE_F11 || (alt && sc == SDL_SCANCODE_RETURN)) {
                    if (sc == SDL_SCANCODE_RETURN) enterSuppressed = true;
                    sdlWindowToggleFullscreen();
                    break;
                }
                refreshBindings();
                if (sc >= 0 && sc < kBindingKeys) {
                    latchedBits |= bindings.keyBits[sc];
                    if (bindings.keyPauses[sc]) sdlWindowAskPause();
                }
                PlatMenuInputKey(sc);
                PlatTouchSetInUse(false);
                if (sc == SDL_SCANCODE_ESCAPE) latchedEscape = true;
                if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) latchedEnter = true;
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_RETURN) enterSuppressed = false;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                refreshBindings();
                if (e.cbutton.button < kBindingButtons && bindings.buttonPauses[e.cbutton.button])
                    sdlWindowAskPause();
                if (pad && e.cbutton.which == padId) PlatMenuInputButton(e.cbutton.button);
                PlatTouchSetInUse(false);
                break;
            case SDL_MOUSEMOTION:
                pointerEvent(e.motion.x, e.motion.y, true, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointerEvent(e.button.x, e.button.y, false, true);
                break;
            case SDL_FINGERDOWN:
                PlatTouchSetInUse(true);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                openFirstPad();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad && e.cdevice.which == padId) {
                    SDL_GameControllerClose(pad);
                    pad = nullptr;
                    padId = -1;
                    openFirstPad();
                }
                break;
            default:
                break;
        }
    }
};

SdlBackend sdl;

}  // namespace

PlatBackend* PlatSdlBackend() { return &sdl; }

void PlatSdlConfigure(const PlatSdlOptions& options) { sdl.options = options; }

void PlatSdlShowOutputFailed() { outputFailed = true; }

SDL_Renderer* sdlRenderer() { return sdl.currentRenderer(); }
