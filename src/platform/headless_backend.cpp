// headless_backend.cpp -- the recording backend: no window, no devices; real image sizes read from
// PNG headers.
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/image_file_checks.h"
#include "platform/menu_input.h"
#include "platform/platform.h"
#include "platform/sound_names.h"

namespace {

// Runs the platform interface with no screen or speakers: draws and sound calls go into fixed
// arrays that a test reads back, and time is a counter moved by flips and waits. headlessStart
// must come first, since it wipes scripted input, defined files, limits and logs before making
// this the active backend. A test then defines files and sets input, the game loads and draws
// through the Plat functions, and the accessors at the end show what arrived. Image and sound
// handles carry a generation, so those from before a release or a start stop matching.
const int kMaxImages = kImageSlots;
const int kMaxSounds = kSoundSlots;
const int kMaxDraws = 1 << 16;
const int kMaxSoundLog = 8192;
const int kMaxDefined = 64;
const int kPathSize = 160;

struct ImageEntry {
    bool used;
    int w, h;
};

struct SoundEntry {
    bool used;
    char path[kPathSize];
    int volume;
    bool looping;
    int playedAtFlip;  // a one-off play counts as sounding until the next flip
};

struct Defined {
    char path[kPathSize];
    int w, h;
    bool sound;
};

// Reads the size from a PNG's header chunk without decoding it.
bool pngSize(const char* path, int* w, int* h) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char head[kPngHeaderBytes];
    // A short file needs no case of its own: PlatCheckPngHeader turns down fewer than
    // kPngHeaderBytes bytes.
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return PlatCheckPngHeader(head, got, w, h) == nullptr;
}

// Everything a start forgets.
struct HeadlessState {
    // These counts decide which array entries are live, so zeroing them empties the arrays without
    // touching their contents.
    int imageCount = 0, soundCount = 0, drawCount = 0, soundLogCount = 0, definedCount = 0;
    int cues = 0;
    int32_t inputBits = 0;
    int32_t (*inputFn)(int, void*) = nullptr;
    void* inputCtx = nullptr;
    int (*pauseFn)(int, void*) = nullptr;
    void* pauseCtx = nullptr;
    bool escapeDown = false, enterDown = false;
    int pads = 0;
    int flipLimit = -1;
    int flips = 0;
    double clockMs = 0.0;
};

class HeadlessBackend final : public PlatBackend, public HeadlessState {
public:
    ImageEntry images[kMaxImages];
    SoundEntry sounds[kMaxSounds];
    HeadlessDraw draws[kMaxDraws];
    HeadlessSound soundLog[kMaxSoundLog];
    Defined defined[kMaxDefined];
    // Not forgotten: a handle from before a start must not reach what comes after.
    int imageGeneration = 1, soundGeneration = 1;

    void start() {
        // Assigning only the HeadlessState part restores its initial values and leaves the arrays
        // and both generations alone. A new field that a start must forget belongs in that struct.
        static_cast<HeadlessState&>(*this) = HeadlessState();
        drawSettings = PlatDrawSettings();
        imageGeneration = nextGeneration(imageGeneration, kImageSlots);
        soundGeneration = nextGeneration(soundGeneration, kSoundSlots);
    }

    int init() override { return 0; }
    void end() override {}
    int flip() override {
        // The limit is tested before counting: with a limit of 3, three flips return 0 and the
        // fourth returns -1, moving neither the count nor the clock. A negative limit means no
        // end.
        if (flipLimit >= 0 && flips >= flipLimit) return -1;
        ++flips;
        clockMs += 1000.0 / 60.0;
        return 0;
    }
    // As the SDL backend's pump does: the menus' presses are this pump's own.
    int pumpMessages() override {
        PlatMenuInputBeginPump();
        return 0;
    }
    int pauseRequest() override { return pauseFn ? pauseFn(flips, pauseCtx) : PAUSE_NONE; }
    int clearScreen() override {
        // Dropping the records here makes the log describe the picture being built, not the whole
        // run.
        drawCount = 0;
        return 0;
    }
    int keyDown(int scanCode) override {
        if (scanCode == KEY_ESCAPE) return escapeDown;
        if (scanCode == KEY_ENTER) return enterDown;
        return 0;
    }
    int padCount() override { return pads; }
    int32_t readInput() override { return inputFn ? inputFn(flips, inputCtx) : inputBits; }
    // The clock keeps its fractions and drops them only on reading, so they do not add up to
    // drift: one flip reads 16, two read 33. Going through int64_t keeps the conversion from
    // double in range after the value outgrows int32_t.
    int32_t nowMs() override { return (int32_t)(int64_t)clockMs; }
    void waitMs(int ms) override {
        // Moves the clock without sleeping; zero and negative waits are ignored, so time cannot
        // run backwards.
        if (ms > 0) clockMs += ms;
    }

    int32_t loadImage(const char* path) override {
        char name[kPathSize];
        if (!PlatNormalisePath(path, name, sizeof name) || imageCount >= kMaxImages) return -1;
        int w = 0, h = 0;
        // A defined size wins over a file on disk, so a test needs no picture file. Both names are
        // normalised, so back and forward slashes compare equal.
        const Defined* d = find(name, false);
        if (d) {
            w = d->w;
            h = d->h;
        } else if (!pngSize(name, &w, &h)) {
            return -1;
        }
        images[imageCount] = {true, w, h};
        return makeHandle(imageCount++, imageGeneration, kImageSlots);
    }
    void imageSize(int32_t image, int* w, int* h) override {
        const ImageEntry* e = imageOf(image);
        *w = e ? e->w : 0;
        *h = e ? e->h : 0;
    }
    void releaseAllImages() override {
        // Slots are reused from 0, so the generation has to change along with the count; otherwise
        // an old handle would name whichever image lands in its slot next.
        imageCount = 0;
        imageGeneration = nextGeneration(imageGeneration, kImageSlots);
    }
    void drawImage(int32_t image, int srcX, int srcY, int srcW, int srcH, float dstX, float dstY,
                   float dstW, float dstH, double angle, int transparent, int flip) override {
        if (!imageOf(image)) return;
        record({HDRAW_IMAGE, image, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH, angle,
                transparent, flip});
    }
    void drawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled) override {
        // A box has no image, hence -1, and its corners become a position and a size: (10, 20) to
        // (30, 50) is recorded at 10, 20 as 20 by 30.
        record({HDRAW_BOX, -1, 0, 0, 0, 0, (float)x1, (float)y1, (float)(x2 - x1), (float)(y2 - y1),
                0.0, 0, 0, colour, filled});
    }

    int32_t loadSound(const char* path, int) override {
        char name[kPathSize];
        if (!PlatNormalisePath(path, name, sizeof name) || soundCount >= kMaxSounds) return -1;
        char file[kPathSize];
        // The resolved file name only proves that the sound exists; the entry keeps the normalised
        // name that was asked for.
        if (!find(name, true) && !PlatResolveSound(name, file, sizeof file)) return -1;
        SoundEntry& s = sounds[soundCount];
        s.used = true;
        std::snprintf(s.path, sizeof s.path, "%s", name);
        s.volume = 255;
        s.looping = false;
        s.playedAtFlip = -1;
        return makeHandle(soundCount++, soundGeneration, kSoundSlots);
    }
    int32_t duplicateSound(int32_t sound, int) override {
        const SoundEntry* e = soundOf(sound);
        if (!e || soundCount >= kMaxSounds) return -1;
        sounds[soundCount] = *e;
        // The copy takes over path and volume but not the playing state, so it starts silent even
        // while the original loops.
        sounds[soundCount].looping = false;
        sounds[soundCount].playedAtFlip = -1;
        return makeHandle(soundCount++, soundGeneration, kSoundSlots);
    }
    void playSound(int32_t sound, int playType) override {
        SoundEntry* e = soundOf(sound);
        if (!e) return;
        e->looping = playType == PLAY_LOOP;
        e->playedAtFlip = flips;
        log(HSOUND_PLAY, sound, e, playType);
    }
    // Kept out of the sound log, which the tests hold to what the rules play.
    void playCue(int32_t sound) override {
        if (soundOf(sound)) ++cues;
    }
    void stopSound(int32_t sound) override {
        SoundEntry* e = soundOf(sound);
        if (!e) return;
        e->looping = false;
        e->playedAtFlip = -1;
        log(HSOUND_STOP, sound, e, 0);
    }
    int soundPlaying(int32_t sound) override {
        const SoundEntry* e = soundOf(sound);
        // A one-off played at flip 5 counts as playing while the count is still 5 and has ended at
        // 6. A loop goes on until it is stopped or played again with another type.
        return e && (e->looping || e->playedAtFlip == flips) ? 1 : 0;
    }
    void setVolume(int volume, int32_t sound) override {
        SoundEntry* e = soundOf(sound);
        if (!e) return;
        e->volume = volume;
        log(HSOUND_VOLUME, sound, e, 0);
    }
    const char* soundFile(int32_t sound) override {
        const SoundEntry* e = soundOf(sound);
        return e ? e->path : nullptr;
    }
    // Logged without a sound: a pause holds them all.
    void pauseSounds(bool paused) override {
        if (soundLogCount >= kMaxSoundLog) return;
        soundLog[soundLogCount++] = {paused ? HSOUND_PAUSE : HSOUND_RESUME, -1, "", 0, 0, flips};
    }
    void releaseAllSounds() override {
        soundCount = 0;
        soundGeneration = nextGeneration(soundGeneration, kSoundSlots);
    }

    SoundEntry* soundOf(int32_t sound) {
        int i = handleIndex(sound, kSoundSlots);
        if (!handleMatches(sound, kSoundSlots, i < soundCount, soundGeneration)) return nullptr;
        return &sounds[i];
    }

    void define(const char* path, int w, int h, bool sound) {
        // Definitions beyond the table's end are dropped silently, and a later load then looks on
        // disk.
        if (definedCount >= kMaxDefined) return;
        Defined& d = defined[definedCount++];
        PlatNormalisePath(path, d.path, sizeof d.path);
        d.w = w;
        d.h = h;
        d.sound = sound;
    }

    const Defined* find(const char* name, bool sound) const {
        // The first match wins, so defining a path again does not change its size. An image and a
        // sound may share a path.
        for (int i = 0; i < definedCount; ++i)
            if (defined[i].sound == sound && !std::strcmp(defined[i].path, name))
                return &defined[i];
        return nullptr;
    }

private:
    const ImageEntry* imageOf(int32_t image) const {
        int i = handleIndex(image, kImageSlots);
        if (!handleMatches(image, kImageSlots, i < imageCount, imageGeneration)) return nullptr;
        return &images[i];
    }
    // Takes the draw by value and stamps it with the blend and brightness in force now, so later
    // changes to those leave earlier records alone. A full log drops further draws.
    void record(HeadlessDraw d) {
        if (drawCount >= kMaxDraws) return;
        const PlatDrawSettings& s = drawSettings;
        d.blendMode = s.blendMode;
        d.blendParam = s.blendParam;
        d.brightR = s.brightR;
        d.brightG = s.brightG;
        d.brightB = s.brightB;
        draws[drawCount++] = d;
    }
    void log(int op, int32_t sound, const SoundEntry* e, int playType) {
        if (soundLogCount >= kMaxSoundLog) return;
        soundLog[soundLogCount++] = {op, sound, e->path, playType, e->volume, flips};
    }
};

HeadlessBackend headless;

}  // namespace

PlatBackend* PlatHeadlessBackend() { return &headless; }

void headlessStart() {
    headless.start();
    PlatUseBackend(&headless);
}

void headlessSetInput(int32_t bits) {
    headless.inputBits = bits;
    // readInput prefers the function, so it has to go before the fixed bits can take effect.
    headless.inputFn = nullptr;
}

void headlessSetInputFunction(int32_t (*fn)(int, void*), void* ctx) {
    headless.inputFn = fn;
    headless.inputCtx = ctx;
}

void headlessSetKey(int scanCode, bool down) {
    if (scanCode == KEY_ESCAPE) headless.escapeDown = down;
    if (scanCode == KEY_ENTER) headless.enterDown = down;
}

void headlessSetPauseFunction(int (*fn)(int, void*), void* ctx) {
    headless.pauseFn = fn;
    headless.pauseCtx = ctx;
}

void headlessSetPadCount(int n) { headless.pads = n; }
void headlessSetFlipLimit(int n) { headless.flipLimit = n; }
int headlessFlipCount() { return headless.flips; }

void headlessDefineImage(const char* path, int w, int h) { headless.define(path, w, h, false); }
void headlessDefineSound(const char* path) { headless.define(path, 0, 0, true); }

const HeadlessDraw* headlessDraws(int* count) {
    *count = headless.drawCount;
    // Points into the live array: after a clear, new draws overwrite it from the front.
    return headless.draws;
}

void headlessClearDraws() { headless.drawCount = 0; }

const HeadlessSound* headlessSounds(int* count) {
    *count = headless.soundLogCount;
    return headless.soundLog;
}

// Empties only the log; loaded sounds keep their handles, volumes and playing state.
void headlessClearSounds() { headless.soundLogCount = 0; }

int headlessCueCount() { return headless.cues; }

const char* headlessSoundPath(int32_t sound) {
    const SoundEntry* e = headless.soundOf(sound);
    return e ? e->path : nullptr;
}

int headlessSoundVolume(int32_t sound) {
    const SoundEntry* e = headless.soundOf(sound);
    // -1 marks a handle that matches no live sound, as 0 is a real volume. A fresh load starts at
    // 255.
    return e ? e->volume : -1;
}
