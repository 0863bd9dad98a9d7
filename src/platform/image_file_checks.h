// image_file_checks.h -- checks a picture file must pass before it is decoded: a regular file and
// a PNG header whose size is within bounds.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

// The largest picture of the game is 1024 x 512; anything far beyond is damage, and decoding it
// would take gigabytes.
const int kMaxPictureSide = 2048;
const int64_t kMaxPicturePixels = 2048 * 1024;
// No picture file of the game comes near this; a larger one is damage.
const int64_t kMaxPictureFileBytes = 16 << 20;
// Signature, IHDR length and type, width and height.
const size_t kPngHeaderBytes = 24;

// Reads the size from the first bytes of a PNG file. Returns null and sets w and h when the
// header is a PNG's and the size within bounds; otherwise the reason, for a message.
const char* PlatCheckPngHeader(const unsigned char* head, size_t n, int* w, int* h);

// Loads a PNG only when path is a regular file whose header passes PlatCheckPngHeader; says on
// stderr why a file that is there was refused. Null on any failure. The caller frees the
// surface.
SDL_Surface* PlatLoadPicture(const char* path);
