// sdl_blend.cpp -- SDL's per-pixel alpha blend, as its blitter is seen to make it.
#include "platform/sdl_blend.h"

#include <cstring>

#include "platform/sdl_blend_lanes.h"

namespace {

// Finds out by trial which integer sums SDL's blitter uses, then blends rows of pixels with those
// same sums. Both probes go through probeRules, which blits made-up pixels with SDL and compares
// the result with what sdlBlendRow gives, so the vector loops are tested along with the
// arithmetic. The caller keeps the rule it gets back and passes it to sdlBlendRow for each row.
// The vector loops and their one-pixel tails must agree bit for bit, or a pixel's colour would
// depend on its place in the row.
const int kProbeW = 256, kProbeH = 256;

// Each product is cut to eight bits before the two are added, so rounding is lost twice: white
// over white at alpha 128 gives 127 + 126 = 253. Adding first and shifting once would give 254 and
// no longer match.
uint32_t shiftSum(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t o = 0;
    for (int at = 0; at < 32; at += 8) {
        const uint32_t sc = at == 24 ? 255u : (s >> at) & 255, dc = (d >> at) & 255;
        o |= ((sc * a >> 8) + (dc * (255 - a) >> 8)) << at;
    }
    return o;
}

uint32_t lerp(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    // The subtraction may wrap below zero; the mask drops the stray high bits. For one channel
    // with s = 0, d = 255, a = 128, the result is 255 - 128 = 127, as the negative half rounds
    // down.
    const uint32_t rb =
        ((d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
    const uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    // On a byte, a ^ 255 is 255 - a.
    const uint32_t top = a + ((d >> 24) * (a ^ 255u) >> 8);
    return rb | g | top << 24;
}

// x / 255 rounded down, exact up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Needs no early exits: at alpha 0 the colour sum is d * 255 / 255 = d, at 255 it is s. The two
// shares are at most a and 255 - a, so no channel carries into the next.
uint32_t sum255(uint32_t s, uint32_t d, bool keepAlpha) {
    const uint32_t a = s >> 24, ia = 255 - a;
    uint32_t o = 0;
    for (int at = 0; at < 24; at += 8)
        o |= (div255(((s >> at) & 255) * a) + div255(((d >> at) & 255) * ia)) << at;
    return keepAlpha ? o | (a + div255((d >> 24) * ia)) << 24 : o;
}

void sum255Row(const uint32_t* src, uint32_t* dst, int n, bool keepAlpha) {
    int x = 0;
#if defined(__GNUC__)
    typedef uint32_t Quad __attribute__((vector_size(16)));
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    const Quad pair = {0x00ff00ffu, 0x00ff00ffu, 0x00ff00ffu, 0x00ff00ffu};
    // 255 in the source's alpha lane makes that lane 255 * a / 255 = a, the term sum255 adds
    // directly.
    const uint32_t top = keepAlpha ? 0x00ff0000u : 0u;
    for (; x + 4 <= n; x += 4) {
        Quad s, d;
        std::memcpy(&s, src + x, sizeof s);
        std::memcpy(&d, dst + x, sizeof d);
        const Quad a = s >> 24;
        const Lanes a16 = (Lanes)(a | a << 16);
        // No lane borrows from its neighbour, since a is at most 255.
        const Lanes ia = (Lanes)(pair - (a | a << 16));
        Lanes srb = (Lanes)(s & pair) * a16, drb = (Lanes)(d & pair) * ia;
        Lanes sga = (Lanes)(((s >> 8) & 0xffu) | top) * a16;
        Lanes dga = (Lanes)((d >> 8) & (keepAlpha ? pair : pair & 0xffu)) * ia;
        // Fits sixteen bits even at the largest product: 65025 + 1 + 254 = 65280.
        srb = (srb + 1 + (srb >> 8)) >> 8;
        drb = (drb + 1 + (drb >> 8)) >> 8;
        sga = (sga + 1 + (sga >> 8)) >> 8;
        dga = (dga + 1 + (dga >> 8)) >> 8;
        const Quad out = (Quad)(srb + drb) | (Quad)(sga + dga) << 8;
        std::memcpy(dst + x, &out, sizeof out);
    }
#endif
    for (; x < n; ++x) dst[x] = sum255(src[x], dst[x], keepAlpha);
}

#if defined(__GNUC__)
// The x86 sums N pixels at a time (Words holds N pixels, Halves their lanes); how many it
// blended.
template <typename Words, typename Halves, int N>
__attribute__((always_inline)) inline int shiftSumBlocks(const uint32_t* src, uint32_t* dst,
                                                         int n) {
    int x = 0;
    for (; x + N <= n; x += N) {
        // Runs of clear and of solid pixels, most of a picture, are skipped or copied.
        bool any, all;
        blockAlphas<N>(src + x, &any, &all);
        if (!any) continue;
        Words s, d;
        std::memcpy(&s, src + x, sizeof s);
        if (!all) {
            std::memcpy(&d, dst + x, sizeof d);
            shiftSumLanes<Words, Halves>(s, d);
        }
        std::memcpy(dst + x, &s, sizeof s);
    }
    // A multiple of N; the caller must finish the remaining pixels.
    return x;
}

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) int shiftSumAvx2(const uint32_t* src, uint32_t* dst, int n) {
    return shiftSumBlocks<Words8, Halves16, 8>(src, dst, n);
}
#endif
#endif

void shiftSumRow(const uint32_t* src, uint32_t* dst, int n) {
    int x = 0;
#if defined(__GNUC__)
#if defined(__x86_64__)
    // Must stay behind this test: the AVX2 instructions fault on a processor without them.
    if (kSdlBlendHasAvx2) x = shiftSumAvx2(src, dst, n);
#endif
    // Picks up where the wider loop stopped: with AVX2, a row of 15 goes as 8, then 4, then 3
    // singly.
    x += shiftSumBlocks<Words4, Halves8, 4>(src + x, dst + x, n - x);
#endif
    for (; x < n; ++x) dst[x] = shiftSum(src[x], dst[x]);
}

// The row number is the alpha and red runs through x, so 256 by 256 pixels pair every alpha with
// every red value. Green does too, as a step of 7 visits all 256 values before repeating.
uint32_t probeSource(int x, int y, int k) {
    return (uint32_t)y << 24 | (uint32_t)x << 16 | (uint32_t)((x * 7 + k) & 255) << 8 |
           (uint32_t)((255 - x + k * 3) & 255);
}

uint32_t probeTarget(int x, int y, int k) {
    const uint32_t v = (uint32_t)((x * 13 + y * 7 + k * 31) & 255);
    return (uint32_t)((v * 5 + (uint32_t)k) & 255) << 24 | v << 16 | ((v * 3) & 255) << 8 |
           (v ^ 0x55u);
}

uint32_t* rowOf(SDL_Surface* s, int y) {
    return (uint32_t*)((uint8_t*)s->pixels + (size_t)y * (size_t)s->pitch);
}

}  // namespace

#if defined(__GNUC__) && defined(__x86_64__)
const bool kSdlBlendHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

namespace {

// SDL's blend of every alpha over every value, plain (on the whole width, then on one that
// leaves a ragged end) or stretched twice as wide, matched against two rules: the first that
// gives every pixel, or None.
SdlBlendRule probeRules(Uint32 srcFormat, Uint32 dstFormat, bool stretched, SdlBlendRule first,
                        SdlBlendRule second) {
    const int fromW = stretched ? kProbeW / 2 : kProbeW;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, fromW, kProbeH, 32, srcFormat);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kProbeW, kProbeH, 32, dstFormat);
    const SdlBlendRule rules[2] = {first, second};
    bool alive[2] = {true, true};
    // Pixels are read and written directly, so surfaces that need locking are refused.
    bool made = from && to && !SDL_MUSTLOCK(from) && !SDL_MUSTLOCK(to) &&
                from->format->BytesPerPixel == 4 && to->format->BytesPerPixel == 4 &&
                SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND) == 0;
    // Stretched, the source is only 128 wide: pass 0 takes the even values of x and pass 1 the odd
    // ones.
    for (int k = 0; k < (stretched ? 2 : 4) && made; ++k) {
        for (int y = 0; y < kProbeH; ++y) {
            for (int x = 0; x < fromW; ++x)
                rowOf(from, y)[x] = probeSource(stretched ? x * 2 + k : x, y, k);
            for (int x = 0; x < kProbeW; ++x) rowOf(to, y)[x] = probeTarget(x, y, k);
        }
        const bool ragged = !stretched && (k & 1);
        const int lo = ragged ? 3 : 0, w = ragged ? kProbeW - 8 : kProbeW;
        // SDL writes the clipped rectangle back into the one it is given for the target, so it
        // gets a copy.
        SDL_Rect area = {lo, 0, w, kProbeH}, at = area;
        made = (stretched ? SDL_BlitScaled(from, nullptr, to, &at)
                          : SDL_BlitSurface(from, &area, to, &at)) == 0;
        for (int y = 0; y < kProbeH && made; ++y) {
            // Stretched, each source pixel shows in two target pixels.
            uint32_t wide[kProbeW], expected[kProbeW];
            for (int x = 0; x < kProbeW; ++x) wide[x] = rowOf(from, y)[stretched ? x / 2 : x];
            for (int r = 0; r < 2; ++r) {
                if (!alive[r]) continue;
                // Rebuilt from the formula, because the blit has already overwritten the target.
                for (int x = 0; x < kProbeW; ++x) expected[x] = probeTarget(x, y, k);
                sdlBlendRow(rules[r], wide + lo, expected + lo, w);
                // Compares the whole row, so on ragged passes the columns outside the area must be
                // unchanged too.
                alive[r] = !std::memcmp(expected, rowOf(to, y), sizeof expected);
            }
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    // A blit that fails partway voids the passes already matched.
    if (!made) return SdlBlendRule::None;
    return alive[0] ? first : alive[1] ? second : SdlBlendRule::None;
}

}  // namespace

SdlBlendRule probeSdlBlend(Uint32 srcFormat, Uint32 dstFormat) {
    return probeRules(srcFormat, dstFormat, false, SdlBlendRule::ShiftSum, SdlBlendRule::Lerp);
}

SdlBlendRule probeSdlStretchedBlend(Uint32 srcFormat, Uint32 dstFormat) {
    return probeRules(srcFormat, dstFormat, true, SdlBlendRule::Sum255,
                      SdlBlendRule::Sum255NoAlpha);
}

// None matches no branch and leaves dst as it was.
void sdlBlendRow(SdlBlendRule rule, const uint32_t* src, uint32_t* dst, int n) {
    if (rule == SdlBlendRule::Sum255 || rule == SdlBlendRule::Sum255NoAlpha) {
        sum255Row(src, dst, n, rule == SdlBlendRule::Sum255);
    } else if (rule == SdlBlendRule::ShiftSum) {
        shiftSumRow(src, dst, n);
    } else if (rule == SdlBlendRule::Lerp) {
        for (int x = 0; x < n; ++x) dst[x] = lerp(src[x], dst[x]);
    }
}

void sdlCopyRow(const uint32_t* src, uint32_t* dst, int n) {
    int x = 0;
#if defined(__GNUC__)
    typedef uint32_t Quad __attribute__((vector_size(16)));
    for (; x + 4 <= n; x += 4) {
        Quad q;
        // A fixed-size memcpy lets a row start at any pixel; reading through a Quad pointer would
        // demand 16-byte alignment.
        std::memcpy(&q, src + x, sizeof q);
        std::memcpy(dst + x, &q, sizeof q);
    }
#endif
    for (; x < n; ++x) dst[x] = src[x];
}
