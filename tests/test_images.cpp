// Generated pictures: every file the game loads exists, decodes, and has the size its sheet needs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* name;
    int w, h;
};

// How gtest shows a case in test lists and failures.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name << " " << e.w << "x" << e.h; }

// Sheets are cell size x grid; strips divide evenly; backgrounds are one 800 x 600 screen.
const Expected kPictures[] = {
    {"graphics/Stand_Man.png", 32, 32},
    {"graphics/Jamp_Man.png", 32, 32},
    {"graphics/Korrin.png", 96, 32},  // 3 cells of 32 x 32
    {"graphics/Damage_Man.png", 32, 32},
    {"graphics/Death_Man_Anime.png", 128, 64},  // 8 cells, 4 columns
    {"graphics/Death_Man_End.png", 32, 32},
    {"graphics/moai.png", 64, 32},  // strip of 2
    {"graphics/cube_anime.png", 320, 128},
    {"graphics/Gamma.png", 128, 32},
    {"graphics/Malphas03.png", 384, 64},
    {"graphics/grenade.png", 32, 32},
    {"graphics/Jamp_grenade.png", 32, 46},
    {"graphics/Iron_Anime.png", 1024, 512},
    {"graphics/Boss_wheel02.png", 256, 128},
    {"graphics/enemy_bullet02.png", 64, 256},  // one column of 4
    {"graphics/Wheel_Shot.png", 26, 36},       // one column of 2
    {"graphics/Gamma_Shot.png", 50, 10},
    {"graphics/Iron_Bullet_Effect.png", 512, 64},
    {"graphics/Knife.png", 32, 8},
    {"graphics/Lance.png", 32, 8},
    {"graphics/Sword.png", 480, 154},
    {"graphics/Sword_Beam.png", 32, 32},
    {"graphics/Bomb02.png", 160, 64},
    {"graphics/Reflector03.png", 875, 350},
    {"graphics/Arrow02.png", 32, 7},
    {"graphics/Himitu.png", 512, 192},
    {"graphics/Knife_Anime.png", 100, 20},
    {"graphics/Lance_Anime.png", 100, 20},
    {"graphics/Sword_Anime02.png", 100, 20},
    {"graphics/Bomb_Anime.png", 100, 20},
    {"graphics/Reflector_Anime.png", 100, 20},
    {"graphics/Bow_Anime.png", 100, 20},
    {"graphics/Knife_Item.png", 32, 32},
    {"graphics/Lance_Item.png", 32, 32},
    {"graphics/Sword_Item02.png", 32, 32},
    {"graphics/Bomb_Item.png", 32, 32},
    {"graphics/Reflector_Item.png", 32, 32},
    {"graphics/Bow_Item.png", 32, 32},
    {"graphics/Heart00-02.png", 192, 32},
    {"graphics/Heart00.png", 32, 32},
    {"graphics/heart02.png", 32, 32},
    {"graphics/Star.png", 18, 18},
    {"graphics/Tovak_Window3.png", 58, 58},
    {"graphics/Pro_Gauge.png", 150, 15},
    {"graphics/Pro_Gauge_Full.png", 150, 15},
    {"graphics/Pro_Gauge_Out.png", 160, 25},
    {"graphics/Hand02.png", 48, 48},
    {"graphics/bmb02.png", 64, 32},
    {"graphics/B_bmb.png", 512, 256},
    {"graphics/Big_Bomb_Effect.png", 512, 256},
    {"graphics/Large_Bomb_Effect.png", 768, 384},
    {"graphics/effect_hit.png", 320, 128},
    {"graphics/Charge_Effect02.png", 640, 64},
    {"graphics/Charge_OK03.png", 320, 256},
    {"graphics/Blue_Barrier_2.png", 320, 128},
    {"map/Zatu0001.png", 1024, 448},  // 32 columns, rows up to code 425
    {"map/Through_Block.png", 32, 32},
    {"graphics/Stage_1.png", 800, 600},
    {"graphics/Stage_2.png", 800, 600},
    {"graphics/Stage_3.png", 800, 600},
    {"graphics/Stage_3-2.png", 800, 600},
    {"graphics/Stage_4.png", 800, 600},
    {"graphics/Stage_4-2.png", 800, 600},
    {"graphics/Stage_4-3.png", 800, 600},
    {"graphics/Stage_4-4.png", 800, 600},
    {"graphics/Stage_4-5.png", 800, 600},
    {"graphics/\xE2\x80\xBB\xE2\x80\xBB.png", 800, 600},
    {"graphics/Title02.png", 680, 230},
    {"graphics/Press_X_Key.png", 300, 56},
    {"graphics/Press_A_Button.png", 340, 56},
    {"graphics/Skip_Key.png", 300, 36},
    {"graphics/Skip_B_Button.png", 160, 36},
    {"graphics/YES.png", 328, 80},
    {"graphics/NO.png", 328, 80},
    {"graphics/Continue_2.png", 500, 80},
    {"graphics/Exit_2.png", 500, 80},
    {"graphics/OK_Key.png", 240, 36},
    {"graphics/OK_B_Button.png", 140, 36},
    {"graphics/Tutrialing.png", 560, 80},
    {"graphics/GameOver.png", 520, 120},
    {"graphics/clear_text.png", 440, 100},
    {"graphics/GoToNext.png", 835, 600},
    {"graphics/HP.png", 40, 24},
    {"graphics/Weapon_now.png", 168, 24},
    {"graphics/Proficiency.png", 120, 24},
    {"graphics/Hud_Life.png", 212, 62},
    {"graphics/Hud_Arms.png", 254, 90},
    {"graphics/Menu_Select.png", 440, 64},
    {"graphics/Thanks.png", 640, 180},
    {"graphics/Damage_Man_Flash.png", 32, 32},
    {"graphics/Heart_Broken.png", 128, 32},
    {"graphics/Glow.png", 64, 64},
    {"graphics/Description1.png", 400, 256},
    {"graphics/Description2.png", 400, 256},
    {"graphics/Item_Description1.png", 280, 288},
    {"graphics/Item_Description2.png", 376, 288},
    {"graphics/Enemy_Description.png", 400, 288},
    {"graphics/Boss_Description.png", 400, 288},
    {"graphics/Tutrial_Special.png", 480, 36},
    {"graphics/Secret.png", 400, 256},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr load(const std::string& name) {
    SDL_Surface* raw = IMG_Load(name.c_str());
    if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
    SurfacePtr conv(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return conv;
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                            x * 4);
}
int alpha(const SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel(s, x, y), s->format, &r, &g, &b, &a);
    return a;
}

class PictureFile : public ::testing::TestWithParam<Expected> {};

TEST_P(PictureFile, ExistsDecodesAndHasItsSheetSize) {
    const Expected& e = GetParam();
    SurfacePtr s = load(e.name);
    ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
    EXPECT_EQ(s->w, e.w) << e.name;
    EXPECT_EQ(s->h, e.h) << e.name;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureFile, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             std::string n = info.param.name;
                             std::string out;
                             for (char c : n)
                                 out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return out + "_" + std::to_string(info.index);
                         });

// The pass-through block hides a secret only if it matches the common wall tile (code 265).
TEST(Pictures, PassThroughBlockLooksExactlyLikeTheCommonBlock) {
    SurfacePtr block = load("map/Through_Block.png");
    SurfacePtr tiles = load("map/Zatu0001.png");
    ASSERT_TRUE(block && tiles);
    int cx = (265 - 1) % 32 * 32, cy = (265 - 1) / 32 * 32;
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += pixel(block.get(), x, y) != pixel(tiles.get(), cx + x, cy + y);
    EXPECT_EQ(differing, 0);
}

// Every cell of an animation must show something, or the sprite blinks out in play.
struct Animation {
    const char* name;
    int cellW, cellH, columns, frames;
};
const Animation kAnimations[] = {
    {"graphics/Korrin.png", 32, 32, 3, 3},
    {"graphics/Death_Man_Anime.png", 32, 32, 4, 8},
    {"graphics/moai.png", 32, 32, 2, 2},
    {"graphics/cube_anime.png", 64, 64, 5, 10},
    {"graphics/Gamma.png", 32, 32, 4, 4},
    {"graphics/Malphas03.png", 64, 64, 6, 6},
    {"graphics/Iron_Anime.png", 256, 256, 4, 8},
    {"graphics/Boss_wheel02.png", 128, 128, 2, 2},
    {"graphics/enemy_bullet02.png", 64, 64, 1, 4},
    {"graphics/Wheel_Shot.png", 26, 18, 1, 2},
    {"graphics/Gamma_Shot.png", 10, 10, 5, 5},
    {"graphics/Sword.png", 96, 77, 5, 10},
    {"graphics/Sword_Beam.png", 32, 8, 1, 4},
    {"graphics/Bomb02.png", 32, 32, 5, 10},
    {"graphics/Reflector03.png", 175, 175, 5, 10},
    {"graphics/Himitu.png", 64, 96, 8, 16},
    {"graphics/Heart00-02.png", 32, 32, 6, 6},
    {"graphics/Heart_Broken.png", 32, 32, 4, 4},
    {"graphics/Knife_Anime.png", 20, 20, 5, 5},
    {"graphics/Bow_Anime.png", 20, 20, 5, 5},
    {"graphics/bmb02.png", 16, 16, 4, 8},
    {"graphics/B_bmb.png", 128, 128, 4, 8},
    {"graphics/Big_Bomb_Effect.png", 128, 128, 4, 8},
    {"graphics/Large_Bomb_Effect.png", 192, 192, 4, 8},
    {"graphics/effect_hit.png", 64, 64, 5, 10},
    {"graphics/Charge_Effect02.png", 64, 64, 10, 10},
    {"graphics/Charge_OK03.png", 64, 64, 5, 20},
    {"graphics/Blue_Barrier_2.png", 64, 64, 5, 10},
    {"graphics/Iron_Bullet_Effect.png", 64, 64, 8, 8},
};

TEST(Pictures, EveryAnimationCellShowsSomething) {
    for (const Animation& a : kAnimations) {
        SurfacePtr s = load(a.name);
        ASSERT_TRUE(s) << a.name;
        for (int i = 0; i < a.frames; ++i) {
            int x0 = i % a.columns * a.cellW, y0 = i / a.columns * a.cellH;
            int visible = 0;
            for (int y = 0; y < a.cellH; ++y)
                for (int x = 0; x < a.cellW; ++x) visible += alpha(s.get(), x0 + x, y0 + y) > 0;
            EXPECT_GT(visible, 0) << a.name << " cell " << i;
        }
    }
}

// The lightning layer is drawn behind the stage-3 picture and can only show through clear pixels.
TEST(Pictures, StormBackgroundLetsTheLightningThrough) {
    SurfacePtr s = load("graphics/Stage_3.png");
    ASSERT_TRUE(s);
    int clear = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) clear += alpha(s.get(), x, y) < 255;
    EXPECT_GT(clear, s->w * s->h / 10);
}

// Backgrounds repeat every 800 pixels: the seam between the right and left edges must be no
// rougher than the picture is between nearly all pairs of neighbouring columns.
TEST(Pictures, BackgroundsJoinSeamlesslyLeftToRight) {
    for (const char* name : {"graphics/Stage_1.png", "graphics/Stage_2.png", "graphics/Stage_3.png",
                             "graphics/Stage_4.png", "graphics/Stage_4-3.png"}) {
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
