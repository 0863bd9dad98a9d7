// screen.h -- the size of the picture the game draws, in pixels.
#pragma once

const int kScreenWidth = 800;
const int kScreenHeight = 600;

// Actors count as near the screen within margins of whole 32-pixel tiles around it. These give the
// margins' edges relative to the camera's top-left corner.
constexpr float kMarginTile = 32.0f;
constexpr float rightOfScreen(int tiles) {
    return (float)kScreenWidth + (float)tiles * kMarginTile;
}
constexpr float belowScreen(int tiles) { return (float)kScreenHeight + (float)tiles * kMarginTile; }
// Left of or above the screen.
constexpr float beforeScreen(int tiles) { return -(float)tiles * kMarginTile; }
