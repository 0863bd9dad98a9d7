// sdl_blend.h -- rows of 32-bit pixels put into the screen as SDL's blitters would put them:
// SDL's per-pixel alpha blends worked out without SDL (so that a row made in our own memory can
// be blended straight into the screen with the very pixels SDL's blitter would give), and a copy.
#pragma once

#include <SDL.h>

#include <cstdint>

// The sums SDL's blitter is seen to make (it differs by build: its x86 one and its plain C one).
enum class SdlBlendRule {
    None,      // neither: blending stays with SDL
    ShiftSum,  // each channel s * a >> 8 plus d * (255 - a) >> 8, alpha as if s held 255
    Lerp,      // d + ((s - d) * a >> 8) on red and blue together and green alone
    // SDL's stretching blitter: each channel s * a / 255 plus d * (255 - a) / 255, alpha as if s
    // held 255 where the target keeps alpha (Sum255) and 0 where it does not (Sum255NoAlpha).
    Sum255,
    Sum255NoAlpha,
};

// Blends pixels of srcFormat over pixels of dstFormat through SDL and says which rule gives
// every result; None when none does or the probe cannot be made. Made once, at start.
SdlBlendRule probeSdlBlend(Uint32 srcFormat, Uint32 dstFormat);

// The same for SDL's stretched blend: a picture blended while it is stretched twice as wide.
SdlBlendRule probeSdlStretchedBlend(Uint32 srcFormat, Uint32 dstFormat);

// src over dst, n pixels, by rule (not None). Alpha 0 leaves dst, 255 copies src, as SDL does.
void sdlBlendRow(SdlBlendRule rule, const uint32_t* src, uint32_t* dst, int n);

// n pixels copied. Not memcpy: glibc's copy slows several times over where the target row lies
// a few bytes past the source row modulo 4 KiB, as a background scrolled across the screen
// does for a few frames at a time.
void sdlCopyRow(const uint32_t* src, uint32_t* dst, int n);
