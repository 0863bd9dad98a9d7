// test_compose_row.cpp -- every instruction set's row loop lands the same pixels as the one-pixel
// loop, over the clear, solid and translucent runs the loops treat apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/compose_row.h"

namespace {

// Pixels in runs of 8 that are wholly clear, wholly solid or mixed, then a ragged tail, so that
// each loop's shortcuts and its leftover pixels are all taken.
std::vector<uint32_t> pictureRow(int n, uint32_t seed) {
    std::vector<uint32_t> row((size_t)n);
    for (int x = 0; x < n; ++x) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t colour = (seed >> 8) & 0xffffffu;
        int run = (x / 8) % 4;
        uint32_t alpha = run == 0 ? 0u : run == 1 ? 255u : (seed >> 3) & 255u;
        if (run == 3 && x % 3 == 0) alpha = 255;
        row[(size_t)x] = alpha << 24 | colour;
    }
    return row;
}

TEST(ComposeRow, EveryInstructionSetMatchesThePixelLoop) {
    const int widths[] = {1, 3, 4, 7, 8, 9, 17, 31, 64, 803};
    const int tints[] = {0xffffff, 0xe4e4e4, 0x64b4ff, 0x000000};
    const int fades[] = {255, 254, 130, 1, 0};
    const ComposeIsa sets[] = {COMPOSE_SSE2, COMPOSE_AVX2};
    int compared = 0;
    for (ComposeIsa isa : sets) {
        for (int over = 0; over < 2; ++over)
            for (int useAlpha = 0; useAlpha < 2; ++useAlpha)
                for (int rgb : tints)
                    for (int fade : fades) {
                        Compose c = {rgb, fade, useAlpha != 0};
                        c.overColour = over != 0;
                        c.under = 0xff3a5c7eu;
                        ComposeRow wide = composeRowWith(isa, c);
                        if (!wide) continue;
                        ComposeRow one = composeRowWith(COMPOSE_SCALAR, c);
                        for (int n : widths) {
                            std::vector<uint32_t> in = pictureRow(n, (uint32_t)n);
                            // The screen is opaque: nothing drawn on it is ever seen through.
                            // Over a known colour, what the row held before must not show.
                            std::vector<uint32_t> expected = pictureRow(n, 99u + (uint32_t)n);
                            for (uint32_t& px : expected) px |= 0xff000000u;
                            std::vector<uint32_t> got = expected;
                            if (over) std::fill(expected.begin(), expected.end(), c.under);
                            one(in.data(), expected.data(), n, c);
                            wide(in.data(), got.data(), n, c);
                            ASSERT_EQ(got, expected)
                                << "set " << isa << " width " << n << " rgb " << std::hex << rgb
                                << std::dec << " fade " << fade << " alpha " << useAlpha << " over "
                                << over;
                            ++compared;
                        }
                    }
    }
    // This machine builds at least the baseline vectors.
    EXPECT_GT(compared, 0);
}

TEST(ComposeRow, ClearPixelsKeepTheScreenAndSolidOnesReplaceIt) {
    const uint32_t screen = 0xff102030u;
    struct Case {
        uint32_t picture;
        Compose c;
        uint32_t expected;
    } cases[] = {
        {0x00ffffffu, {0xffffff, 255, true}, screen},        // clear: the screen shows
        {0xff405060u, {0xffffff, 255, true}, 0xff405060u},   // solid: the picture
        {0x12405060u, {0xffffff, 255, false}, 0xff405060u},  // alpha ignored when not asked
        {0xff808080u, {0x808080, 255, true}, 0xff404040u},   // tinted by half
        {0xff405060u, {0xffffff, 0, false}, screen},         // faded out
        {0x80ff0000u, {0xffffff, 255, true}, 0xff871018u},   // half way, as SDL blends
    };
    for (const Case& k : cases) {
        for (ComposeIsa isa : {COMPOSE_SCALAR, COMPOSE_SSE2, COMPOSE_AVX2}) {
            ComposeRow row = composeRowWith(isa, k.c);
            if (!row) continue;
            // Wide enough for every set's full step, and a tail.
            std::vector<uint32_t> in(19, k.picture), out(19, screen);
            row(in.data(), out.data(), 19, k.c);
            for (uint32_t px : out)
                ASSERT_EQ(px, k.expected) << std::hex << "picture " << k.picture << " set " << isa;
        }
    }
}

}  // namespace
