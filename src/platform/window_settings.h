// window_settings.h -- where the game's picture sits in a window, and the settings file that
// remembers the screen mode.
#pragma once

struct PictureRect {
    int x, y, w, h;
};

// Where a w x h picture goes in a window of outW x outH pixels: from twice its size up, a whole
// multiple of it, so every picture pixel covers the same number of screen pixels and dithered
// skies stay even; below that, or always when `sharp` is off, the largest fit. Centred either
// way, with black bars.
PictureRect windowPictureRect(int outW, int outH, int w, int h, bool sharp = true);

// Whether the mouse pointer shows: never over a full screen, and only for a while after it moved.
bool windowPointerShown(bool fullscreen, unsigned msSinceMove);

// The settings file: $XDG_CONFIG_HOME/sevenarms/settings, or ~/.config/sevenarms/settings;
// false when neither variable gives a folder.
bool windowSettingsPath(char* out, int size);
// The file's fullscreen row; windowed for a missing, unreadable or garbled file.
bool windowReadFullscreen(const char* path);
// Writes the fullscreen row into the file, keeping its other settings, making the folders;
// false when it cannot be written.
bool windowWriteFullscreen(const char* path, bool fullscreen);
