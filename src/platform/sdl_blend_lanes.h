// sdl_blend_lanes.h -- SDL's x86 blend and a grey tint on a block of pixels held in vector
// registers (GCC and Clang vectors), shared by the row blends, the tints and the flash's one-pass
// rows; and whether the processor has AVX2, for the loops that take eight pixels at a time.
#pragma once

#include <cstdint>

#if defined(__GNUC__)
typedef uint32_t Words4 __attribute__((vector_size(16)));
typedef uint16_t Halves8 __attribute__((vector_size(16)));
#if defined(__x86_64__)
typedef uint32_t Words8 __attribute__((vector_size(32)));
typedef uint16_t Halves16 __attribute__((vector_size(32)));
#endif

// Whether any alpha of the block from src is above 0, and whether all are 255.
template <int N>
__attribute__((always_inline)) inline void blockAlphas(const uint32_t* src, bool* any, bool* all) {
    uint32_t some = 0, every = 0xffffffffu;
    for (int i = 0; i < N; ++i) {
        some |= src[i];
        every &= src[i];
    }
    *any = some >= 0x01000000u;
    *all = every >= 0xff000000u;
}

// s over d by SDL's x86 sums, into s: each channel s * a >> 8 plus d * (255 - a) >> 8 on
// sixteen-bit lanes, where every product fits; alpha as if s held 255; alpha 0 keeps d and 255
// takes s. Words holds the block's pixels, Halves their lanes.
template <typename Words, typename Halves>
__attribute__((always_inline)) inline void shiftSumLanes(Words& s, const Words& d) {
    const Words zeroes = {};
    const Words pair = zeroes + 0x00ff00ffu;
    const Words a = s >> 24;
    const Halves a16 = (Halves)(a | a << 16);
    const Halves ia = (Halves)(pair - (a | a << 16));
    const Halves rb = (((Halves)(s & pair) * a16) >> 8) + (((Halves)(d & pair) * ia) >> 8);
    const Halves ga = (((Halves)(((s >> 8) & 0xffu) | 0x00ff0000u) * a16) >> 8) +
                      (((Halves)((d >> 8) & pair) * ia) >> 8);
    const Words none = (Words)(a == 0u), full = (Words)(a == 255u);
    s = (((Words)rb | (Words)ga << 8) & ~(none | full)) | (d & none) | (s & full);
}

// Each channel of c made c * t / 255 exactly, alpha kept: a grey tint, in place. On sixteen-bit
// lanes each product fits, and (p + 1 + (p >> 8)) >> 8 is p / 255.
template <typename Words, typename Halves>
__attribute__((always_inline)) inline void greyLanes(Words& c, uint16_t t) {
    const Words zeroes = {};
    const Words pair = zeroes + 0x00ff00ffu;
    Halves rb = (Halves)(c & pair) * t;
    rb = (rb + 1 + (rb >> 8)) >> 8;
    Halves ag = (Halves)((c >> 8) & pair) * t;
    ag = (ag + 1 + (ag >> 8)) >> 8;
    c = (c & 0xff000000u) | (Words)rb | (((Words)ag & 0xffu) << 8);
}

#if defined(__x86_64__)
// Asked once, at start.
extern const bool kSdlBlendHasAvx2;
#endif
#endif
