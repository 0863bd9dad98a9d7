// compose_row_avx2.cpp -- the row loops eight pixels a step, for processors with AVX2; this file
// alone is built with AVX2 enabled, and is used only where the processor reports it.
#include "platform/compose_row.h"

#if defined(SEVENARMS_COMPOSE_AVX2) && defined(__AVX2__)
#include <immintrin.h>

namespace {

#include "platform/compose_kernel.h"

struct Avx2 {
    using R = __m256i;
    static const int kPixels = 8;
    static R load(const uint32_t* p) { return _mm256_loadu_si256((const __m256i*)p); }
    static void store(uint32_t* p, R v) { _mm256_storeu_si256((__m256i*)p, v); }
    static R zero() { return _mm256_setzero_si256(); }
    static R set32(uint32_t v) { return _mm256_set1_epi32((int)v); }
    static R set16(int v) { return _mm256_set1_epi16((short)v); }
    static R pixel16(int a, int r, int g, int b) {
        const short A = (short)a, Rr = (short)r, G = (short)g, B = (short)b;
        return _mm256_set_epi16(A, Rr, G, B, A, Rr, G, B, A, Rr, G, B, A, Rr, G, B);
    }
    // Both halves work lane by lane: pack16 puts back in order what lo8 and hi8 took apart.
    static R lo8(R a, R b) { return _mm256_unpacklo_epi8(a, b); }
    static R hi8(R a, R b) { return _mm256_unpackhi_epi8(a, b); }
    static R pack16(R a, R b) { return _mm256_packus_epi16(a, b); }
    static R add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R mul16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R shr8(R a) { return _mm256_srli_epi16(a, 8); }
    static R alpha16(R a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff); }
    static R and_(R a, R b) { return _mm256_and_si256(a, b); }
    static R or_(R a, R b) { return _mm256_or_si256(a, b); }
    static bool allEqual32(R a, R b) {
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
    }
};

}  // namespace

// Read by compose_row.cpp, which holds no AVX2 code of its own.
extern const ComposeRow* const kComposeRowsAvx2 = ComposeRows<Avx2>::rows;
#endif
