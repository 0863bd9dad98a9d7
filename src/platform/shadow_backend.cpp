// shadow_backend.cpp -- the hidden game's backend: real loads, no output, its own input and clock.
#include "platform/shadow_backend.h"

void ShadowBackend::wrap(PlatBackend* r) {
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

int32_t ShadowBackend::loadImage(const char* path) { return real ? real->loadImage(path) : -1; }

void ShadowBackend::imageSize(int32_t image, int* w, int* h) {
    if (real) {
        real->imageSize(image, w, h);
        return;
    }
    *w = *h = 0;
}

int32_t ShadowBackend::loadSound(const char* path, int buffers) {
    return real ? real->loadSound(path, buffers) : -1;
}

const char* ShadowBackend::soundFile(int32_t sound) { return real ? real->soundFile(sound) : nullptr; }
