// sdl_sound.h -- sound handles over SDL_mixer: shared decoded effects, streamed music, playback
// buffers, volume.
#pragma once

#include <cstdint>

// Keeps the ALSA library from printing its own errors (a machine without a sound card gets eight
// lines); call before SDL starts audio. Sound falls back to silence either way.
void sdlSoundQuietAlsa();
// Opens the mixer, falling back to a silent device; sounds then load and play as nothing.
// Whether a sound plays is counted in frames ended, not asked of the mixer.
void sdlSoundOpen(bool dummyDriver);
void sdlSoundClose();
// Waits until the decoder has caught up with every sound named so far. A scene names its sounds
// while it sets up; its first picture waits here, so that no frame after it decodes one.
void sdlSoundAwaitDecoded();
// Called as each frame ends: counts frame time.
void sdlSoundFrameEnded();
// Shown each block of 16-bit samples the mixer sends out, after the limiter, on the audio thread
// with the device locked; a tool records the mix this way. Set or cleared only while the mixer's
// device is paused or closed.
using SdlMixTap = void (*)(unsigned char* samples, int bytes, void* ctx);
void sdlSoundTapMix(SdlMixTap tap, void* ctx);
int32_t sdlSoundLoad(const char* path, int buffers);
int32_t sdlSoundDuplicate(int32_t sound, int buffers);
// Returns the file of the sound started, or null when the handle is not a sound.
const char* sdlSoundPlay(int32_t sound, int playType);
void sdlSoundStop(int32_t sound);
int sdlSoundPlaying(int32_t sound);
void sdlSoundSetVolume(int volume, int32_t sound);
// Puts the player's music and effects volumes (PlatMusicPercent...) on what plays now.
void sdlSoundApplyVolumes();
void sdlSoundReleaseAll();
void sdlSoundPause(bool paused);
const char* sdlSoundFile(int32_t sound);

// Introspection for tests: plays of the handle now sounding, the mixer volume (0..128) of its
// newest play, and the decoded data it shares.
int sdlSoundVoices(int32_t sound);
int sdlSoundMixerVolume(int32_t sound);
const void* sdlSoundData(int32_t sound);
// Whether the handle's file is streamed rather than decoded.
bool sdlSoundStreamed(int32_t sound);
struct SdlSoundCache {
    int streamsOpen;  // pieces of music open, whether the game has named them yet or not
    int effects;      // effects decoded or queued
    int undecoded;    // sounds named (or queued ahead) that the decoder has not reached yet
};
SdlSoundCache sdlSoundCache();
