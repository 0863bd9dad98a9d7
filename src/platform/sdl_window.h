// sdl_window.h -- the desktop window's manners: a kept back buffer, even scaling, the hidden
// mouse pointer, the remembered full-screen choice, and pause requests.
#pragma once

#include <SDL.h>

// After the window and its renderer exist: puts the window in the remembered screen mode and
// makes a w x h texture the draw target, so the last picture survives a present. Without
// target textures it falls back to drawing straight into the window.
void sdlWindowOpen(SDL_Window* window, SDL_Renderer* renderer, int w, int h);
// Before the renderer is destroyed.
void sdlWindowClose();
// Shows the back buffer scaled into the window, and hides an idle pointer.
void sdlWindowPresent();
// Full screen on or off; the choice is kept for the next run.
void sdlWindowToggleFullscreen();

// A pump begins: forget the last one's pause request.
void sdlWindowBeginPump();
// Every event of a pump comes here before the backend's own handling.
void sdlWindowEvent(const SDL_Event& e);
// PAUSE_* asked for during the last pump.
int sdlWindowPauseRequest();
