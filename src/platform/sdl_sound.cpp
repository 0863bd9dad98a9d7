// sdl_sound.cpp -- sound handles over SDL_mixer: a decode cache shared by path, filled ahead of
// need by a worker thread so that loading a band's music inside a frame costs no decoding.
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

const int kMaxBuffers = 8;
const int kSoundSlots = 8192;
const int kSlotBits = 13;
const int kCacheSize = 128;
const int kChannels = 64;

enum DecodeState { DECODE_NONE, DECODE_BUSY, DECODE_DONE };

struct CachedSound {
    char path[160];
    Mix_Chunk* chunk;
    DecodeState state;
};

struct SoundSlot {
    int cache;  // index into cache, -1 = unused slot
    int generation;
    int buffers;
    int volume;
    int nextBuffer;
    bool duplicate;
    int channels[kMaxBuffers];  // mixer channel each buffer last played on, -1 = none
};

std::mutex cacheMutex;
std::mutex decodeMutex;  // decoders are not known to be safe to run side by side
std::condition_variable cacheChanged;
CachedSound cache[kCacheSize];
int cacheCount = 0;
// Never destroyed: a process that exits from inside SDL (an X error) must not trip over a
// joinable thread in a static destructor.
std::thread* preloader = nullptr;
bool stopPreload = false;

bool audioOpen = false;
SoundSlot slots[kSoundSlots];
int32_t channelOwner[kChannels];

bool fileExists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Returns the cache entry for path, creating it (not yet decoded) when new; -1 when full.
int cacheEntry(const char* path) {
    for (int i = 0; i < cacheCount; ++i)
        if (!std::strcmp(cache[i].path, path)) return i;
    if (cacheCount >= kCacheSize) return -1;
    CachedSound& c = cache[cacheCount];
    std::snprintf(c.path, sizeof c.path, "%s", path);
    c.chunk = nullptr;
    c.state = DECODE_NONE;
    return cacheCount++;
}

// Decodes entry i unless another thread is at it; waits for that thread otherwise.
void ensureDecoded(int i, std::unique_lock<std::mutex>& lock) {
    while (cache[i].state == DECODE_BUSY) cacheChanged.wait(lock);
    if (cache[i].state == DECODE_DONE) return;
    cache[i].state = DECODE_BUSY;
    std::string path = cache[i].path;
    lock.unlock();
    Mix_Chunk* chunk = nullptr;
    if (audioOpen) {
        std::lock_guard<std::mutex> decoding(decodeMutex);
        chunk = Mix_LoadWAV(path.c_str());
    }
    lock.lock();
    cache[i].chunk = chunk;
    cache[i].state = DECODE_DONE;
    cacheChanged.notify_all();
}

// Longest files first: those are the music pieces that the game loads in the middle of play.
void preloadAll() {
    std::vector<std::pair<uintmax_t, std::string>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("sound", ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = "sound/" + entry.path().filename().string();
        files.emplace_back(entry.file_size(ec), name);
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a > b; });
    for (const auto& f : files) {
        std::unique_lock<std::mutex> lock(cacheMutex);
        if (stopPreload) return;
        int i = cacheEntry(f.second.c_str());
        if (i >= 0) ensureDecoded(i, lock);
    }
}

bool validSlot(int32_t sound) {
    if (sound < 0) return false;
    const SoundSlot& s = slots[sound & (kSoundSlots - 1)];
    return s.cache >= 0 && (sound >> kSlotBits) == s.generation;
}

SoundSlot& slotOf(int32_t sound) { return slots[sound & (kSoundSlots - 1)]; }

bool ownsChannel(int32_t sound, int channel) {
    return channel >= 0 && channel < kChannels && channelOwner[channel] == sound;
}

int mixVolume(int volume) { return volume * MIX_MAX_VOLUME / 255; }

int32_t newSlot(int cacheIndex, int buffers, int volume, bool duplicate) {
    int found = -1;
    for (int i = 0; i < kSoundSlots && found < 0; ++i)
        if (slots[i].cache < 0) found = i;
    // Loop-sound duplicates are never released one by one; once the table is full, reuse
    // one that has gone quiet: nobody holds its handle any more.
    for (int i = 0; i < kSoundSlots && found < 0; ++i) {
        if (!slots[i].duplicate) continue;
        int32_t handle = (slots[i].generation << kSlotBits) | i;
        if (!sdlSoundPlaying(handle)) found = i;
    }
    if (found < 0) return -1;
    SoundSlot& s = slots[found];
    s.generation = (s.generation % 0x3ffff) + 1;
    s.cache = cacheIndex;
    s.buffers = std::min(std::max(buffers, 1), kMaxBuffers);
    s.volume = volume;
    s.nextBuffer = 0;
    s.duplicate = duplicate;
    for (int& c : s.channels) c = -1;
    return (s.generation << kSlotBits) | found;
}

}  // namespace

void sdlSoundOpen(bool dummyDriver) {
    for (SoundSlot& s : slots) s = SoundSlot{-1, 0, 1, 255, 0, false, {}};
    for (int32_t& o : channelOwner) o = -1;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        dummyDriver = true;
    if (!dummyDriver && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
        audioOpen = true;
    } else {
        // No device: SDL_mixer does not fall back by itself, so mix into the dummy driver.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!audioOpen) return;
    Mix_AllocateChannels(kChannels);
    stopPreload = false;
    preloader = new std::thread(preloadAll);
}

void sdlSoundClose() {
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        stopPreload = true;
    }
    if (preloader) {
        preloader->join();
        delete preloader;
        preloader = nullptr;
    }
    if (audioOpen) Mix_HaltChannel(-1);
    sdlSoundReleaseAll();
    for (int i = 0; i < cacheCount; ++i)
        if (cache[i].chunk) Mix_FreeChunk(cache[i].chunk);
    cacheCount = 0;
    if (audioOpen) Mix_CloseAudio();
    audioOpen = false;
}

int32_t sdlSoundLoad(const char* path, int buffers) {
    char name[160];
    if (!platNormalisePath(path, name, sizeof name) || !fileExists(name)) return -1;
    int i;
    {
        std::unique_lock<std::mutex> lock(cacheMutex);
        i = cacheEntry(name);
        if (i < 0) return -1;
        ensureDecoded(i, lock);
        // A silent machine still hands out handles, so the game behaves the same.
        if (audioOpen && !cache[i].chunk) return -1;
    }
    return newSlot(i, buffers, 255, false);
}

int32_t sdlSoundDuplicate(int32_t sound, int buffers) {
    if (!validSlot(sound)) return -1;
    const SoundSlot& s = slotOf(sound);
    return newSlot(s.cache, buffers, s.volume, true);
}

const char* sdlSoundPlay(int32_t sound, int playType) {
    if (!validSlot(sound)) return nullptr;
    SoundSlot& s = slotOf(sound);
    const CachedSound& c = cache[s.cache];
    if (!audioOpen || !c.chunk) return c.path;
    int b = s.nextBuffer;
    s.nextBuffer = (b + 1) % s.buffers;
    // Each buffer holds one play: restarting a buffer cuts its previous play.
    if (ownsChannel(sound, s.channels[b])) Mix_HaltChannel(s.channels[b]);
    int loops = playType == PLAY_LOOP ? -1 : 0;
    int ch = Mix_PlayChannel(-1, c.chunk, loops);
    if (ch < 0) {
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            ch = Mix_PlayChannel(oldest, c.chunk, loops);
        }
    }
    if (ch < 0 || ch >= kChannels) return c.path;
    channelOwner[ch] = sound;
    s.channels[b] = ch;
    Mix_Volume(ch, mixVolume(s.volume));
    return c.path;
}

void sdlSoundStop(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return;
    SoundSlot& s = slotOf(sound);
    for (int b = 0; b < s.buffers; ++b)
        if (ownsChannel(sound, s.channels[b])) Mix_HaltChannel(s.channels[b]);
}

int sdlSoundPlaying(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return 0;
    const SoundSlot& s = slotOf(sound);
    for (int b = 0; b < s.buffers; ++b)
        if (ownsChannel(sound, s.channels[b]) && Mix_Playing(s.channels[b])) return 1;
    return 0;
}

void sdlSoundSetVolume(int volume, int32_t sound) {
    if (!validSlot(sound)) return;
    SoundSlot& s = slotOf(sound);
    s.volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    if (!audioOpen) return;
    for (int b = 0; b < s.buffers; ++b)
        if (ownsChannel(sound, s.channels[b])) Mix_Volume(s.channels[b], mixVolume(s.volume));
}

// Handles go; decoded data stays cached, so the next scene's loads are free.
void sdlSoundReleaseAll() {
    if (audioOpen) Mix_HaltChannel(-1);
    for (SoundSlot& s : slots) {
        if (s.cache >= 0) s.generation = (s.generation % 0x3ffff) + 1;
        s.cache = -1;
    }
    for (int32_t& o : channelOwner) o = -1;
}

const char* sdlSoundFile(int32_t sound) {
    return validSlot(sound) ? cache[slotOf(sound).cache].path : nullptr;
}

int sdlSoundVoices(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return 0;
    const SoundSlot& s = slotOf(sound);
    int n = 0;
    for (int b = 0; b < s.buffers; ++b)
        if (ownsChannel(sound, s.channels[b]) && Mix_Playing(s.channels[b])) ++n;
    return n;
}

int sdlSoundMixerVolume(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return -1;
    const SoundSlot& s = slotOf(sound);
    int b = (s.nextBuffer + s.buffers - 1) % s.buffers;
    return ownsChannel(sound, s.channels[b]) ? Mix_Volume(s.channels[b], -1) : -1;
}

const void* sdlSoundData(int32_t sound) {
    return validSlot(sound) ? cache[slotOf(sound).cache].chunk : nullptr;
}
