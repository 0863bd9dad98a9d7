// png_decode.cpp -- PNG chunks, libdeflate's inflate, row unfiltering a pixel at a time (SSE2
// where there is SSE2) and the swap from RGBA bytes to ARGB words.
#include "platform/png_decode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool PngBuffer::reserve(size_t n) {
    if (n <= capacity) return true;
    // Freed rather than grown: the old contents are never needed, so realloc's copy is waste.
    std::free(data);
    data = static_cast<uint8_t*>(std::malloc(n));
    capacity = data ? n : 0;
    return data != nullptr;
}

PngScratch::~PngScratch() {
    if (inflater) libdeflate_free_decompressor(inflater);
    std::free(compressed.data);
    std::free(inflated.data);
    std::free(zeroRow.data);
}

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Far beyond any picture of the game; keeps every size below in range of int and size_t.
const int kMaxSide = 1 << 14;
const uint64_t kMaxInflatedBytes = uint64_t(1) << 28;
// Rows are read a few bytes past their end (a 3-byte pixel is loaded as 4, Up works 16 at a time
// up to the end): room for that after the last row.
const size_t kRowSlack = 16;

enum Filter { kNone, kSub, kUp, kAverage, kPaeth };

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

bool isType(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// The CRC covers the type and the data of a chunk.
bool crcMatches(const uint8_t* type, uint32_t length) {
    return libdeflate_crc32(0, type, (size_t)length + 4) == bigEndian32(type + 4 + length);
}

uint8_t paethScalar(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return (uint8_t)a;
    return (uint8_t)(pb <= pc ? b : c);
}

}  // namespace

void pngUnfilterRowPortable(int filter, uint8_t* row, const uint8_t* prev, size_t n, int bpp) {
    switch (filter) {
        case kSub:
            for (size_t i = bpp; i < n; ++i) row[i] = (uint8_t)(row[i] + row[i - bpp]);
            break;
        case kUp:
            for (size_t i = 0; i < n; ++i) row[i] = (uint8_t)(row[i] + prev[i]);
            break;
        case kAverage:
            for (size_t i = 0; i < n; ++i) {
                int left = i >= (size_t)bpp ? row[i - bpp] : 0;
                row[i] = (uint8_t)(row[i] + ((left + prev[i]) >> 1));
            }
            break;
        case kPaeth:
            for (size_t i = 0; i < n; ++i) {
                int left = i >= (size_t)bpp ? row[i - bpp] : 0;
                int upLeft = i >= (size_t)bpp ? prev[i - bpp] : 0;
                row[i] = (uint8_t)(row[i] + paethScalar(left, prev[i], upLeft));
            }
            break;
        default:
            break;
    }
}

#if defined(__SSE2__)

namespace {

__m128i loadPixel(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// Only the pixel's own bytes are written: for RGB the fourth lane belongs to the next pixel.
template <int Bpp>
void storePixel(uint8_t* p, __m128i v) {
    int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, Bpp);
}

// Each pixel depends on the one to its left, so the work goes a pixel at a time with the four
// channels side by side; the left pixel stays in a register.

// x plus the Paeth predictor of a (left), b (above) and c (above left), on 16-bit lanes. With
// p = a + b - c: |p - a| = |b - c|, |p - b| = |a - c| and |p - c| = |(b - c) + (a - c)|; the
// choice is made last, between the three sums already made, since a is what each pixel waits on.
inline __m128i paethAdd(__m128i x, __m128i a, __m128i b, __m128i c) {
    const __m128i low = _mm_set1_epi16(0xff);
    __m128i xb = _mm_and_si128(_mm_add_epi16(x, b), low);
    __m128i xc = _mm_and_si128(_mm_add_epi16(x, c), low);
    __m128i xa = _mm_and_si128(_mm_add_epi16(x, a), low);
    __m128i bc = _mm_sub_epi16(b, c), cb = _mm_sub_epi16(c, b);
    __m128i pa = _mm_max_epi16(bc, cb);
    __m128i ac = _mm_sub_epi16(a, c), ca = _mm_sub_epi16(c, a);
    __m128i pb = _mm_max_epi16(ac, ca);
    __m128i pc = _mm_max_epi16(_mm_add_epi16(bc, ac), _mm_add_epi16(cb, ca));
    __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
    __m128i takeC = _mm_cmpgt_epi16(pb, pc);
    __m128i withBOrC = _mm_xor_si128(xb, _mm_and_si128(takeC, _mm_xor_si128(xb, xc)));
    return _mm_or_si128(_mm_and_si128(notA, withBOrC), _mm_andnot_si128(notA, xa));
}

template <int Bpp>
void unfilterSse2(int filter, uint8_t* row, const uint8_t* prev, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    switch (filter) {
        case kSub: {
            __m128i left = zero;
            for (size_t i = 0; i < n; i += Bpp) {
                left = _mm_add_epi8(loadPixel(row + i), left);
                storePixel<Bpp>(row + i, left);
            }
            break;
        }
        case kUp: {
            size_t i = 0;
            for (; i + 16 <= n; i += 16) {
                __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
                __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, up));
            }
            for (; i < n; ++i) row[i] = (uint8_t)(row[i] + prev[i]);
            break;
        }
        case kAverage: {
            // avg_epu8 rounds up; the filter rounds down: take back 1 where the sum is odd.
            const __m128i one = _mm_set1_epi8(1);
            __m128i left = zero;
            for (size_t i = 0; i < n; i += Bpp) {
                __m128i up = loadPixel(prev + i);
                __m128i mean = _mm_avg_epu8(left, up);
                mean = _mm_sub_epi8(mean, _mm_and_si128(_mm_xor_si128(left, up), one));
                left = _mm_add_epi8(loadPixel(row + i), mean);
                storePixel<Bpp>(row + i, left);
            }
            break;
        }
        case kPaeth: {
            __m128i a = zero, c = zero;
            for (size_t i = 0; i < n; i += Bpp) {
                __m128i b = _mm_unpacklo_epi8(loadPixel(prev + i), zero);
                a = paethAdd(_mm_unpacklo_epi8(loadPixel(row + i), zero), a, b, c);
                storePixel<Bpp>(row + i, _mm_packus_epi16(a, a));
                c = b;
            }
            break;
        }
        default:
            break;
    }
}

// Two Paeth rows at once, the second a pixel behind the first: the low half of each register
// works on row1 at pixel i, the high half on row2 at pixel i - 1, whose pixel above is the one
// the low half has just made. Twice the pixels for the same instructions.
__m128i paethStep(__m128i x, __m128i above, __m128i& c, __m128i left) {
    __m128i b = _mm_unpacklo_epi64(above, left);
    __m128i out = paethAdd(x, left, b, c);
    c = b;
    return out;
}

template <int Bpp>
void unfilterPaethPairSse2(uint8_t* row1, uint8_t* row2, const uint8_t* prev, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    // Before the first pixel both halves see zeros, and the high half's dummy pixel comes out 0.
    __m128i out = zero, c = zero;
    for (size_t i = 0; i < n; i += Bpp) {
        __m128i second = i ? loadPixel(row2 + i - Bpp) : zero;
        __m128i x = _mm_unpacklo_epi8(_mm_unpacklo_epi32(loadPixel(row1 + i), second), zero);
        __m128i above = _mm_unpacklo_epi8(loadPixel(prev + i), zero);
        out = paethStep(x, above, c, out);
        __m128i bytes = _mm_packus_epi16(out, out);
        storePixel<Bpp>(row1 + i, bytes);
        if (i) storePixel<Bpp>(row2 + i - Bpp, _mm_srli_si128(bytes, 4));
    }
    // The second row's last pixel.
    __m128i x = _mm_unpacklo_epi8(_mm_unpacklo_epi32(zero, loadPixel(row2 + n - Bpp)), zero);
    out = paethStep(x, zero, c, out);
    storePixel<Bpp>(row2 + n - Bpp, _mm_srli_si128(_mm_packus_epi16(out, out), 4));
}

}  // namespace

#endif

void pngUnfilterRow(int filter, uint8_t* row, const uint8_t* prev, size_t n, int bpp) {
#if defined(__SSE2__)
    if (bpp == 4)
        unfilterSse2<4>(filter, row, prev, n);
    else
        unfilterSse2<3>(filter, row, prev, n);
#else
    pngUnfilterRowPortable(filter, row, prev, n, bpp);
#endif
}

void pngUnfilterPaethPair(uint8_t* row1, uint8_t* row2, const uint8_t* prev, size_t n, int bpp) {
#if defined(__SSE2__)
    if (bpp == 4)
        unfilterPaethPairSse2<4>(row1, row2, prev, n);
    else
        unfilterPaethPairSse2<3>(row1, row2, prev, n);
#else
    pngUnfilterRowPortable(kPaeth, row1, prev, n, bpp);
    pngUnfilterRowPortable(kPaeth, row2, row1, n, bpp);
#endif
}

namespace {

// RGBA bytes to ARGB words; returns the AND of every alpha.
uint8_t rgbaToArgb(const uint8_t* src, uint32_t* dst, int width) {
    int x = 0;
    uint8_t alpha = 0xff;
#if defined(__SSE2__)
    // Little-endian: the word 0xAARRGGBB is the bytes B G R A, so R and B trade places.
    const __m128i rbMask = _mm_set1_epi32(0x00ff00ff);
    __m128i all = _mm_set1_epi8(-1);
    for (; x + 4 <= width; x += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
        all = _mm_and_si128(all, v);
        __m128i rb = _mm_and_si128(v, rbMask);
        __m128i ga = _mm_andnot_si128(rbMask, v);
        __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(ga, swapped));
    }
    alignas(16) uint8_t lanes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
    alpha = lanes[3] & lanes[7] & lanes[11] & lanes[15];
#endif
    for (; x < width; ++x) {
        const uint8_t* p = src + 4 * x;
        alpha &= p[3];
        dst[x] = (uint32_t)p[3] << 24 | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
    return alpha;
}

void rgbToArgb(const uint8_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = src + 3 * x;
        dst[x] = 0xff000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
}

struct Header {
    int bpp = 0;  // bytes a pixel: 3 or 4
};

// Checks IHDR's fields. The PNG kinds are those the format allows; the ones decoded here are
// 8-bit RGB and RGBA without interlacing.
PngDecodeResult readHeader(const uint8_t* data, int width, int height, Header& h) {
    uint32_t w = bigEndian32(data), hgt = bigEndian32(data + 4);
    int depth = data[8], colour = data[9];
    if (w != (uint32_t)width || hgt != (uint32_t)height) return PNG_DAMAGED;
    if (data[10] != 0 || data[11] != 0 || data[12] > 1) return PNG_DAMAGED;
    bool valid = false;
    switch (colour) {
        case 0:
            valid = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:
            valid = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:
        case 4:
        case 6:
            valid = depth == 8 || depth == 16;
            break;
        default:
            break;
    }
    if (!valid) return PNG_DAMAGED;
    if (depth != 8 || (colour != 2 && colour != 6) || data[12] != 0) return PNG_UNSUPPORTED;
    h.bpp = colour == 6 ? 4 : 3;
    return PNG_DECODED;
}

}  // namespace

PngDecodeResult platDecodePng(const uint8_t* file, size_t size, int width, int height,
                              uint32_t* pixels, int pitch, PngScratch& scratch, bool* opaque) {
    if (!file || !pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pitch < 4 * width || pitch % 4 != 0)
        return PNG_DAMAGED;
    if (size < sizeof kSignature || std::memcmp(file, kSignature, sizeof kSignature) != 0)
        return PNG_DAMAGED;

    // Walk the chunks. The IDAT chunks must come one after another; a lone one is inflated where
    // it lies, several are joined in scratch first.
    Header header;
    bool seenHeader = false, idatEnded = false, seenEnd = false;
    const uint8_t* firstIdat = nullptr;
    size_t firstIdatLength = 0, joined = 0;
    int idatCount = 0;
    size_t pos = sizeof kSignature;
    while (!seenEnd) {
        if (size - pos < 12) return PNG_DAMAGED;
        uint32_t length = bigEndian32(file + pos);
        if (length > 0x7fffffffu || length > size - pos - 12) return PNG_DAMAGED;
        const uint8_t* type = file + pos + 4;
        const uint8_t* data = type + 4;
        pos += (size_t)length + 12;
        if (idatCount > 0 && !isType(type, "IDAT")) idatEnded = true;
        if (!seenHeader) {
            if (!isType(type, "IHDR") || length != 13 || !crcMatches(type, length))
                return PNG_DAMAGED;
            PngDecodeResult r = readHeader(data, width, height, header);
            if (r != PNG_DECODED) return r;
            seenHeader = true;
        } else if (isType(type, "IDAT")) {
            if (idatEnded || !crcMatches(type, length)) return PNG_DAMAGED;
            if (idatCount == 0) {
                firstIdat = data;
                firstIdatLength = length;
            } else {
                if (idatCount == 1) {
                    if (!scratch.compressed.reserve(firstIdatLength + length))
                        return PNG_UNSUPPORTED;
                    std::memcpy(scratch.compressed.data, firstIdat, firstIdatLength);
                    joined = firstIdatLength;
                } else if (joined + length > scratch.compressed.capacity) {
                    // Grown by doubling; here the contents so far must be kept.
                    size_t want = joined + length;
                    size_t grown = scratch.compressed.capacity * 2;
                    if (grown < want) grown = want;
                    uint8_t* bigger =
                        static_cast<uint8_t*>(std::realloc(scratch.compressed.data, grown));
                    if (!bigger) return PNG_UNSUPPORTED;
                    scratch.compressed.data = bigger;
                    scratch.compressed.capacity = grown;
                }
                std::memcpy(scratch.compressed.data + joined, data, length);
                joined += length;
            }
            ++idatCount;
        } else if (isType(type, "IEND")) {
            seenEnd = true;
        } else if (isType(type, "IHDR")) {
            return PNG_DAMAGED;
        } else if (!(type[0] & 0x20) && !isType(type, "PLTE")) {
            // A critical chunk we do not know changes how the picture reads.
            return PNG_UNSUPPORTED;
        }
    }
    if (idatCount == 0) return PNG_DAMAGED;

    const size_t rowBytes = (size_t)width * header.bpp;
    const uint64_t inflatedBytes = (uint64_t)(rowBytes + 1) * (uint64_t)height;
    if (inflatedBytes > kMaxInflatedBytes) return PNG_UNSUPPORTED;
    if (!scratch.inflated.reserve((size_t)inflatedBytes + kRowSlack) ||
        !scratch.zeroRow.reserve(rowBytes + kRowSlack))
        return PNG_UNSUPPORTED;
    if (!scratch.inflater && !(scratch.inflater = libdeflate_alloc_decompressor()))
        return PNG_UNSUPPORTED;

    const uint8_t* stream = idatCount == 1 ? firstIdat : scratch.compressed.data;
    size_t streamLength = idatCount == 1 ? firstIdatLength : joined;
    size_t got = 0;
    libdeflate_result r = libdeflate_zlib_decompress(
        scratch.inflater, stream, streamLength, scratch.inflated.data, (size_t)inflatedBytes, &got);
    if (r != LIBDEFLATE_SUCCESS || got != inflatedBytes) return PNG_DAMAGED;
    // The slack is read (never used) by the wide loads of the last row: give it defined bytes.
    std::memset(scratch.inflated.data + inflatedBytes, 0, kRowSlack);
    std::memset(scratch.zeroRow.data, 0, rowBytes + kRowSlack);

    // Each row is unfiltered in place, against the row above already unfiltered, then swapped
    // into the caller's row while it is still in the cache.
    uint8_t alpha = 0xff;
    const uint8_t* prev = scratch.zeroRow.data;
    uint8_t* row = scratch.inflated.data;
    uint8_t* out = reinterpret_cast<uint8_t*>(pixels);
    const size_t stride = rowBytes + 1;
    for (int y = 0; y < height;) {
        int filter = row[0];
        if (filter > kPaeth) return PNG_DAMAGED;
        int rows = 1;
        if (filter == kPaeth && y + 1 < height && row[stride] == kPaeth) {
            pngUnfilterPaethPair(row + 1, row + stride + 1, prev, rowBytes, header.bpp);
            rows = 2;
        } else {
            pngUnfilterRow(filter, row + 1, prev, rowBytes, header.bpp);
        }
        for (int k = 0; k < rows; ++k, ++y, row += stride) {
            uint32_t* dst = reinterpret_cast<uint32_t*>(out + (size_t)y * (size_t)pitch);
            if (header.bpp == 4)
                alpha &= rgbaToArgb(row + 1, dst, width);
            else
                rgbToArgb(row + 1, dst, width);
            prev = row + 1;
        }
    }
    if (opaque) *opaque = alpha == 0xff;
    return PNG_DECODED;
}
