// test_png_decode.cpp -- the fast PNG decoder against SDL_image on pictures from libpng's writer
// and on our generated assets, and its answers to damaged and unsupported files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Deterministic noise, so a failure shows again on the next run.
struct Noise {
    uint32_t state;
    uint8_t next() {
        // The product wraps modulo 2^32, which unsigned arithmetic defines. The top byte is
        // returned because the low bits of such a generator repeat after short periods. From state
        // 7 the next state is 1025555898, so the first byte is 61.
        state = state * 1664525u + 1013904223u;
        return (uint8_t)(state >> 24);
    }
};

// Samples in file order: smooth ramps (where Up, Average and Paeth pay) with noise on top, and
// alpha from fully clear through partial to fully opaque.
Bytes makeSamples(int w, int h, int channels, int bytesPerSample, uint32_t seed) {
    Noise noise{seed};
    Bytes out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels * bytesPerSample; ++c) {
                uint8_t n = noise.next();
                // The cast wraps modulo 256, so the ramps restart with a jump: x 60, y 20, c 2
                // gives 360 plus noise, stored as 104 plus noise.
                uint8_t v = (uint8_t)(x * 3 + y * 5 + c * 40 + (n & 15));
                // Only a fourth channel counts as alpha here. With two bytes a sample, c 6 and 7
                // both land on it; the second channel of grey with alpha keeps the ramp.
                if (c / bytesPerSample == 3) v = (n < 40) ? 0 : (n > 200 ? 255 : n);
                // Comes after the alpha choice and overrides it, so a pixel that would have been
                // clear can get a partial alpha: n 5 gives 155, not 0.
                if (n < 8) v = n * 31;  // sharp edges now and then
                out.push_back(v);
            }
    return out;
}

// Filled by position in the tests' brace lists, so a change in the order of the fields silently
// changes those pictures.
struct LibpngFile {
    int w, h;
    int colour;  // PNG_COLOR_TYPE_*
    int depth;
    int interlace;
    int filters;         // PNG_FILTER_* for png_set_filter
    size_t bufferBytes;  // libpng's compression buffer: one IDAT chunk per buffer
};

// libpng's write callback. The io pointer is the Bytes given to png_set_write_fn, and each call
// adds to its end, so the file grows in the order libpng emits it.
void appendToBytes(png_structp png, png_bytep data, png_size_t n) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Samples per pixel as stored in the file. A palette picture has one index a pixel and so falls
// under the default together with grey.
int channelsOf(int colour) {
    switch (colour) {
        case PNG_COLOR_TYPE_RGBA:
            return 4;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        default:
            return 1;
    }
}

// Writes a picture with libpng, the way a tool of ours or anyone else's would.
Bytes writeWithLibpng(const LibpngFile& f, const Bytes& samples) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 on the first pass. A libpng error in a later call jumps back here with a
    // nonzero value, and the test gets a failure and an empty file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return Bytes();
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, f.w, f.h, f.depth, f.colour, f.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = {(png_byte)i, (png_byte)(255 - i), (png_byte)(i * 7)};
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // image data. Its 256 entries cover every byte value, so any noise sample is a valid index.
    if (f.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 256);
    // With one filter bit set each row uses that filter; with several, libpng picks one for each
    // row, so neighbouring rows can differ.
    png_set_filter(png, 0, f.filters);
    png_set_compression_buffer_size(png, f.bufferBytes);
    png_write_info(png, info);
    // Whole bytes only: a depth below 8 would give 0 here. Nine RGB pixels at depth 16 take 9 * 3
    // * 2 = 54 bytes, the same packing makeSamples produces.
    size_t rowBytes = (size_t)f.w * channelsOf(f.colour) * (f.depth / 8);
    std::vector<png_bytep> rows;
    // libpng wants non-const row pointers even for writing. The pointers refer into samples, which
    // must stay alive and hold h full rows.
    for (int y = 0; y < f.h; ++y) rows.push_back(const_cast<uint8_t*>(&samples[y * rowBytes]));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes libpngPicture(const LibpngFile& f, uint32_t seed = 1) {
    return writeWithLibpng(f, makeSamples(f.w, f.h, channelsOf(f.colour), f.depth / 8, seed));
}

// What the game got so far: SDL_image's decode, converted to the target's format.
std::vector<uint32_t> decodeWithSdl(const Bytes& file, int* w, int* h) {
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure as well. The stream reads
    // straight from the file's bytes without owning them.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), (int)file.size()), 1);
    // On failure w and h keep the caller's values. expectSameAsSdl starts them at 0, so its size
    // check catches a failed load.
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {};
    *w = s->w;
    *h = s->h;
    std::vector<uint32_t> pixels((size_t)s->w * s->h);
    // A surface's pitch may be larger than its width in bytes, so rows are copied one at a time
    // into the packed result.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&pixels[(size_t)y * s->w], (const uint8_t*)s->pixels + y * s->pitch, s->w * 4);
    SDL_FreeSurface(s);
    return pixels;
}

const uint32_t kGuard = 0xdeadbeef;

// Decodes into rows wider than the picture with a row after the last, and checks that nothing
// outside the picture was written.
struct Decoded {
    PngDecodeResult result;
    bool opaque = false;
    std::vector<uint32_t> pixels;  // w x h, packed
};

// The picture's size is passed in, since the decoder writes into memory its caller has already
// laid out. For 5 x 2 the stride is 8 and the buffer 24 pixels: columns 5 to 7 of both rows and
// the whole third row are guard.
Decoded decodeWithUs(const Bytes& file, int w, int h, PngScratch& scratch) {
    const int stride = w + 3;
    std::vector<uint32_t> buffer((size_t)stride * (h + 1), kGuard);
    Decoded d;
    d.result = platDecodePng(file.data(), file.size(), w, h, buffer.data(), stride * 4, scratch,
                             &d.opaque);
    // y runs to h inclusive. In the picture's rows only the columns from w on are checked, in the
    // extra row every column.
    for (int y = 0; y <= h; ++y)
        for (int x = (y < h ? w : 0); x < stride; ++x)
            if (buffer[(size_t)y * stride + x] != kGuard) {
                ADD_FAILURE() << "wrote outside the picture at " << x << "," << y;
                return d;
            }
    // The copy happens whatever the result was, so pixels mean something only once result is
    // PNG_DECODED. If a guard was overwritten, pixels stays empty.
    for (int y = 0; y < h; ++y)
        d.pixels.insert(d.pixels.end(), buffer.begin() + (size_t)y * stride,
                        buffer.begin() + (size_t)y * stride + w);
    return d;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test goes on with its next picture.
void expectSameAsSdl(const Bytes& file, int w, int h, PngScratch& scratch,
                     const std::string& what) {
    int sw = 0, sh = 0;
    std::vector<uint32_t> expected = decodeWithSdl(file, &sw, &sh);
    ASSERT_EQ(sw, w) << what << ": " << IMG_GetError();
    ASSERT_EQ(sh, h) << what;
    Decoded d = decodeWithUs(file, w, h, scratch);
    ASSERT_EQ(d.result, PNG_DECODED) << what;
    // The expected flag comes from SDL_image's pixels, not from the colour type, so an RGBA
    // picture whose alpha is 255 throughout must be reported opaque too.
    bool opaque = true;
    for (uint32_t p : expected) opaque = opaque && (p >> 24) == 0xff;
    EXPECT_EQ(d.opaque, opaque) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        if (d.pixels[i] != expected[i]) {
            ADD_FAILURE() << what << ": pixel " << i % w << "," << i / w << " is " << std::hex
                          << d.pixels[i] << ", SDL_image gives " << expected[i];
            // The first differing pixel is enough; a broken filter could otherwise report up to
            // 480199 of them for the 799 x 601 picture.
            return;
        }
}

TEST(PngDecode, MatchesSdlImageForEveryFilterKindAndWidth) {
    struct FilterCase {
        const char* name;
        int filters;
    };
    const FilterCase kFilters[] = {
        {"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
        {"avg", PNG_FILTER_AVG},   {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS},
    };
    struct Size {
        int w, h;
        size_t bufferBytes;  // small ones split the data over many IDAT chunks
    };
    // Width 1 leaves Sub, Average and Paeth without a left neighbour, and 3 is less than one group
    // of four pixels. Widths 33 and 799 run whole groups and then a remainder of 1 and 3.
    const Size kSizes[] = {{1, 7, 8192}, {3, 5, 16}, {33, 17, 64}, {799, 601, 4096}};
    PngScratch scratch;  // shared, as in a run of loads: a big picture between small ones
    for (int colour : {PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_RGB})
        for (const FilterCase& f : kFilters)
            for (const Size& s : kSizes) {
                Bytes file = libpngPicture(
                    {s.w, s.h, colour, 8, PNG_INTERLACE_NONE, f.filters, s.bufferBytes},
                    (uint32_t)(s.w * 31 + f.filters));
                std::string what = std::string(f.name) +
                                   (colour == PNG_COLOR_TYPE_RGB ? " rgb " : " rgba ") +
                                   std::to_string(s.w) + "x" + std::to_string(s.h);
                expectSameAsSdl(file, s.w, s.h, scratch, what);
            }
}

TEST(PngDecode, MatchesSdlImageOnGeneratedAssets) {
    // The paths are relative, so the test must run from the folder that holds graphics and map.
    const char* kAssets[] = {"graphics/Stage_3.png", "map/Zatu0001.png", "graphics/Wheel_Shot.png",
                             "graphics/Gamma_Shot.png", "graphics/Iron_Anime.png"};
    PngScratch scratch;
    for (const char* name : kAssets) {
        FILE* f = std::fopen(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        Bytes file;
        uint8_t block[65536];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0)
            file.insert(file.end(), block, block + n);
        std::fclose(f);
        // The signature takes 8 bytes, the length and type of the first chunk 8 more, then width
        // and height 4 each: 24 bytes must exist before the size can be read.
        ASSERT_GE(file.size(), 24u) << name;
        // IHDR is the first chunk, so its big-endian width lies at byte 16 and its height at byte
        // 20. They are read here because the decoder has to be told the size.
        int w = (int)(file[16] << 24 | file[17] << 16 | file[18] << 8 | file[19]);
        int h = (int)(file[20] << 24 | file[21] << 16 | file[22] << 8 | file[23]);
        expectSameAsSdl(file, w, h, scratch, name);
    }
}

// The row unfilters the decoder uses against the portable one, on random rows: every filter and
// the Paeth pair, both pixel sizes, lengths around the 16-byte steps; nothing written past a row.
TEST(PngDecode, FastUnfilterAgreesWithPortable) {
    Noise noise{7};
    // One past the PNG filter types 0 to 4; the loop uses it for the function that undoes two
    // Paeth rows in one call.
    const int kPair = 5;
    for (int bpp : {3, 4})
        for (int filter = 0; filter <= kPair; ++filter)
            for (int pixels : {1, 2, 4, 5, 11, 64, 67}) {
                // The row length in bytes. Five pixels of 3 bytes give 15, four of 4 give 16 and
                // eleven of 3 give 33, so rows end just before, on and just after a 16-byte step.
                size_t n = (size_t)pixels * bpp;
                // prev, row1 and row2 one after another, as in the inflated buffer.
                Bytes rows(3 * (n + 1) + 16);
                // Noise also fills the byte before each row and the 16 bytes after the last, so a
                // stray write there shows up as a difference.
                for (uint8_t& b : rows) b = noise.next();
                Bytes portable = rows;
                auto unfilter = [&](Bytes& r, bool fast) {
                    // Each row has one byte for its filter type in front. With n 12 the rows start
                    // at 1, 14 and 27, and the third ends at 39, where the 16 spare bytes begin.
                    uint8_t* prev = &r[1];
                    uint8_t* row1 = &r[n + 2];
                    uint8_t* row2 = &r[2 * n + 3];
                    if (filter == kPair && fast) {
                        pngUnfilterPaethPair(row1, row2, prev, n, bpp);
                    } else if (filter == kPair) {
                        // Filter type 4 is Paeth. The order matters: row2 is predicted from the
                        // finished row1, so row1 must be undone first. The pair function has to
                        // give the same bytes.
                        pngUnfilterRowPortable(4, row1, prev, n, bpp);
                        pngUnfilterRowPortable(4, row2, row1, n, bpp);
                    } else if (fast) {
                        pngUnfilterRow(filter, row1, prev, n, bpp);
                    } else {
                        pngUnfilterRowPortable(filter, row1, prev, n, bpp);
                    }
                };
                unfilter(rows, true);
                unfilter(portable, false);
                // Compares the whole buffers, not just the rows worked on. For a single filter
                // this also shows that prev and row2 were left alone.
                EXPECT_EQ(rows, portable) << (filter == kPair ? "Paeth pair" : "filter ")
                                          << (filter == kPair ? "" : std::to_string(filter)) << ", "
                                          << bpp << " bytes a pixel, " << pixels << " pixels";
            }
}

// --- Files built chunk by chunk, to damage one thing at a time --------------------------------

void put32(Bytes& b, uint32_t v) {
    // Big-endian, as PNG stores its numbers: 0x01020304 is appended as 1, 2, 3, 4.
    for (int s = 24; s >= 0; s -= 8) b.push_back((uint8_t)(v >> s));
}

struct Chunk {
    std::string type;
    Bytes data;
    bool badCrc = false;
};

Bytes assemble(const std::vector<Chunk>& chunks) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Chunk& c : chunks) {
        put32(file, (uint32_t)c.data.size());
        // Taken after the length is written, because a chunk's CRC covers its type and data but
        // not its length. The 4 added to the data size below is the type.
        size_t typeAt = file.size();
        file.insert(file.end(), c.type.begin(), c.type.end());
        file.insert(file.end(), c.data.begin(), c.data.end());
        uint32_t crc = libdeflate_crc32(0, &file[typeAt], c.data.size() + 4);
        // One flipped bit is enough to make the stored CRC differ from the true one, while the
        // chunk's type, length and data stay valid.
        put32(file, c.badCrc ? crc ^ 1 : crc);
    }
    return file;
}

// IHDR's 13 bytes: width, height, depth, colour type, compression method 0, filter method 0 and
// interlace. The defaults describe 8-bit RGBA without interlacing.
Chunk ihdr(int w, int h, int depth = 8, int colour = 6, int interlace = 0) {
    Chunk c{"IHDR", {}};
    put32(c.data, (uint32_t)w);
    put32(c.data, (uint32_t)h);
    c.data.insert(c.data.end(), {(uint8_t)depth, (uint8_t)colour, 0, 0, (uint8_t)interlace});
    return c;
}

Bytes zlib(const Bytes& raw) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
    // The buffer starts at the worst-case size, so the compressor has room; then it shrinks to the
    // length really written.
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// Rows of a 4 x 3 RGBA picture, each with its filter byte (Sub, Paeth, Up).
Bytes rawRows() {
    Bytes raw;
    for (int y = 0; y < 3; ++y) {
        // A row is 17 bytes, the filter type and 4 pixels of 4 bytes, and the whole picture 51.
        // The tests that damage it rely on this layout.
        raw.push_back((uint8_t)(y == 0 ? 1 : y == 1 ? 4 : 2));
        for (int i = 0; i < 16; ++i) raw.push_back((uint8_t)(y * 16 + i * 9));
    }
    return raw;
}

// Takes the bytes from from up to but not including to, so pieces such as 0 to 1, 1 to half and
// half to the end join into the full stream. from must not lie past the end.
Chunk idat(const Bytes& compressed, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, compressed.size());
    return Chunk{"IDAT", Bytes(compressed.begin() + from, compressed.begin() + to)};
}

TEST(PngDecode, AnswersEachDamagedOrStrangeLayout) {
    const Bytes good = zlib(rawRows());
    Bytes badFilter = rawRows();
    // The first row fills bytes 0 to 16, so the second starts at 17. PNG defines filter types 0 to
    // 4 only.
    badFilter[17] = 5;  // the second row's filter byte
    Bytes shortRows = rawRows();
    shortRows.pop_back();
    Bytes longRows = rawRows();
    longRows.push_back(0);
    const size_t half = good.size() / 2;
    const Chunk iend{"IEND", {}};
    // The lower-case first letter marks a chunk as ancillary, one a decoder may skip. CRIT below
    // starts with a capital and so may not be ignored.
    const Chunk text{"tEXt", {'a', 0, 'b'}};
    struct Case {
        const char* name;
        std::vector<Chunk> chunks;
        PngDecodeResult expected;
    };
    // PNG_DAMAGED is expected for files that break the format or do not match the 4 x 3 asked for,
    // PNG_UNSUPPORTED for legal kinds left to another decoder. The grey cases carry RGBA rows, so
    // their answer has to come from the header, before the row data is found to have the wrong
    // length.
    const Case kCases[] = {
        {"well formed", {ihdr(4, 3), idat(good), iend}, PNG_DECODED},
        {"split IDAT, ancillary and PLTE before it",
         {ihdr(4, 3),
          text,
          {"PLTE", {1, 2, 3}},
          idat(good, 0, 1),
          idat(good, 1, half),
          idat(good, half),
          iend},
         PNG_DECODED},
        {"empty IDAT among others", {ihdr(4, 3), idat(good, 0, 0), idat(good), iend}, PNG_DECODED},
        {"filter byte 5", {ihdr(4, 3), idat(zlib(badFilter)), iend}, PNG_DAMAGED},
        {"a byte too few", {ihdr(4, 3), idat(zlib(shortRows)), iend}, PNG_DAMAGED},
        {"a byte too many", {ihdr(4, 3), idat(zlib(longRows)), iend}, PNG_DAMAGED},
        {"not zlib", {ihdr(4, 3), {"IDAT", {1, 2, 3, 4, 5, 6}}, iend}, PNG_DAMAGED},
        {"IDAT cut short", {ihdr(4, 3), idat(good, 0, half), iend}, PNG_DAMAGED},
        {"IHDR says another width", {ihdr(5, 3), idat(good), iend}, PNG_DAMAGED},
        {"IHDR says another height", {ihdr(4, 2), idat(good), iend}, PNG_DAMAGED},
        {"IHDR CRC", {{"IHDR", ihdr(4, 3).data, true}, idat(good), iend}, PNG_DAMAGED},
        {"IDAT CRC", {ihdr(4, 3), {"IDAT", good, true}, iend}, PNG_DAMAGED},
        {"IHDR not first", {text, ihdr(4, 3), idat(good), iend}, PNG_DAMAGED},
        {"two IHDR", {ihdr(4, 3), ihdr(4, 3), idat(good), iend}, PNG_DAMAGED},
        {"no IDAT", {ihdr(4, 3), iend}, PNG_DAMAGED},
        {"no IEND", {ihdr(4, 3), idat(good)}, PNG_DAMAGED},
        {"IDAT chunks apart",
         {ihdr(4, 3), idat(good, 0, half), text, idat(good, half), iend},
         PNG_DAMAGED},
        {"RGBA at depth 4", {ihdr(4, 3, 4, 6), idat(good), iend}, PNG_DAMAGED},
        {"colour type 5", {ihdr(4, 3, 8, 5), idat(good), iend}, PNG_DAMAGED},
        {"interlace method 2", {ihdr(4, 3, 8, 6, 2), idat(good), iend}, PNG_DAMAGED},
        {"unknown critical chunk", {ihdr(4, 3), {"CRIT", {}}, idat(good), iend}, PNG_UNSUPPORTED},
        {"grey", {ihdr(4, 3, 8, 0), idat(good), iend}, PNG_UNSUPPORTED},
        {"grey and alpha", {ihdr(4, 3, 8, 4), idat(good), iend}, PNG_UNSUPPORTED},
    };
    PngScratch scratch;
    for (const Case& c : kCases) {
        Bytes file = assemble(c.chunks);
        // Exactly 4 x 3 pixels at 16 bytes a row, with no slack, even where IHDR claims a wider
        // picture. The null pointer covers callers that do not ask for opacity.
        uint32_t pixels[12];
        EXPECT_EQ(platDecodePng(file.data(), file.size(), 4, 3, pixels, 16, scratch, nullptr),
                  c.expected)
            << c.name;
    }
}

TEST(PngDecode, LibpngKindsItLeavesToSdlImageAreUnsupported) {
    const LibpngFile kKinds[] = {
        {9, 4, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192},
        {9, 4, PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192},
        {9, 4, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192},
        {9, 4, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS, 8192},
        {9, 4, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192},
    };
    PngScratch scratch;
    for (const LibpngFile& k : kKinds) {
        Bytes file = libpngPicture(k);
        int w = 0, h = 0;
        // Shows first that the file is good and SDL_image can read it, so PNG_UNSUPPORTED below is
        // about the kind of picture and not about damage.
        EXPECT_FALSE(decodeWithSdl(file, &w, &h).empty())
            << "SDL_image reads colour type " << k.colour;
        EXPECT_EQ(decodeWithUs(file, k.w, k.h, scratch).result, PNG_UNSUPPORTED)
            << "colour type " << k.colour << ", depth " << k.depth << ", interlace " << k.interlace;
    }
}

// A libpng file with several IDAT chunks, and where its chunks are.
struct Damageable {
    Bytes file;
    size_t firstIdat = 0;  // offset of the first IDAT chunk's length field
    uint32_t firstIdatLength = 0;
};

Damageable damageable() {
    Damageable d;
    d.file =
        libpngPicture({40, 30, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 512});
    // Starts behind the 8-byte signature and goes on only while a chunk's length and type can
    // still be read.
    for (size_t p = 8; p + 8 <= d.file.size();) {
        uint32_t len =
            (uint32_t)(d.file[p] << 24 | d.file[p + 1] << 16 | d.file[p + 2] << 8 | d.file[p + 3]);
        if (std::memcmp(&d.file[p + 4], "IDAT", 4) == 0) {
            d.firstIdat = p;
            d.firstIdatLength = len;
            break;
        }
        // A chunk takes 12 bytes besides its data: length, type and CRC. IHDR with its 13 bytes
        // leads from 8 to 33. If no IDAT turns up, firstIdat stays 0, which the tests check for.
        p += (size_t)len + 12;
    }
    return d;
}

TEST(PngDecode, TruncatedFilesAreDamaged) {
    Damageable d = damageable();
    ASSERT_GT(d.firstIdat, 0u);
    PngScratch scratch;
    // The whole file must decode first, otherwise the cuts below would prove nothing.
    ASSERT_EQ(decodeWithUs(d.file, 40, 30, scratch).result, PNG_DECODED);
    const size_t n = d.file.size();
    // Cuts inside and right after the signature, inside and right after IHDR, then after the first
    // IDAT's length, within its data and right behind its CRC. n - 12 removes exactly the empty
    // IEND chunk, n - 1 only the last byte of its CRC.
    const size_t kCuts[] = {0,
                            7,
                            8,
                            20,
                            33,
                            d.firstIdat + 4,
                            d.firstIdat + 8 + d.firstIdatLength / 2,
                            d.firstIdat + 12 + d.firstIdatLength,
                            n / 2,
                            n - 12,
                            n - 1};
    for (size_t cut : kCuts) {
        Bytes part(d.file.begin(), d.file.begin() + cut);
        // Held in memory of its exact size, so ASan sees any read past the end.
        EXPECT_EQ(decodeWithUs(part, 40, 30, scratch).result, PNG_DAMAGED) << "cut at " << cut;
    }
}

TEST(PngDecode, FlippedIdatBytesAreDamagedWithOrWithoutTheirCrc) {
    Damageable d = damageable();
    ASSERT_GT(d.firstIdat, 0u);
    PngScratch scratch;
    // Byte 2 is the first after the two-byte zlib header; the others are the middle and the last
    // byte of the first chunk's data.
    for (uint32_t at : {2u, d.firstIdatLength / 2, d.firstIdatLength - 1})
        for (bool fixCrc : {false, true}) {
            Bytes file = d.file;
            size_t data = d.firstIdat + 8;
            file[data + at] ^= 0x5a;
            if (fixCrc) {
                // With the CRC made to match again, the chunk looks intact, and the damage has to
                // be found in the compressed stream or its checksum.
                uint32_t crc = libdeflate_crc32(0, &file[d.firstIdat + 4], d.firstIdatLength + 4);
                for (int i = 0; i < 4; ++i)
                    file[data + d.firstIdatLength + i] = (uint8_t)(crc >> (24 - 8 * i));
            }
            EXPECT_EQ(decodeWithUs(file, 40, 30, scratch).result, PNG_DAMAGED)
                << "byte " << at << (fixCrc ? " with its CRC fixed" : "");
        }
}

TEST(PngDecode, OpaqueTellsWhetherAnyAlphaIsBelow255) {
    struct Case {
        int colour;
        int w;
        // An alpha of 254 is just one below opaque, so a check for clear pixels only, or one that
        // drops the lowest bit, would fail.
        int clearPixel;  // index of the one pixel with alpha 254, or -1
        bool opaque;
    };
    // Width 33: pixels 0 to 31 go through the four-at-a-time swap (one case per place in the
    // four), pixel 32 through the tail.
    const Case kCases[] = {
        {PNG_COLOR_TYPE_RGB, 33, -1, true},
        {PNG_COLOR_TYPE_RGBA, 33, -1, true},
        {PNG_COLOR_TYPE_RGBA, 33, 5, false},
        {PNG_COLOR_TYPE_RGBA, 33, 32, false},
        {PNG_COLOR_TYPE_RGBA, 33, 33 * 2 + 20, false},
        {PNG_COLOR_TYPE_RGBA, 33, 33 + 14, false},
        {PNG_COLOR_TYPE_RGBA, 33, 33 * 2 + 31, false},
    };
    PngScratch scratch;
    for (const Case& c : kCases) {
        int channels = channelsOf(c.colour);
        Bytes samples = makeSamples(c.w, 3, channels, 1, 3);
        // Replaces the noisy alpha with 255 except at the chosen pixel. The index counts through
        // all three rows: 33 * 2 + 20 is 86, column 20 of the last row. RGB samples have no alpha
        // and stay as they are.
        if (channels == 4)
            for (size_t i = 0; i < samples.size() / 4; ++i)
                samples[i * 4 + 3] = (int)i == c.clearPixel ? 254 : 255;
        Bytes file = writeWithLibpng(
            {c.w, 3, c.colour, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192}, samples);
        Decoded d = decodeWithUs(file, c.w, 3, scratch);
        ASSERT_EQ(d.result, PNG_DECODED);
        EXPECT_EQ(d.opaque, c.opaque) << "pixel " << c.clearPixel;
    }
}

TEST(PngDecode, RefusesSizesAndPitchesThePixelsCannotHold) {
    Bytes file =
        libpngPicture({5, 2, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 8192});
    std::vector<uint32_t> pixels(64, kGuard);
    PngScratch scratch;
    struct Case {
        int w, h, pitch;
    };
    // Five pixels need 20 bytes a row: 16 is too short and 22 is no multiple of 4. Then come a
    // zero and two negative sizes. A width of 1 << 30 needs 2^32 bytes a row, which wraps to 0 in
    // 32-bit arithmetic and would then seem to fit the pitch.
    const Case kCases[] = {{5, 2, 16},  {5, 2, 22},  {0, 2, 20},
                           {5, -2, 20}, {-5, 2, 20}, {1 << 30, 2, 1 << 30}};
    for (const Case& c : kCases) {
        EXPECT_EQ(platDecodePng(file.data(), file.size(), c.w, c.h, pixels.data(), c.pitch, scratch,
                                nullptr),
                  PNG_DAMAGED)
            << c.w << "x" << c.h << " pitch " << c.pitch;
    }
    // Each refusal has to come before the first write, so the buffer shared by the cases must
    // still be untouched.
    for (uint32_t p : pixels) ASSERT_EQ(p, kGuard);
}

}  // namespace
