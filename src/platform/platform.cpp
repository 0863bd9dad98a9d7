// platform.cpp -- the Plat* functions: argument shaping shared by all backends, random numbers,
// colours.
#include "platform/platform.h"

#include <cmath>
#include <ctime>

#include "platform/backend.h"
#include "platform/sanitizer.h"

namespace {

#if PLAT_ADDRESS_SANITIZER
// Passes the game's Plat calls to the active backend, bringing many arguments into range first so
// that backends share one set of rules. Image draws meet in drawAt, where the drawing zoom is
// applied; boxes have their corners zoomed separately. Random state, game speed and zoom live here
// and survive a change of backend. Input and key readings pass through optional watchers on the
// way back. In sanitizer builds this pointer makes the linker bring in the object that defines
// PlatSanitizerSupport.
__attribute__((used)) int* const linkSanitizerSupport = &PlatSanitizerSupport;
#endif

PlatBackend* backend = nullptr;
uint32_t randomState = 1;
bool seedFixed = false;
uint32_t fixedSeed = 1;

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

int clampBuffers(int n) { return n < 1 ? 1 : n > kMaxPlaybackBuffers ? kMaxPlaybackBuffers : n; }

// Falls back to the SDL backend on first use, so another one has to be set before any call that
// reaches here. Setting null brings SDL back.
PlatBackend& be() {
    if (!backend) backend = PlatSdlBackend();
    return *backend;
}

int gameSpeed = 100;

// The drawing zoom of PlatSetDrawZoom; 1 draws where asked.
float zoomScale = 1.0f, zoomX = 0.0f, zoomY = 0.0f;

void drawAt(int32_t image, int srcX, int srcY, int srcW, int srcH, float x, float y, float w,
            float h, double angle, int transparent, int flip) {
    // Positions scale away from the origin and sizes scale with them: at scale 2 and origin 100, x
    // 150 with width 10 becomes 200 and 20. The source rectangle stays as given.
    if (zoomScale != 1.0f) {
        x = zoomX + (x - zoomX) * zoomScale;
        y = zoomY + (y - zoomY) * zoomScale;
        w *= zoomScale;
        h *= zoomScale;
    }
    be().drawImage(image, srcX, srcY, srcW, srcH, x, y, w, h, angle, transparent, flip);
}

// Each corner is rounded on its own, so boxes that share an edge still share it: at scale 1.5 and
// origin 0, edge 3 becomes 5 for both.
int zoomed(int v, float origin) {
    return zoomScale == 1.0f ? v : (int)std::lround(origin + ((float)v - origin) * zoomScale);
}

}  // namespace

void PlatUseBackend(PlatBackend* b) { backend = b; }
PlatBackend* PlatActiveBackend() { return &be(); }

void PlatFixRandomSeed(bool fixed, uint32_t seed) {
    seedFixed = fixed;
    fixedSeed = seed;
    // Takes effect at once, even when fixed is false; the flag only decides what the next
    // PlatSeedRandom does.
    randomState = seed;
}

bool PlatNormalisePath(const char* path, char* out, int outSize) {
    if (!path || outSize <= 0) return false;
    int i = 0;
    for (; path[i]; ++i) {
        // Leaves a byte for the terminator: a buffer of 160 takes 159 characters. A longer path
        // gives an empty string and false, not a shortened name that could match another file.
        if (i + 1 >= outSize) {
            out[0] = 0;
            return false;
        }
        out[i] = path[i] == '\\' ? '/' : path[i];
    }
    out[i] = 0;
    return true;
}

int PlatInit() { return be().init(); }
void PlatEnd() { be().end(); }
int PlatFlip() { return be().flip(); }
int PlatPumpMessages() { return be().pumpMessages(); }
int PlatPauseRequest() { return be().pauseRequest(); }
int PlatClearScreen() { return be().clearScreen(); }
namespace {
// A watcher receives the backend's value and its result replaces it; null lets the value through
// unchanged.
int32_t (*inputWatcher)(int32_t) = nullptr;
int (*keyWatcher)(int, int) = nullptr;
}  // namespace

void PlatWatchInput(int32_t (*input)(int32_t bits), int (*key)(int scanCode, int down)) {
    inputWatcher = input;
    keyWatcher = key;
}

int PlatKeyDown(int scanCode) {
    const int down = be().keyDown(scanCode);
    return keyWatcher ? keyWatcher(scanCode, down) : down;
}
int PlatPadCount() { return be().padCount(); }
int32_t PlatReadInput() {
    const int32_t bits = be().readInput();
    return inputWatcher ? inputWatcher(bits) : bits;
}
int32_t PlatNowMs() { return be().nowMs(); }
void PlatWaitMs(int ms) { be().waitMs(ms); }

// The classic linear congruential generator: cheap, and the same sequence on every machine.
int PlatRandom() {
    // The sequence depends on unsigned arithmetic wrapping at 32 bits. Results use bits 16 to 30
    // and so run from 0 to 32767; from state 1 the first is 41.
    randomState = randomState * 214013u + 2531011u;
    return (int)((randomState >> 16) & 0x7fff);
}

uint32_t PlatRandomState() { return randomState; }
void PlatSetRandomState(uint32_t state) { randomState = state; }

void PlatSeedRandom() { randomState = seedFixed ? fixedSeed : (uint32_t)std::time(nullptr); }

int32_t PlatLoadImage(const char* path) { return be().loadImage(path); }

void PlatImageSize(int32_t image, int* width, int* height) {
    // The locals let callers pass null for a side they do not want without the backend seeing it.
    int w = 0, h = 0;
    be().imageSize(image, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void PlatReleaseAllImages() { be().releaseAllImages(); }

void PlatDrawImage(int x, int y, int32_t image, int transparent) {
    int w = 0, h = 0;
    be().imageSize(image, &w, &h);
    // A source size of 0 goes with a whole image; the region functions refuse such sizes, so the
    // two cannot be mixed up.
    drawAt(image, 0, 0, 0, 0, (float)x, (float)y, (float)w, (float)h, 0.0, transparent, 0);
}

void PlatDrawImageStretched(int x1, int y1, int x2, int y2, int32_t image, int transparent) {
    if (x2 <= x1 || y2 <= y1) return;
    drawAt(image, 0, 0, 0, 0, (float)x1, (float)y1, (float)(x2 - x1), (float)(y2 - y1), 0.0,
           transparent, 0);
}

void PlatDrawImageRotated(int cx, int cy, double scale, double angle, int32_t image,
                          int transparent, int flip) {
    int w = 0, h = 0;
    be().imageSize(image, &w, &h);
    PlatDrawRegionRotated(cx, cy, 0, 0, w, h, scale, angle, image, transparent, flip);
}

void PlatDrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int32_t image,
                         int transparent, int flip) {
    if (w <= 0 || h <= 0) return;
    drawAt(image, srcX, srcY, w, h, (float)x, (float)y, (float)w, (float)h, 0.0, transparent, flip);
}

void PlatDrawRegionRotated(int cx, int cy, int srcX, int srcY, int w, int h, double scale,
                           double angle, int32_t image, int transparent, int flip) {
    // The negated test refuses a NaN scale as well as zero and negative ones.
    if (w <= 0 || h <= 0 || !(scale > 0.0)) return;
    float dw = (float)(w * scale), dh = (float)(h * scale);
    // Drawing starts from the top left corner, so half the scaled size comes off the centre: cx
    // 100, w 40 and scale 1.5 give 60 wide from 70.
    drawAt(image, srcX, srcY, w, h, (float)cx - dw * 0.5f, (float)cy - dh * 0.5f, dw, dh, angle,
           transparent, flip);
}

void PlatDrawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled) {
    if (x2 <= x1 || y2 <= y1) return;
    be().drawBox(zoomed(x1, zoomX), zoomed(y1, zoomY), zoomed(x2, zoomX), zoomed(y2, zoomY), colour,
                 filled);
}

int32_t PlatColor(int r, int g, int b) {
    // Clamping first keeps a channel from spilling into its neighbour: 300, 128, -5 gives
    // 0xFF8000.
    return (int32_t)((clamp255(r) << 16) | (clamp255(g) << 8) | clamp255(b));
}

// Mode 1 is alpha blending at param; any other mode draws opaque.
void PlatSetBlend(int mode, int param) { be().setBlend(mode == 1 ? 1 : 0, clamp255(param)); }

void PlatSetBrightness(int r, int g, int b) {
    be().setBrightness(clamp255(r), clamp255(g), clamp255(b));
}

int32_t PlatLoadSound(const char* path, int playbackBuffers) {
    return be().loadSound(path, clampBuffers(playbackBuffers));
}

int32_t PlatDuplicateSound(int32_t sound, int playbackBuffers) {
    return be().duplicateSound(sound, clampBuffers(playbackBuffers));
}

void PlatPlaySound(int32_t sound, int playType) { be().playSound(sound, playType); }
void PlatPlayCue(int32_t sound) { be().playCue(sound); }
void PlatStopSound(int32_t sound) { be().stopSound(sound); }
int PlatSoundPlaying(int32_t sound) { return be().soundPlaying(sound); }
void PlatSetVolume(int volume, int32_t sound) { be().setVolume(clamp255(volume), sound); }
void PlatReleaseAllSounds() { be().releaseAllSounds(); }
void PlatPauseSounds(int paused) { be().pauseSounds(paused != 0); }

const char* PlatSoundFile(int32_t sound) { return be().soundFile(sound); }

void PlatSetGameSpeed(int percent) {
    gameSpeed = percent < 50 ? 50 : percent > 100 ? 100 : percent;
}
int PlatGameSpeed() { return gameSpeed; }
// A speed of 100 gives about 16.7 ms a frame and 50 gives 33.3. The lower bound in
// PlatSetGameSpeed keeps the divisor away from zero.
double PlatPacePeriodMs() { return 1000.0 / 60.0 * 100.0 / gameSpeed; }

void PlatSetDrawZoom(float scale, int originX, int originY) {
    // A zero, negative or NaN scale turns the zoom off.
    zoomScale = scale > 0.0f ? scale : 1.0f;
    zoomX = (float)originX;
    zoomY = (float)originY;
}
