// png_decode.h -- a fast decoder for the PNG kinds our tools write (8-bit RGB and RGBA, not
// interlaced), straight into 32-bit ARGB pixels; other kinds are left to SDL_image.
#pragma once
#include <cstddef>
#include <cstdint>

enum PngDecodeResult { PNG_DECODED, PNG_UNSUPPORTED, PNG_DAMAGED };

struct libdeflate_decompressor;

// A block of bytes that only grows; its contents are not kept across a growth.
struct PngBuffer {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    // False when the memory could not be had.
    bool reserve(size_t n);
};

// Buffers a decode needs, kept between decodes so that loading many pictures in a row does not
// make (and page in) fresh memory for each. Frees on destruction. Not thread-safe.
struct PngScratch {
    libdeflate_decompressor* inflater = nullptr;
    PngBuffer compressed;  // the IDAT chunks joined, when there is more than one
    PngBuffer inflated;    // filter byte and row bytes per row, unfiltered in place
    PngBuffer zeroRow;     // the row above the first one
    PngScratch() = default;
    PngScratch(const PngScratch&) = delete;
    PngScratch& operator=(const PngScratch&) = delete;
    ~PngScratch();
};

// Decodes a whole PNG file held in memory into 32-bit pixels 0xAARRGGBB (one uint32_t per pixel,
// rows `pitch` bytes apart, native endianness: the same layout as SDL_PIXELFORMAT_ARGB8888).
// `width` and `height` are the sizes the caller already read from the header: a file whose IHDR
// says otherwise is PNG_DAMAGED. Handles 8-bit, non-interlaced colour type 6 (RGBA) and 2 (RGB,
// written with alpha 255); any other valid kind (palette, grey, 16-bit, interlaced) is
// PNG_UNSUPPORTED, so the caller can fall back to SDL_image. Everything else that is wrong is
// PNG_DAMAGED, and so are sizes or a pitch the pixels cannot hold. A picture too big for memory
// is PNG_UNSUPPORTED too. When `opaque` is not null it is set to whether every alpha is 255. On
// PNG_DAMAGED/UNSUPPORTED the pixels may have been partly written.
PngDecodeResult platDecodePng(const uint8_t* file, size_t size, int width, int height,
                              uint32_t* pixels, int pitch, PngScratch& scratch, bool* opaque);

// One row's unfiltering in place (`filter` 0..4, `n` bytes, `bpp` 3 or 4, `prev` the row above
// already unfiltered): the fast one the decoder uses, and the portable byte-at-a-time one it uses
// without SSE2, so that tests can hold one against the other. The fast one reads up to 16 bytes
// past the end of `row` and `prev`.
void pngUnfilterRow(int filter, uint8_t* row, const uint8_t* prev, size_t n, int bpp);
void pngUnfilterRowPortable(int filter, uint8_t* row, const uint8_t* prev, size_t n, int bpp);
// Two Paeth rows in a row, row2 right below row1: what the decoder does when it meets them.
void pngUnfilterPaethPair(uint8_t* row1, uint8_t* row2, const uint8_t* prev, size_t n, int bpp);
