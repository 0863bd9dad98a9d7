// png_writer.h -- PNG output that reports every failed write (a full disk, /dev/full).
#pragma once

struct SDL_Surface;

// Writes s to path as a PNG. False when any byte could not be written, the flush or the close
// failed; a partly written regular file is then removed, so no cut-off picture is left behind.
bool PlatSavePng(SDL_Surface* s, const char* path);
