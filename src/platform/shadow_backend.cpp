// shadow_backend.cpp -- the hidden game's backend: real loads, no output, its own input and clock.
#include "platform/shadow_backend.h"

#include <cstring>

void ShadowBackend::wrap(PlatBackend* r) {
    if (r != real) loadedCount = 0;
    real = r;
    bits = 0;
    escape = enter = false;
    pads = 0;
    clockMs = 0.0;
    drawSettings = PlatDrawSettings();
}

void ShadowBackend::setInput(int32_t b, bool esc, bool ent, int padsConnected) {
    bits = b;
    escape = esc;
    enter = ent;
    pads = padsConnected;
}

// As the runner's virtual clock: a sixtieth of a second per present.
int ShadowBackend::flip() {
    clockMs += 1000.0 / 60.0;
    return 0;
}

int ShadowBackend::keyDown(int scanCode) {
    if (scanCode == KEY_ESCAPE) return escape ? 1 : 0;
    if (scanCode == KEY_ENTER) return enter ? 1 : 0;
    return 0;
}

void ShadowBackend::waitMs(int ms) {
    if (ms > 0) clockMs += ms;
}

// A remembered handle is still the real backend's while it knows it: a picture with a size, a
// sound with a file.
int32_t ShadowBackend::load(const char* path, bool sound, int buffers) {
    if (!real) return -1;
    char name[kPathSize];
    const bool named = PlatNormalisePath(path, name, sizeof name);
    for (int i = 0; named && i < loadedCount; ++i) {
        const Loaded& l = loaded[i];
        if (l.sound != sound || std::strcmp(l.path, name) != 0) continue;
        int w = 0, h = 0;
        if (!sound) real->imageSize(l.handle, &w, &h);
        if (sound ? real->soundFile(l.handle) != nullptr : w > 0 && h > 0) return l.handle;
        loaded[i] = loaded[--loadedCount];
        break;
    }
    const int32_t handle = sound ? real->loadSound(path, buffers) : real->loadImage(path);
    if (handle >= 0 && named && loadedCount < kRemembered) {
        Loaded& l = loaded[loadedCount++];
        std::memcpy(l.path, name, std::strlen(name) + 1);
        l.sound = sound;
        l.handle = handle;
    }
    return handle;
}

int32_t ShadowBackend::loadImage(const char* path) { return load(path, false, 0); }

void ShadowBackend::imageSize(int32_t image, int* w, int* h) {
    if (real) {
        real->imageSize(image, w, h);
        return;
    }
    *w = *h = 0;
}

int32_t ShadowBackend::loadSound(const char* path, int buffers) {
    return load(path, true, buffers);
}

const char* ShadowBackend::soundFile(int32_t sound) {
    return real ? real->soundFile(sound) : nullptr;
}
