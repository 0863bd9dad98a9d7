// png_fuzz.cpp -- libFuzzer target: any bytes as a PNG file for the fast decoder. It must never
// read or write out of bounds, and what it decodes must agree with its opaque flag.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PngScratch scratch;  // kept across inputs, as the game keeps it across pictures
    int w, h;
    sizeFromHeader(data, size, &w, &h);
    // Rows one pixel wider than the picture, and one row more, all guards.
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

    // The same bytes as a filtered row: the fast unfilter must match the portable one.
    if (size >= 2) {
        int filter = data[0] % 5, bpp = (data[1] & 1) ? 4 : 3;
        size_t n = (size - 2) / 2 / (size_t)bpp * (size_t)bpp;
        std::vector<uint8_t> prev(data + 2, data + 2 + n), fast(data + 2 + n, data + 2 + 2 * n);
        prev.resize(n + 16);
        fast.resize(n + 16);
        std::vector<uint8_t> portable = fast;
        pngUnfilterRow(filter, fast.data(), prev.data(), n, bpp);
        pngUnfilterRowPortable(filter, portable.data(), prev.data(), n, bpp);
        if (fast != portable) std::abort();
    }
    return 0;
}
