// mix_capture.cpp -- the audio thread mixes only the samples the frames so far have reached
// (frames x rate / 60), then pauses the device; each frame's end releases the next samples and
// waits for them. So the mixer sees every sound start, stop and volume change at the same sample
// in every run of the same input.
#include "mix_capture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/sdl_sound.h"

namespace {

struct Capture {
    std::string path;
    std::mutex mutex;
    std::condition_variable mixed;
    std::FILE* file = nullptr;
    bool active = false;
    SDL_AudioDeviceID device = 0;
    int rate = 0, channels = 0;
    long long frames = 0;   // frames ended
    long long allowed = 0;  // sample frames the mixer may reach
    long long written = 0;  // sample frames mixed and written
    bool failed = false;
    SDL_LogPriority audioLog = SDL_LOG_PRIORITY_CRITICAL;
};
Capture capture;

void put32(unsigned char* p, unsigned v) {
    for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

// A 16-bit PCM WAV header for `frames` sample frames.
void waveHeader(unsigned char* h, int rate, int channels, long long frames) {
    const unsigned bytes = unsigned(frames * channels * 2);
    std::memcpy(h, "RIFF\0\0\0\0WAVEfmt ", 16);
    put32(h + 4, 36 + bytes);
    put32(h + 16, 16);
    put32(h + 20, 1 | unsigned(channels) << 16);  // PCM, channels
    put32(h + 24, unsigned(rate));
    put32(h + 28, unsigned(rate * channels * 2));
    put32(h + 32, unsigned(channels * 2) | 16u << 16);  // block size, bits
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, bytes);
}

void tap(unsigned char* stream, int len, void*) {
    Capture& c = capture;
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.active) return;
    if (std::fwrite(stream, 1, size_t(len), c.file) != size_t(len)) c.failed = true;
    c.written += len / (2 * c.channels);
    // Already inside the device's lock, which SDL takes again here: the next pass stays silent.
    if (c.written >= c.allowed) SDL_PauseAudioDevice(c.device, 1);
    c.mixed.notify_all();
}

// The device SDL_mixer opened: the only one open.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

}  // namespace

void mixCaptureInto(const char* path) {
    capture.path = path;
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    // Over SDL_AUDIODRIVER too: a player's choice of device means nothing to a recording.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    // The disk driver warns at the critical level that it is in use: here that is the point.
    capture.audioLog = SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
}

void mixCaptureOpened(void*) {
    Capture& c = capture;
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, c.audioLog);
    Uint16 format = 0;
    c.device = mixerDevice();
    if (!Mix_QuerySpec(&c.rate, &format, &c.channels) || format != AUDIO_S16SYS || !c.device ||
        c.channels < 1) {
        std::fprintf(stderr, "sevenarms: cannot record the mix: no 16-bit mixer\n");
        return;
    }
    SDL_PauseAudioDevice(c.device, 1);
    c.file = std::fopen(c.path.c_str(), "wb");
    unsigned char header[44];
    waveHeader(header, c.rate, c.channels, 0);
    if (!c.file || std::fwrite(header, 1, sizeof header, c.file) != sizeof header) {
        std::fprintf(stderr, "sevenarms: cannot write %s\n", c.path.c_str());
        if (c.file) std::fclose(c.file);
        c.file = nullptr;
        return;
    }
    std::lock_guard<std::mutex> lock(c.mutex);
    c.frames = c.allowed = c.written = 0;
    c.failed = false;
    c.active = true;
    sdlSoundTapMix(tap, nullptr);
}

void mixCaptureFrameEnded() {
    Capture& c = capture;
    std::unique_lock<std::mutex> lock(c.mutex);
    if (!c.active) return;
    ++c.frames;
    c.allowed = c.frames * c.rate / 60;
    if (c.written >= c.allowed) return;
    lock.unlock();
    // The audio thread takes this lock inside the device's; so this side never holds both.
    SDL_PauseAudioDevice(c.device, 0);
    lock.lock();
    while (c.active && c.written < c.allowed) c.mixed.wait(lock);
}

bool mixCaptureFinish() {
    Capture& c = capture;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (!c.active) return false;
        c.active = false;
    }
    sdlSoundTapMix(nullptr, nullptr);
    unsigned char header[44];
    waveHeader(header, c.rate, c.channels, c.written);
    bool ok = !c.failed && std::fseek(c.file, 0, SEEK_SET) == 0 &&
              std::fwrite(header, 1, sizeof header, c.file) == sizeof header;
    ok = std::fclose(c.file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "sevenarms: writing the recorded mix failed\n");
    c.file = nullptr;
    return ok;
}
