// sdl_backend.h -- what the SDL backend's files share with each other (not with the game).
#pragma once

#include <SDL.h>

const int kSdlScreenW = 800;
const int kSdlScreenH = 600;

// The running backend's renderer; null before PlatInit and after PlatEnd.
SDL_Renderer* sdlRenderer();
