// platform.h -- every service the game takes from its host: window, pictures, sounds, input, clock.
// Every function of the platform layer is named Plat...; names that begin with sdl belong to the
// SDL backend alone, between its own files.
#pragma once

#include <cstdint>

// Bits of the merged keyboard-and-joypad word returned by PlatReadInput.
enum PadBit : int32_t {
    PAD_DOWN = 0x0001,
    PAD_LEFT = 0x0002,
    PAD_RIGHT = 0x0004,
    PAD_UP = 0x0008,
    PAD_Z = 0x0010,
    PAD_X = 0x0020,
    PAD_C = 0x0040,
    PAD_A = 0x0080,
    // 0x0100, 0x0200 and 0x0400 went to S, D, Q and the shoulders, which no rule reads; old movies
    // may still hold them, to no effect.
    PAD_W = 0x0800,
    PAD_ESC = 0x1000,
    PAD_SPACE = 0x2000,
};

// Scan codes PlatKeyDown answers.
const int KEY_ESCAPE = 1;
const int KEY_ENTER = 28;

// 0 when the window, drawing, sound and input started; -1 otherwise (a failed start also makes
// every later PlatFlip fail, so the first scene ends at once).
int PlatInit();
void PlatEnd();

// Shows the back buffer and waits for the next 1/60 s step; 0 = success.
int PlatFlip();
// 0 = go on, nonzero = the window was closed.
int PlatPumpMessages();
// What PlatPauseRequest reports about the last PlatPumpMessages.
enum PlatPause : int {
    PAUSE_NONE = 0,
    PAUSE_TOGGLE = 1,  // the pause key (P or Pause) or the controller's Back button was pressed
    PAUSE_HOLD = 2,    // the window lost focus or a controller was unplugged: stay paused
};
// A pause asked for during the last PlatPumpMessages; a tool that replays input never gets one.
int PlatPauseRequest();
// PlatFlip leaves the back buffer as it showed it, so a paused loop can draw over the last
// picture and show it again.
int PlatClearScreen();

int PlatKeyDown(int scanCode);
// Sees what PlatReadInput and PlatKeyDown give the game, whatever the backend (null: nothing);
// each returns what it was given. For the game's own recording of a run.
void PlatWatchInput(int32_t (*input)(int32_t bits), int (*key)(int scanCode, int down));
int PlatPadCount();
int32_t PlatReadInput();

int32_t PlatNowMs();
void PlatWaitMs(int ms);
int PlatRandom();
void PlatSeedRandom();

int32_t PlatLoadImage(const char* path);
void PlatImageSize(int32_t image, int* width, int* height);
void PlatReleaseAllImages();
void PlatDrawImage(int x, int y, int32_t image, int transparent);
void PlatDrawImageStretched(int x1, int y1, int x2, int y2, int32_t image, int transparent);
void PlatDrawImageRotated(int cx, int cy, double scale, double angle, int32_t image,
                          int transparent, int flip);
void PlatDrawImageRegion(int x, int y, int srcX, int srcY, int w, int h, int32_t image,
                         int transparent, int flip);
void PlatDrawRegionRotated(int cx, int cy, int srcX, int srcY, int w, int h, double scale,
                           double angle, int32_t image, int transparent, int flip);
void PlatDrawBox(int x1, int y1, int x2, int y2, int32_t colour, int filled);
int32_t PlatColor(int r, int g, int b);
void PlatSetBlend(int mode, int param);
void PlatSetBrightness(int r, int g, int b);
// Every draw until the next call is scaled by `scale` about (originX, originY); 1 turns it off.
// The game scene's large HUD sets it around the HUD's drawing.
void PlatSetDrawZoom(float scale, int originX, int originY);

// The game's speed in percent (50..100, clamped): the window's pacer waits 1/60 s * 100/percent
// per PlatFlip. Only the paced window slows; a virtual clock keeps 1/60 s per frame. The game
// scene sets it from its assists while it runs.
void PlatSetGameSpeed(int percent);
int PlatGameSpeed();
// The wait between paced frames at the current speed.
double PlatPacePeriodMs();

int32_t PlatLoadSound(const char* path, int playbackBuffers);
int32_t PlatDuplicateSound(int32_t sound, int playbackBuffers);
void PlatPlaySound(int32_t sound, int playType);
// A sound of the game's look, not of its rules (the level-up fanfare): played once like
// PLAY_ONCE, but never told to the tools that list what the rules play, so their traces stay the
// rules' own.
void PlatPlayCue(int32_t sound);
void PlatStopSound(int32_t sound);
int PlatSoundPlaying(int32_t sound);
void PlatSetVolume(int volume, int32_t sound);
void PlatReleaseAllSounds();
// Holds every playing sound and the music where they are (1), or lets them go on (0).
void PlatPauseSounds(int paused);

// Play types of PlatPlaySound.
const int PLAY_ONCE = 1;
const int PLAY_LOOP = 3;
