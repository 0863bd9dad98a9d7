// Generated pictures: every manifest picture exists, decodes and has the manifest's size, and
// every sheet's cells fit its picture and show something.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/picture_manifest.h"

namespace {

// One manifest picture as a test case; PrintTo is how gtest shows it in lists and failures.
struct Listed {
    PictureId id;
};
void PrintTo(const Listed& l, std::ostream* os) {
    const PictureInfo& p = pictureInfo(l.id);
    *os << p.id << " " << p.file << " " << p.width << "x" << p.height;
}

std::vector<Listed> everyPicture() {
    std::vector<Listed> all;
    for (int id = 0; id < PIC_COUNT; ++id) all.push_back({PictureId(id)});
    return all;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts every picture to 32-bit RGBA, the layout that pixel() relies on. The result is null if
// the file can't be read or converted, so callers must check it before use. The raw surface is
// freed here; the converted one belongs to the returned pointer.
SurfacePtr load(const std::string& name) {
    SDL_Surface* raw = IMG_Load(name.c_str());
    if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
    SurfacePtr conv(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return conv;
}

// Rows are found by pitch, their length in bytes, which may be more than width * 4. There is no
// range check, so x and y must lie inside the picture, and the surface must have 4 bytes to a
// pixel, as those from load() do.
Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                            x * 4);
}
// Goes through the surface's format instead of picking a byte, so it does not depend on byte
// order. 0 is fully clear and 255 solid.
int alpha(const SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel(s, x, y), s->format, &r, &g, &b, &a);
    return a;
}

class PictureFile : public ::testing::TestWithParam<Listed> {};

TEST_P(PictureFile, ExistsDecodesAndHasItsManifestSize) {
    const PictureInfo& p = pictureInfo(GetParam().id);
    SurfacePtr s = load(p.file);
    ASSERT_TRUE(s) << p.file << ": " << IMG_GetError();
    EXPECT_EQ(s->w, p.width) << p.file;
    EXPECT_EQ(s->h, p.height) << p.file;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureFile, ::testing::ValuesIn(everyPicture()),
                         [](const ::testing::TestParamInfo<Listed>& info) {
                             return std::string(pictureInfo(info.param.id).id);
                         });

// A grid's cells lie inside its picture and a strip divides its width evenly; a single picture
// has no cells at all.
TEST(Manifest, EverySheetsCellsFitItsPicture) {
    for (int id = 0; id < PIC_COUNT; ++id) {
        const PictureInfo& p = pictureInfo(id);
        SCOPED_TRACE(p.id);
        ASSERT_GT(p.width, 0);
        ASSERT_GT(p.height, 0);
        if (p.frameCount == 0) {
            EXPECT_EQ(p.cellWidth, 0);
            EXPECT_EQ(p.cellHeight, 0);
            EXPECT_EQ(p.columns, 0);
        } else if (isStrip(p)) {
            EXPECT_EQ(p.cellHeight, 0);
            EXPECT_EQ(p.columns, p.frameCount);
            EXPECT_EQ(p.width % p.frameCount, 0);
        } else {
            ASSERT_GT(p.cellHeight, 0);
            ASSERT_GT(p.columns, 0);
            EXPECT_LE(p.columns, p.frameCount);
            int rows = (p.frameCount + p.columns - 1) / p.columns;
            EXPECT_LE(p.columns * p.cellWidth, p.width);
            EXPECT_LE(rows * p.cellHeight, p.height);
        }
    }
}

// Two ids for one file would load one picture under two names; the generator writes forward
// slashes only.
TEST(Manifest, EveryFileIsListedOnceWithForwardSlashes) {
    std::set<std::string> files;
    for (int id = 0; id < PIC_COUNT; ++id) {
        const std::string file = pictureInfo(id).file;
        EXPECT_TRUE(files.insert(file).second) << file << " is listed twice";
        EXPECT_EQ(file.find('\\'), std::string::npos) << file;
    }
    EXPECT_STREQ(pictureFile(PIC_COUNT), "");
    EXPECT_STREQ(pictureFile(-1), "");
}

// The pass-through block hides a secret only if it matches the common wall tile (code 265).
TEST(Pictures, PassThroughBlockLooksExactlyLikeTheCommonBlock) {
    SurfacePtr block = load(pictureFile(PIC_THROUGH_BLOCK));
    SurfacePtr tiles = load(pictureFile(PIC_ZATU0001));
    ASSERT_TRUE(block && tiles);
    int cx = (265 - 1) % 32 * 32, cy = (265 - 1) / 32 * 32;
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += pixel(block.get(), x, y) != pixel(tiles.get(), cx + x, cy + y);
    EXPECT_EQ(differing, 0);
}

// Every cell of a sheet must show something, or the sprite blinks out in play.
TEST(Pictures, EverySheetCellShowsSomething) {
    for (int id = 0; id < PIC_COUNT; ++id) {
        const PictureInfo& p = pictureInfo(id);
        if (p.frameCount == 0) continue;
        SurfacePtr s = load(p.file);
        ASSERT_TRUE(s) << p.file;
        const bool strip = isStrip(p);
        const int cellW = strip ? p.width / p.frameCount : p.cellWidth;
        const int cellH = strip ? p.height : p.cellHeight;
        for (int i = 0; i < p.frameCount; ++i) {
            int x0 = i % p.columns * cellW, y0 = i / p.columns * cellH;
            int visible = 0;
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) visible += alpha(s.get(), x0 + x, y0 + y) > 0;
            EXPECT_GT(visible, 0) << p.file << " cell " << i;
        }
    }
}

// The lightning layer is drawn behind the stage-3 picture and can only show through clear pixels.
TEST(Pictures, StormBackgroundLetsTheLightningThrough) {
    SurfacePtr s = load(pictureFile(PIC_STAGE_3));
    ASSERT_TRUE(s);
    int clear = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) clear += alpha(s.get(), x, y) < 255;
    EXPECT_GT(clear, s->w * s->h / 10);
}

// Backgrounds repeat every 800 pixels: the seam between the right and left edges must be no
// rougher than the picture is between nearly all pairs of neighbouring columns.
TEST(Pictures, BackgroundsJoinSeamlesslyLeftToRight) {
    for (PictureId id : {PIC_STAGE_1, PIC_STAGE_2, PIC_STAGE_3, PIC_STAGE_4, PIC_STAGE_4_3}) {
        const char* name = pictureFile(id);
        SurfacePtr s = load(name);
        ASSERT_TRUE(s) << name;
        auto columnDiff = [&](int xa, int xb) {
            long sum = 0;
            for (int y = 0; y < s->h; ++y) {
                Uint8 r1, g1, b1, a1, r2, g2, b2, a2;
                SDL_GetRGBA(pixel(s.get(), xa, y), s->format, &r1, &g1, &b1, &a1);
                SDL_GetRGBA(pixel(s.get(), xb, y), s->format, &r2, &g2, &b2, &a2);
                sum +=
                    std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2) + std::abs(a1 - a2);
            }
            return sum;
        };
        std::vector<long> inside;
        for (int x = 0; x + 1 < s->w; ++x) inside.push_back(columnDiff(x, x + 1));
        std::sort(inside.begin(), inside.end());
        EXPECT_LE(columnDiff(s->w - 1, 0), inside[inside.size() * 98 / 100]) << name;
    }
}

}  // namespace
