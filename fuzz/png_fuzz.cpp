// png_fuzz.cpp -- libFuzzer target: any bytes as a PNG file for the fast decoder. It must never
// read or write out of bounds, and what it decodes must agree with its opaque flag.
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/png_decode.h"

namespace {

// The size a caller would have read from the header, kept small so that runs stay fast; a
// header that does not parse gets a fixed size, which the decoder must then refuse.
void sizeFromHeader(const uint8_t* data, size_t size, int* w, int* h) {
    *w = 16;
    *h = 16;
    if (size < 24) return;
    uint32_t fw = (uint32_t)data[16] << 24 | data[17] << 16 | data[18] << 8 | data[19];
    uint32_t fh = (uint32_t)data[20] << 24 | data[21] << 16 | data[22] << 8 | data[23];
    if (fw >= 1 && fw <= 512 && fh >= 1 && fh <= 512) {
        *w = (int)fw;
        *h = (int)fh;
    }
}

const uint32_t kGuard = 0x5eed5eed;

// The same file with every chunk's CRC made right, so that mutated data gets past the CRC
// checks into inflate and the unfilters.
std::vector<uint8_t> withCrcsFixed(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    for (size_t pos = 8; pos + 12 <= size;) {
        uint32_t length =
            (uint32_t)file[pos] << 24 | file[pos + 1] << 16 | file[pos + 2] << 8 | file[pos + 3];
        if (length > size - pos - 12) break;
        uint32_t crc = libdeflate_crc32(0, &file[pos + 4], (size_t)length + 4);
        for (int i = 0; i < 4; ++i) file[pos + 8 + length + i] = (uint8_t)(crc >> (24 - 8 * i));
        pos += (size_t)length + 12;
    }
    return file;
}

// Decodes into rows one pixel wider than the picture, and one row more, all guards: the guards
// must stay, and the opaque flag must agree with the pixels.
void decodeAndCheck(const uint8_t* data, size_t size, int w, int h, PngScratch& scratch) {
    const int stride = w + 1;
    std::vector<uint32_t> pixels((size_t)stride * (h + 1), kGuard);
    bool opaque = false;
    PngDecodeResult r =
        platDecodePng(data, size, w, h, pixels.data(), stride * 4, scratch, &opaque);
    for (int y = 0; y <= h; ++y)
        for (int x = (y < h ? w : 0); x < stride; ++x)
            if (pixels[(size_t)y * stride + x] != kGuard) std::abort();
    if (r == PNG_DECODED) {
        bool all = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) all = all && (pixels[(size_t)y * stride + x] >> 24) == 0xff;
        if (all != opaque) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PngScratch scratch;  // kept across inputs, as the game keeps it across pictures
    int w, h;
    sizeFromHeader(data, size, &w, &h);
    decodeAndCheck(data, size, w, h, scratch);
    std::vector<uint8_t> fixed = withCrcsFixed(data, size);
    decodeAndCheck(fixed.data(), fixed.size(), w, h, scratch);

    // The same bytes as filtered rows (prev, row1, row2, one after another as in the decoder's
    // buffer): the fast unfilters must match the portable one. Filter 5 is the Paeth pair.
    if (size >= 2) {
        int filter = data[0] % 6, bpp = (data[1] & 1) ? 4 : 3;
        size_t n = (size - 2) / 3 / (size_t)bpp * (size_t)bpp;
        if (n == 0) return 0;
        std::vector<uint8_t> fast(data + 2, data + 2 + 3 * n);
        fast.resize(3 * n + 16);
        std::vector<uint8_t> portable = fast;
        uint8_t* f = fast.data();
        uint8_t* p = portable.data();
        if (filter == 5) {
            pngUnfilterPaethPair(f + n, f + 2 * n, f, n, bpp);
            pngUnfilterRowPortable(4, p + n, p, n, bpp);
            pngUnfilterRowPortable(4, p + 2 * n, p + n, n, bpp);
        } else {
            pngUnfilterRow(filter, f + n, f, n, bpp);
            pngUnfilterRowPortable(filter, p + n, p, n, bpp);
        }
        if (fast != portable) std::abort();
    }
    return 0;
}
