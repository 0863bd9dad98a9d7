// sdl_sound.cpp -- sound handles over SDL_mixer. Effects are decoded once per file by a worker
// thread, in the order the game names them; long pieces (the music) are streamed from their file,
// opened by the same thread when the mixer opens, so that naming one inside a frame finds it
// ready and the music stays out of memory. Everything mixed passes a soft limiter last.
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef __linux__
#include <dlfcn.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/backend.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/sound_names.h"

namespace {

const int kMaxBuffers = kMaxPlaybackBuffers;
// Files the game may name, and beyond them the pieces opened ahead of being named.
const int kNamedFiles = 128;
const int kStreamsAhead = 16;
const int kCacheSize = kNamedFiles + kStreamsAhead;
const int kChannels = 64;
// A file whose decoded samples would take this much is streamed instead: a minute of music is
// about 10 MB decoded and 100 ms of decoding.
const long long kStreamMinBytes = 2 << 20;
// How much larger than its file a compressed sound grows when decoded, at least: 44.1 kHz
// stereo 16-bit against 128 kbit/s MP3 or about 88 kbit/s Ogg Vorbis.
const int kMp3Growth = 11;
const int kOggGrowth = 16;
// Plays of one effect that may sound at once; another steals the oldest. Stacked copies of one
// sound add loudness, not information.
const int kSameEffectVoices = 3;
// The gain plan: music plays at the game's volume on the mixer's full scale, effects at this
// share of it (each effect's own volume, which the mixer multiplies with its channel's). The
// music is mastered by loudness and the effects by peak, so the effects come down to leave the
// music room under a fight.
const int kEffectVolume = 56;

enum DecodeState { DECODE_QUEUED, DECODE_BUSY, DECODE_DONE };

struct CachedSound {
    char path[160];  // the file opened
    char name[160];  // the file as the game named it, which traces and tools report
    bool streamed;
    Mix_Chunk* chunk;  // an effect's samples, once decoded
    Mix_Music* music;  // a streamed piece's open file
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
    // On frame time: the frame each buffer's play ends (LLONG_MAX while it loops), and the order
    // the plays began in.
    long long ends[kMaxBuffers];
    unsigned starts[kMaxBuffers];
};

std::mutex cacheMutex;
std::mutex decodeMutex;  // decoders are not known to be safe to run side by side
std::condition_variable cacheChanged;
CachedSound cache[kCacheSize];
int cacheCount = 0;
int namedCount = 0;      // entries made by the game naming a file
int aheadCount = 0;      // entries made by opening streams ahead
int undecodedCount = 0;  // entries not yet decoded (or opened)
bool cacheFullReported = false;
SDL_Thread* decoder = nullptr;
bool stopDecoder = false;

bool audioOpen = false;
SoundSlot slots[kSoundSlots];
int32_t channelOwner[kChannels];
unsigned channelStart[kChannels];  // order in which the channels' plays began
unsigned playCount = 0;
int32_t musicOwner = -1;  // handle whose stream is playing, -1 = none

// Whether a sound still plays is answered in frames, not asked of the mixer: a play lasts its
// length from the frame it began. So every run of the same input hears the same, whether the
// frames outrun the mixer (a virtual clock) or keep pace with it (a window).
bool soundsPaused = false;
long long soundFrame = 0;  // frames ended while sound was not paused
long long musicEnd = 0;

// The mix's format once open, and whoever watches what it sends out.
int mixRate = 0, mixChannels = 0;
SdlMixTap mixTap = nullptr;
void* mixTapCtx = nullptr;

// The soft limiter: a gain that drops fast onto peaks above the knee and recovers slowly, then
// a curve that bends what still gets past towards the ceiling without ever reaching it.
struct Limiter {
    double gain = 1;
    double attack = 0, release = 0;
};
Limiter limiter;
const double kLimitKnee = 0.63;     // -4 dBFS
const double kLimitCeiling = 0.87;  // -1.2 dBFS

bool regularFileSize(const char* path, long long* size) {
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *size = (long long)st.st_size;
    return true;
}

void limit(Sint16* samples, int count, int channels) {
    Limiter& l = limiter;
    for (int i = 0; i + channels <= count; i += channels) {
        double peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(samples[i + c] / 32768.0));
        const double want = peak > kLimitKnee ? kLimitKnee / peak : 1.0;
        l.gain += (want - l.gain) * (want < l.gain ? l.attack : l.release);
        for (int c = 0; c < channels; ++c) {
            double v = samples[i + c] / 32768.0 * l.gain;
            const double a = std::abs(v);
            if (a > kLimitKnee) {
                const double room = kLimitCeiling - kLimitKnee;
                v = std::copysign(kLimitKnee + room * std::tanh((a - kLimitKnee) / room), v);
            }
            samples[i + c] = Sint16(std::lround(v * 32767.0));
        }
    }
}

void SDLCALL postMix(void*, Uint8* stream, int len) {
    limit(reinterpret_cast<Sint16*>(stream), len / 2, std::max(mixChannels, 1));
    if (mixTap) mixTap(stream, len, mixTapCtx);
}

// What a file's samples take once decoded, at least; 0 for a file that holds no sound.
long long decodedSize(const char* path, long long fileSize) {
    const char* dot = std::strrchr(path, '.');
    if (dot && !strcasecmp(dot, ".ogg")) return fileSize * kOggGrowth;
    if (dot && !strcasecmp(dot, ".mp3")) return fileSize * kMp3Growth;
    return dot && !strcasecmp(dot, ".wav") ? fileSize : 0;
}

// Returns the cache entry for path, creating it (queued for the decoder) when new; -1 when the
// cache is full, which is said once: a sound the game names must never vanish silently.
int cacheEntry(const char* path, long long fileSize, bool named, const char* name) {
    for (int i = 0; i < cacheCount; ++i)
        if (!std::strcmp(cache[i].path, path)) {
            if (named) std::snprintf(cache[i].name, sizeof cache[i].name, "%s", name);
            return i;
        }
    if (!named) {
        if (aheadCount >= kStreamsAhead || cacheCount >= kCacheSize) return -1;
        ++aheadCount;
    } else if (namedCount >= kNamedFiles || cacheCount >= kCacheSize) {
        if (!cacheFullReported)
            std::fprintf(stderr, "sevenarms: more than %d sound files named; %s is not loaded\n",
                         kNamedFiles, path);
        cacheFullReported = true;
        return -1;
    } else {
        ++namedCount;
    }
    CachedSound& c = cache[cacheCount];
    std::snprintf(c.path, sizeof c.path, "%s", path);
    std::snprintf(c.name, sizeof c.name, "%s", name);
    c.streamed = decodedSize(path, fileSize) >= kStreamMinBytes;
    c.chunk = nullptr;
    c.music = nullptr;
    c.state = DECODE_QUEUED;
    ++undecodedCount;
    return cacheCount++;
}

// Decodes entry i unless another thread is at it; waits for that thread otherwise.
void ensureDecoded(int i, std::unique_lock<std::mutex>& lock) {
    while (cache[i].state == DECODE_BUSY) cacheChanged.wait(lock);
    if (cache[i].state == DECODE_DONE) return;
    cache[i].state = DECODE_BUSY;
    char path[sizeof cache[i].path];
    std::memcpy(path, cache[i].path, sizeof path);
    bool streamed = cache[i].streamed;
    lock.unlock();
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    if (audioOpen) {
        std::lock_guard<std::mutex> decoding(decodeMutex);
        if (streamed)
            music = Mix_LoadMUS(path);
        else
            chunk = Mix_LoadWAV(path);
        if (chunk) Mix_VolumeChunk(chunk, kEffectVolume);
        // A converted wave keeps the buffer its conversion needed, twice its samples for mono.
        if (chunk && chunk->allocated && chunk->alen > 0)
            if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = (Uint8*)fitted;
    }
    lock.lock();
    cache[i].chunk = chunk;
    cache[i].music = music;
    cache[i].state = DECODE_DONE;
    --undecodedCount;
    cacheChanged.notify_all();
}

// Queues every piece of the sound folder long enough to be streamed, so that the decoder opens
// them all before any frame names one: the game names its music inside frames.
void queueStreams(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        char path[160];
        long long size = 0;
        if (e->d_name[0] == '.' ||
            std::snprintf(path, sizeof path, "%s/%s", folder, e->d_name) >= (int)sizeof path ||
            !regularFileSize(path, &size))
            continue;
        if (decodedSize(path, size) >= kStreamMinBytes) cacheEntry(path, size, false, path);
    }
    closedir(dir);
}

// Stops the decoder and waits for it, at the close of the mixer or, should the process exit
// with it still running, before exit destroys what it waits on.
void joinDecoder() {
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        stopDecoder = true;
        cacheChanged.notify_all();
    }
    if (decoder && SDL_ThreadID() != SDL_GetThreadID(decoder)) SDL_WaitThread(decoder, nullptr);
    decoder = nullptr;
}

// Opens queued streams (cheap: headers only), then decodes queued effects in the order they
// were named, until told to stop.
int decodeNamed(void*) {
    std::unique_lock<std::mutex> lock(cacheMutex);
    bool trimDue = false;
    for (;;) {
        int next = -1;
        for (int i = 0; i < cacheCount && next < 0; ++i)
            if (cache[i].state == DECODE_QUEUED && cache[i].streamed) next = i;
        for (int i = 0; i < cacheCount && next < 0; ++i)
            if (cache[i].state == DECODE_QUEUED && !cache[i].streamed) next = i;
        if (stopDecoder) return 0;
        if (next < 0 && trimDue) {
            trimDue = false;
#if defined(__GLIBC__)
            // Decoding leaves freed buffers in this thread's own heap, resident until given back;
            // unlocked, as a frame may be waiting to look a sound up.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
            continue;
#endif
        }
        if (next < 0) {
            cacheChanged.wait(lock);
            continue;
        }
        ensureDecoded(next, lock);
        trimDue = true;
    }
}

bool validSlot(int32_t sound) {
    const SoundSlot& s = slots[handleIndex(sound, kSoundSlots)];
    return handleMatches(sound, kSoundSlots, s.cache >= 0, s.generation);
}

SoundSlot& slotOf(int32_t sound) { return slots[handleIndex(sound, kSoundSlots)]; }

// The mixer channel that still plays buffer b of a handle's slot, or -1.
int channelOf(int32_t sound, const SoundSlot& s, int b) {
    const int ch = s.channels[b];
    return ch >= 0 && ch < kChannels && channelOwner[ch] == sound && channelStart[ch] == s.starts[b]
               ? ch
               : -1;
}

void halt(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}

// A sound's volume (0..255) on the mixer's scale, times the player's music or effects volume.
int mixVolume(int volume, bool music) {
    const int percent = music ? PlatMusicPercent() : PlatEffectsPercent();
    return volume * MIX_MAX_VOLUME * percent / (255 * 100);
}

// The frame a play begun now ends on, rounded up to whole frames.
long long endOfPlay(double seconds, bool loop) {
    if (loop || !(seconds > 0)) return LLONG_MAX;
    return soundFrame + (long long)std::ceil(seconds * 60 - 1e-9);
}

double chunkSeconds(const Mix_Chunk* chunk) {
    return double(chunk->alen) / (std::max(mixRate, 1) * std::max(mixChannels, 1) * 2);
}

// Makes room for one more play of a file: the oldest of its plays stops once there are enough.
void capVoices(int cacheIndex) {
    int same = 0, oldestSlot = -1, oldestBuffer = 0;
    for (int i = 0; i < kSoundSlots; ++i) {
        const SoundSlot& s = slots[i];
        if (s.cache != cacheIndex) continue;
        for (int b = 0; b < s.buffers; ++b) {
            if (soundFrame >= s.ends[b]) continue;
            ++same;
            if (oldestSlot < 0 || int(s.starts[b] - slots[oldestSlot].starts[oldestBuffer]) < 0) {
                oldestSlot = i;
                oldestBuffer = b;
            }
        }
    }
    if (same < kSameEffectVoices || oldestSlot < 0) return;
    SoundSlot& s = slots[oldestSlot];
    halt(channelOf(makeHandle(oldestSlot, s.generation, kSoundSlots), s, oldestBuffer));
    s.ends[oldestBuffer] = soundFrame;
}

int32_t newSlot(int cacheIndex, int buffers, int volume, bool duplicate) {
    int found = -1;
    for (int i = 0; i < kSoundSlots && found < 0; ++i)
        if (slots[i].cache < 0) found = i;
    // Loop-sound duplicates are never released one by one; once the table is full, reuse
    // one that has gone quiet: nobody holds its handle any more.
    for (int i = 0; i < kSoundSlots && found < 0; ++i) {
        if (!slots[i].duplicate) continue;
        if (!sdlSoundPlaying(makeHandle(i, slots[i].generation, kSoundSlots))) found = i;
    }
    if (found < 0) return -1;
    SoundSlot& s = slots[found];
    s.generation = nextGeneration(s.generation, kSoundSlots);
    s.cache = cacheIndex;
    s.buffers = std::min(std::max(buffers, 1), kMaxBuffers);
    s.volume = volume;
    s.nextBuffer = 0;
    s.duplicate = duplicate;
    for (int& c : s.channels) c = -1;
    for (long long& e : s.ends) e = 0;
    return makeHandle(found, s.generation, kSoundSlots);
}

#ifdef __linux__
// ALSA's own messages take the same path as any other ALSA error report.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void sdlSoundQuietAlsa() {
#ifdef __linux__  // ALSA is Linux's alone
    // Loaded before SDL loads it, so SDL gets this same instance with the handler in place.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = (SetHandler)dlsym(alsa, "snd_lib_error_set_handler");
    if (set) set(ignoreAlsa);
#endif
}

void sdlSoundOpen(bool dummyDriver) {
    for (SoundSlot& s : slots) s = SoundSlot{-1, 0, 1, 255, 0, false, {}, {}, {}};
    soundsPaused = false;
    soundFrame = musicEnd = 0;
    for (int32_t& o : channelOwner) o = -1;
    for (unsigned& s : channelStart) s = 0;
    musicOwner = -1;
    cacheFullReported = false;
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
    {
        Uint16 format = 0;
        Mix_QuerySpec(&mixRate, &format, &mixChannels);
        limiter.gain = 1;
        limiter.attack = 1 - std::exp(-1.0 / (0.0005 * std::max(mixRate, 1)));
        limiter.release = 1 - std::exp(-1.0 / (0.25 * std::max(mixRate, 1)));
        // Without 16-bit output the limiter could not read the mix; SDL_mixer opens 16-bit.
        if (format == AUDIO_S16SYS) Mix_SetPostMix(postMix, nullptr);
    }
    stopDecoder = false;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        queueStreams("sound");
    }
    // An SDL thread, so that SDL frees its per-thread state when the thread ends.
    decoder = SDL_CreateThread(decodeNamed, "sound decoder", nullptr);
    // Registered after the statics the thread waits on are made, so it runs before they go.
    static bool stopsAtExit = false;
    if (decoder && !stopsAtExit) stopsAtExit = std::atexit(joinDecoder) == 0;
}

void sdlSoundAwaitDecoded() {
    std::unique_lock<std::mutex> lock(cacheMutex);
#ifdef __EMSCRIPTEN__
    // No threads in the browser: the effects a scene named are decoded here, before its first
    // picture, and the music opened ahead one piece a frame, so that the first picture is quick.
    bool opened = false;
    for (int i = 0; !decoder && i < cacheCount; ++i) {
        if (cache[i].state != DECODE_QUEUED || (cache[i].streamed && opened)) continue;
        opened = opened || cache[i].streamed;
        ensureDecoded(i, lock);
    }
#endif
    while (decoder && !stopDecoder && undecodedCount > 0) cacheChanged.wait(lock);
}

void sdlSoundFrameEnded() {
    if (!soundsPaused) ++soundFrame;
}

void sdlSoundTapMix(SdlMixTap tap, void* ctx) {
    mixTap = tap;
    mixTapCtx = ctx;
}

void sdlSoundClose() {
    joinDecoder();
    if (audioOpen) Mix_HaltChannel(-1);
    sdlSoundReleaseAll();
    for (int i = 0; i < cacheCount; ++i) {
        if (cache[i].chunk) Mix_FreeChunk(cache[i].chunk);
        if (cache[i].music) Mix_FreeMusic(cache[i].music);
    }
    cacheCount = namedCount = aheadCount = undecodedCount = 0;
    if (audioOpen) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    audioOpen = false;
}

int32_t sdlSoundLoad(const char* path, int buffers) {
    char name[160], file[160];
    long long size = 0;
    if (!PlatNormalisePath(path, name, sizeof name) || !PlatResolveSound(name, file, sizeof file) ||
        !regularFileSize(file, &size))
        return -1;
    int i;
    {
        std::unique_lock<std::mutex> lock(cacheMutex);
        i = cacheEntry(file, size, true, name);
        if (i < 0) return -1;
        // Opening a stream reads its header only; effects are left to the decoder.
        if (cache[i].streamed) {
            ensureDecoded(i, lock);
            // A silent machine still hands out handles, so the game behaves the same.
            if (audioOpen && !cache[i].music) return -1;
        } else {
            cacheChanged.notify_all();
        }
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
    CachedSound& c = cache[s.cache];
    if (!audioOpen) return c.name;
    if (c.streamed) {
        if (!c.music || Mix_PlayMusic(c.music, playType == PLAY_LOOP ? -1 : 1) != 0) return nullptr;
        musicOwner = sound;
        musicEnd = endOfPlay(Mix_MusicDuration(c.music), playType == PLAY_LOOP);
        Mix_VolumeMusic(mixVolume(s.volume, true));
        return c.name;
    }
    {
        std::unique_lock<std::mutex> lock(cacheMutex);
        ensureDecoded(s.cache, lock);
    }
    // An effect that did not decode plays as nothing, as a handle that failed to load would.
    if (!c.chunk) return nullptr;
    int b = s.nextBuffer;
    s.nextBuffer = (b + 1) % s.buffers;
    // Each buffer holds one play: restarting a buffer cuts its previous play.
    halt(channelOf(sound, s, b));
    s.ends[b] = soundFrame;
    capVoices(s.cache);
    int loops = playType == PLAY_LOOP ? -1 : 0;
    s.ends[b] = endOfPlay(chunkSeconds(c.chunk), loops < 0);
    s.starts[b] = ++playCount;
    int ch = Mix_PlayChannel(-1, c.chunk, loops);
    if (ch < 0) {
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            ch = Mix_PlayChannel(oldest, c.chunk, loops);
        }
    }
    if (ch < 0 || ch >= kChannels) return c.name;
    channelOwner[ch] = sound;
    channelStart[ch] = playCount;
    s.channels[b] = ch;
    Mix_Volume(ch, mixVolume(s.volume, false));
    return c.name;
}

void sdlSoundStop(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return;
    if (musicOwner == sound) {
        Mix_HaltMusic();
        musicOwner = -1;
        return;
    }
    SoundSlot& s = slotOf(sound);
    for (int b = 0; b < s.buffers; ++b) {
        halt(channelOf(sound, s, b));
        s.ends[b] = std::min(s.ends[b], soundFrame);
    }
}

int sdlSoundPlaying(int32_t sound) { return sdlSoundVoices(sound) > 0 ? 1 : 0; }

void sdlSoundSetVolume(int volume, int32_t sound) {
    if (!validSlot(sound)) return;
    SoundSlot& s = slotOf(sound);
    s.volume = volume;
    if (!audioOpen) return;
    if (musicOwner == sound) Mix_VolumeMusic(mixVolume(s.volume, true));
    for (int b = 0; b < s.buffers; ++b)
        if (channelOf(sound, s, b) >= 0) Mix_Volume(s.channels[b], mixVolume(s.volume, false));
}

void sdlSoundApplyVolumes() {
    if (!audioOpen) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        const int32_t owner = channelOwner[ch];
        if (validSlot(owner) && Mix_Playing(ch))
            Mix_Volume(ch, mixVolume(slotOf(owner).volume, false));
    }
    if (validSlot(musicOwner)) Mix_VolumeMusic(mixVolume(slotOf(musicOwner).volume, true));
}

void sdlSoundPause(bool paused) {
    soundsPaused = paused;
    if (!audioOpen) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// Handles go; decoded effects stay cached, so the next scene's loads are free.
void sdlSoundReleaseAll() {
    if (audioOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    musicOwner = -1;
    for (SoundSlot& s : slots) {
        if (s.cache >= 0) s.generation = nextGeneration(s.generation, kSoundSlots);
        s.cache = -1;
    }
    for (int32_t& o : channelOwner) o = -1;
}

const char* sdlSoundFile(int32_t sound) {
    return validSlot(sound) ? cache[slotOf(sound).cache].name : nullptr;
}

int sdlSoundVoices(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return 0;
    if (musicOwner == sound) return soundFrame < musicEnd ? 1 : 0;
    const SoundSlot& s = slotOf(sound);
    int n = 0;
    for (int b = 0; b < s.buffers; ++b) n += soundFrame < s.ends[b] ? 1 : 0;
    return n;
}

int sdlSoundMixerVolume(int32_t sound) {
    if (!validSlot(sound) || !audioOpen) return -1;
    if (musicOwner == sound) return Mix_VolumeMusic(-1);
    const SoundSlot& s = slotOf(sound);
    int b = (s.nextBuffer + s.buffers - 1) % s.buffers;
    return channelOf(sound, s, b) >= 0 ? Mix_Volume(s.channels[b], -1) : -1;
}

const void* sdlSoundData(int32_t sound) {
    if (!validSlot(sound)) return nullptr;
    const CachedSound& c = cache[slotOf(sound).cache];
    if (c.streamed) return c.music;
    std::unique_lock<std::mutex> lock(cacheMutex);
    ensureDecoded(slotOf(sound).cache, lock);
    return c.chunk;
}

bool sdlSoundStreamed(int32_t sound) {
    return validSlot(sound) && cache[slotOf(sound).cache].streamed;
}

SdlSoundCache sdlSoundCache() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    SdlSoundCache counts = {0, 0, undecodedCount};
    for (int i = 0; i < cacheCount; ++i) {
        if (!cache[i].streamed) ++counts.effects;
        if (cache[i].streamed && cache[i].state == DECODE_DONE && cache[i].music)
            ++counts.streamsOpen;
    }
    return counts;
}
