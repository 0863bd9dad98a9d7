// test_sdl_blend.cpp -- the probed blend gives SDL's own blit exactly, on any width and offset.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl_blend.h"

namespace {

uint32_t* rowOf(SDL_Surface* s, int y) {
    return (uint32_t*)((uint8_t*)s->pixels + (size_t)y * (size_t)s->pitch);
}

// A row with every kind of alpha: clear and solid runs (which the blend skips or copies four at
// a time) and soft values between.
uint32_t randomPixel(std::mt19937& rng, int x) {
    const uint32_t c = rng() & 0xffffffu;
    switch ((x / 5) % 4) {
        case 0:
            return c;
        case 1:
            return 0xff000000u | c;
        default:
            return (rng() & 0xffu) << 24 | c;
    }
}

struct Formats {
    Uint32 from, to;
};

class SdlBlendTest : public ::testing::TestWithParam<Formats> {};

TEST_P(SdlBlendTest, ProbedRuleGivesSdlsBlitOnAnyWidthAndOffset) {
    const Formats f = GetParam();
    const SdlBlendRule rule = probeSdlBlend(f.from, f.to);
    // The SDL on every machine the game is built for blends by one of the known rules.
    ASSERT_NE(rule, SdlBlendRule::None);
    const int w = 97, h = 40;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, f.from);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, f.to);
    ASSERT_TRUE(from && to);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    std::mt19937 rng(7);
    std::vector<uint32_t> before((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rowOf(from, y)[x] = randomPixel(rng, x + y);
            before[(size_t)y * w + x] = rowOf(to, y)[x] = rng();
        }
    // Each row its own width and start, so that every ragged end is met.
    for (int y = 0; y < h; ++y) {
        const int lo = y % 7, n = w - lo - (y * 3) % 11;
        SDL_Rect area = {lo, y, n, 1}, at = area;
        ASSERT_EQ(SDL_BlitSurface(from, &area, to, &at), 0);
        std::vector<uint32_t> ours(before.begin() + (size_t)y * w,
                                   before.begin() + (size_t)(y + 1) * w);
        sdlBlendRow(rule, rowOf(from, y) + lo, ours.data() + lo, n);
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(ours[(size_t)x], rowOf(to, y)[x]) << "row " << y << ", pixel " << x;
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

INSTANTIATE_TEST_SUITE_P(
    TargetFormats, SdlBlendTest,
    ::testing::Values(Formats{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
                      Formats{SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
                      Formats{SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888}));

// Whatever the rule, a clear pixel leaves the screen and a solid one replaces it.
TEST(SdlBlendRules, ClearLeavesAndSolidReplaces) {
    for (SdlBlendRule rule : {SdlBlendRule::ShiftSum, SdlBlendRule::Lerp}) {
        const uint32_t src[6] = {0x00ffffffu, 0xff123456u, 0x00000000u,
                                 0xffabcdefu, 0x00808080u, 0xff000000u};
        uint32_t dst[6] = {0x11223344u, 0x55667788u, 0x99aabbccu,
                           0xddeeff00u, 0x01020304u, 0x05060708u};
        sdlBlendRow(rule, src, dst, 6);
        EXPECT_EQ(dst[0], 0x11223344u);
        EXPECT_EQ(dst[1], 0xff123456u);
        EXPECT_EQ(dst[2], 0x99aabbccu);
        EXPECT_EQ(dst[3], 0xffabcdefu);
        EXPECT_EQ(dst[4], 0x01020304u);
        EXPECT_EQ(dst[5], 0xff000000u);
    }
}

}  // namespace
