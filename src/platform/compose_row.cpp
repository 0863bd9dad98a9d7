// compose_row.cpp -- the row loops for the processor's baseline (SSE2 on x86-64, plain C++
// elsewhere), and the choice among them.
#include "platform/compose_row.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#include "platform/compose_kernel.h"

// One pixel a step: the baseline where no vectors are known, and the reference for the others.
template <bool kOver>
void composeRowScalar(const uint32_t* in, uint32_t* out, int n, const Compose& c) {
    // With kOver the target row is only written: c.under takes the place of out[x], whose old
    // value is never read.
    for (int x = 0; x < n; ++x) out[x] = composePixel(in[x], kOver ? c.under : out[x], c);
}

#if defined(__SSE2__)
// ComposeRows is instantiated on this type and on Avx2, which has the same members, so an
// operation added for one is needed in the other.
struct Sse2 {
    using R = __m128i;
    static const int kPixels = 4;
    static R load(const uint32_t* p) { return _mm_loadu_si128((const __m128i*)p); }
    static void store(uint32_t* p, R v) { _mm_storeu_si128((__m128i*)p, v); }
    static R zero() { return _mm_setzero_si128(); }
    static R set32(uint32_t v) { return _mm_set1_epi32((int)v); }
    static R set16(int v) { return _mm_set1_epi16((short)v); }
    static R pixel16(int a, int r, int g, int b) {
        // Arguments run from the highest word down, so blue lands lowest and alpha in word 3 of
        // each half, where alpha16 picks it up.
        return _mm_set_epi16((short)a, (short)r, (short)g, (short)b, (short)a, (short)r, (short)g,
                             (short)b);
    }
    static R lo8(R a, R b) { return _mm_unpacklo_epi8(a, b); }
    static R hi8(R a, R b) { return _mm_unpackhi_epi8(a, b); }
    // Saturates: a word of 300 becomes 255 and a negative one 0, instead of keeping the low byte.
    static R pack16(R a, R b) { return _mm_packus_epi16(a, b); }
    static R add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    // Keeps the low 16 bits, enough for 255 * 255 = 65025; shr8 shifts in zeros, so such a product
    // is not taken for negative.
    static R mul16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R shr8(R a) { return _mm_srli_epi16(a, 8); }
    // The selector 0xff takes word 3 four times, turning b g r a into a a a a in both halves.
    static R alpha16(R a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
    static R and_(R a, R b) { return _mm_and_si128(a, b); }
    static R or_(R a, R b) { return _mm_or_si128(a, b); }
    static bool allEqual32(R a, R b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }
};
#endif

}  // namespace

#if defined(SEVENARMS_COMPOSE_AVX2)
// compose_row_avx2.cpp, built for AVX2.
extern const ComposeRow* const kComposeRowsAvx2;
#endif

ComposeRow composeRowWith(ComposeIsa isa, const Compose& c) {
    const int i = composeRowIndex(c);
    switch (isa) {
        case COMPOSE_SCALAR:
            // Only overColour selects a scalar loop; composePixel is handed c for the rest.
            return c.overColour ? composeRowScalar<true> : composeRowScalar<false>;
        case COMPOSE_SSE2:
#if defined(__SSE2__)
            return ComposeRows<Sse2>::rows[i];
#else
            return nullptr;
#endif
        case COMPOSE_AVX2:
#if defined(SEVENARMS_COMPOSE_AVX2)
            if (__builtin_cpu_supports("avx2")) return kComposeRowsAvx2[i];
#endif
            return nullptr;
    }
    return nullptr;
}

ComposeRow composeRowFor(const Compose& c) {
    // Probed once, on the first call; later calls keep the set and look up the row for their own
    // c.
    static const ComposeIsa best = composeRowWith(COMPOSE_AVX2, c)   ? COMPOSE_AVX2
                                   : composeRowWith(COMPOSE_SSE2, c) ? COMPOSE_SSE2
                                                                     : COMPOSE_SCALAR;
    return composeRowWith(best, c);
}
