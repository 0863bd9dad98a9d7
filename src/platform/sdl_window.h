// sdl_window.h -- the desktop window's manners: a kept back buffer, even scaling, the hidden
// mouse pointer, the remembered full-screen choice, and pause requests.
#pragma once

#include <SDL.h>

// The renderer the window draws with, chosen once: GL where the GL driver runs on a GPU, and
// SDL's software renderer presenting straight to the window where GL would run on a software
// rasterizer (which costs several times more). SEVENARMS_RENDERER=software|gl|<SDL render
// driver> forces one. Says on stderr what it chose only when forced or when it fell back.
// No vsync: it does not pace at 60 Hz everywhere, so the backend times its own steps.
SDL_Renderer* sdlChooseRenderer(SDL_Window* window);
// After the window and its renderer exist: puts the window in the remembered screen mode and
// draws into a w x h target texture, so the last picture survives a present, except on the
// software renderer at exactly that size, whose window surface keeps it anyway. Without target
// textures it falls back to drawing straight into the window.
void sdlWindowOpen(SDL_Window* window, SDL_Renderer* renderer, int w, int h);
// The pixel format the frames are drawn in: the window surface's on the software renderer, else
// 0 (the renderer converts textures itself).
Uint32 sdlWindowDrawFormat();
// The surface the next draws land in when it is the window's own (the software renderer at the
// picture's size), else null.
SDL_Surface* sdlWindowDrawSurface();
// Before the renderer is destroyed.
void sdlWindowClose();
// Shows the back buffer scaled into the window, and hides an idle pointer.
void sdlWindowPresent();
// Full screen on or off; the choice is kept in the settings for the next run.
void sdlWindowToggleFullscreen();
// Carries out the display settings in force (full screen, window scale, sharp scaling, vsync);
// the window opens with them.
void sdlWindowApplySettings();
// A bound pause key or button was pressed.
void sdlWindowAskPause();
// The picture pixel under a point of the window; false when the point is outside the picture.
bool sdlWindowPicturePoint(int windowX, int windowY, int* x, int* y);

// A pump begins: forget the last one's pause request.
void sdlWindowBeginPump();
// Every event of a pump comes here before the backend's own handling.
void sdlWindowEvent(const SDL_Event& e);
// PAUSE_* asked for during the last pump.
int sdlWindowPauseRequest();
