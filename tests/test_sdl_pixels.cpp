// test_sdl_pixels.cpp -- the SDL backend's fast drawing paths give the pictures SDL's own
// modulating and turning blitters give, within 2 levels per channel: offscreen, where draws are
// made straight into the backend's own surface, and in a window, where they go through cached
// copies and a buffer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "offscreen_sdl.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"
#include "platform/sdl_pictures.h"
#include "sdl_tool_hooks.h"
#include "test_folder.h"

namespace {

const int W = 800, H = 600;

std::string picturePath(const char* name) {
    return testPath(name);
}

void writePicture(const char* name, int w, int h, uint32_t (*colourAt)(int x, int y)) {
    std::vector<uint32_t> px((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[(size_t)y * w + x] = colourAt(x, y);
    ASSERT_TRUE(PlatSdlWritePng(picturePath(name).c_str(), w, h, px.data()));
}

// One draw as the game makes it: picture, source cell, destination, turn, flip, brightness,
// fade.
struct DrawCase {
    const char* what;
    const char* picture;
    int srcX, srcY, srcW, srcH;  // srcW 0 = the whole picture
    float x, y, w, h;
    double angle;
    int flip;
    int bright[3];
    int fade;  // 255 = no blending parameter
};

// The drawing the backend did before it had fast paths: SDL's renderer given the decoded
// picture as it comes from the file, with colour and alpha modulation and SDL's flip and turn.
class Reference {
public:
    Reference() {
        target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~Reference() {
        for (auto& t : textures) SDL_DestroyTexture(t.second);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Texture* texture(const char* name) {
        for (auto& t : textures)
            if (t.first == name) return t.second;
        SDL_Surface* s = IMG_Load(picturePath(name).c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        textures.push_back({name, t});
        return t;
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void box(const SDL_Rect& r, uint32_t rgb, int alpha) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, (Uint8)(rgb >> 16), (Uint8)(rgb >> 8), (Uint8)rgb,
                               (Uint8)alpha);
        SDL_RenderFillRect(renderer, &r);
    }
    void draw(const DrawCase& c) {
        SDL_Texture* t = texture(c.picture);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect src = {c.srcX, c.srcY, c.srcW, c.srcH};
        if (c.srcW <= 0) src = {0, 0, tw, th};
        SDL_FRect dst = {c.x, c.y, c.w, c.h};
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, (Uint8)c.fade);
        SDL_SetTextureColorMod(t, (Uint8)c.bright[0], (Uint8)c.bright[1], (Uint8)c.bright[2]);
        SDL_RenderCopyExF(renderer, t, &src, &dst, c.angle * (180.0 / M_PI), nullptr,
                          c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    uint32_t at(int x, int y) const {
        return ((const uint32_t*)((const uint8_t*)target->pixels + y * target->pitch))[x];
    }

private:
    SDL_Surface* target;
    SDL_Renderer* renderer;
    std::vector<std::pair<std::string, SDL_Texture*>> textures;
};

int channelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8)
        gap = std::max(gap, std::abs((int)((a >> shift) & 255) - (int)((b >> shift) & 255)));
    return gap;
}

// Param: draw in a window (of the dummy video driver) instead of offscreen.
class SdlPixelTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        // Soft gradients so that a misplaced or wrongly sampled pixel shows.
        writePicture("backdrop.png", W, H, [](int x, int y) {
            return 0xff000000u | (uint32_t)(x * 255 / W) << 16 | (uint32_t)(y * 255 / H) << 8 |
                   (uint32_t)((x + y) & 255);
        });
        writePicture("opaque.png", 320, 240, [](int x, int y) {
            return 0xff000000u | (uint32_t)((x * 7) & 255) << 16 | (uint32_t)((y * 5) & 255) << 8 |
                   (uint32_t)((x ^ y) & 255);
        });
        // A sky with holes and soft edges, like the backgrounds drawn over the lightning.
        writePicture("cutout.png", 320, 240, [](int x, int y) {
            uint32_t a = y < 60 ? 0u : y < 120 ? (uint32_t)((y - 60) * 4) : 255u;
            return a << 24 | (uint32_t)(200 - y / 2) << 16 | (uint32_t)(x * 3 / 4) << 8 | 90u;
        });
        // A whole-screen sky with holes, as the bands' backgrounds are.
        writePicture("sky.png", W, H, [](int x, int y) {
            uint32_t a = y < 100 ? 0u : y < 200 ? (uint32_t)((y - 100) * 2) : 255u;
            if ((x / 50 + y / 50) % 5 == 0) a = 40;
            return a << 24 | (uint32_t)(255 - y * 255 / H) << 16 | (uint32_t)(x * 255 / W) << 8 |
                   (uint32_t)((x * y) & 255);
        });
        // A sheet of two 24 x 16 cells with soft alpha, lopsided so mirrors and turns show.
        writePicture("sprite.png", 48, 16, [](int x, int y) {
            int cx = x % 24;
            uint32_t a = cx < 3 ? 0u : cx < 8 ? (uint32_t)(cx * 30) : 255u;
            return a << 24 | (uint32_t)(cx * 10) << 16 | (uint32_t)(y * 15) << 8 |
                   (x < 24 ? 40u : 220u);
        });
    }

    void SetUp() override {
        ASSERT_TRUE(GetParam() ? startDummyWindowSdl(false) : startOffscreenSdl());
        pixels.assign((size_t)W * H, 0);
    }
    void TearDown() override {
        PlatSetBlend(0, 0);
        PlatSetBrightness(255, 255, 255);
        PlatEnd();
    }

    // Draws the backdrop then the cases through the Plat* calls and through the reference.
    void drawBoth(const std::vector<DrawCase>& cases) {
        PlatClearScreen();
        reference.clear();
        int32_t backdrop = PlatLoadImage(picturePath("backdrop.png").c_str());
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(0, 0);
        PlatDrawImage(0, 0, backdrop, 1);
        reference.draw(
            {"backdrop", "backdrop.png", 0, 0, 0, 0, 0, 0, W, H, 0, 0, {255, 255, 255}, 255});
        for (const DrawCase& c : cases) {
            int32_t image = PlatLoadImage(picturePath(c.picture).c_str());
            ASSERT_GE(image, 0) << c.picture;
            PlatSetBrightness(c.bright[0], c.bright[1], c.bright[2]);
            PlatSetBlend(c.fade < 255 ? 1 : 0, c.fade);
            int iw = 0, ih = 0;
            PlatImageSize(image, &iw, &ih);
            int sw = c.srcW > 0 ? c.srcW : iw, sh = c.srcH > 0 ? c.srcH : ih;
            double scale = c.w / sw;
            PlatDrawRegionRotated((int)(c.x + c.w / 2), (int)(c.y + c.h / 2), c.srcX, c.srcY, sw,
                                  sh, scale, c.angle, image, 1, c.flip);
            reference.draw(c);
        }
        ASSERT_TRUE(PlatSdlReadPixels(pixels.data()));
    }

    // Largest gap in any channel; where near is set, each pixel may instead match one of its
    // eight neighbours (a turn may place an edge pixel one step over).
    int largestGap(bool near) {
        int worst = 0;
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x) {
                int gap = channelGap(pixels[(size_t)y * W + x], reference.at(x, y));
                for (int dy = -1; near && dy <= 1 && gap > 2; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        gap = std::min(gap, channelGap(pixels[(size_t)y * W + x],
                                                       reference.at(x + dx, y + dy)));
                worst = std::max(worst, gap);
            }
        return worst;
    }

    Reference reference;
    std::vector<uint32_t> pixels;
};

TEST_P(SdlPixelTest, FastPathsMatchSdlModulatedDrawingWithinTwoLevels) {
    // clang-format off
    const DrawCase cases[] = {
        {"opaque, plain",                            "opaque.png",  0,  0,   0,   0,     40,      30, 320, 240, 0, 0, {255, 255, 255}, 255},
        {"opaque, tinted (cached copy)",             "opaque.png",  0,  0,   0,   0,     40,      30, 320, 240, 0, 0, {228, 228, 228}, 255},
        {"opaque, faded (copy without alpha)",       "opaque.png",  0,  0,   0,   0,     40,      30, 320, 240, 0, 0, {255, 255, 255}, 130},
        {"opaque, tinted and faded",                 "opaque.png",  0,  0,   0,   0,     40,      30, 320, 240, 0, 0, {100, 180, 255},  77},
        {"cutout, plain",                            "cutout.png",  0,  0,   0,   0,    400,     300, 320, 240, 0, 0, {255, 255, 255}, 255},
        {"cutout, tinted (cached copy)",             "cutout.png",  0,  0,   0,   0,    400,     300, 320, 240, 0, 0, {228, 228, 228}, 255},
        {"cutout, faded",                            "cutout.png",  0,  0,   0,   0,    400,     300, 320, 240, 0, 0, {255, 255, 255},  90},
        {"cutout, small region tinted",              "cutout.png", 10, 50,  64,  80,    100,     400,  64,  80, 0, 0, {255, 20, 255},  255},
        {"sprite, plain",                            "sprite.png",  0,  0,  24,  16,    500,     100,  24,  16, 0, 0, {255, 255, 255}, 255},
        {"sprite, mirrored",                         "sprite.png",  0,  0,  24,  16,    530,     100,  24,  16, 0, 1, {255, 255, 255}, 255},
        {"sprite, second cell mirrored",             "sprite.png", 24,  0,  24,  16,    560,     100,  24,  16, 0, 1, {255, 255, 255}, 255},
        {"sprite, tinted",                           "sprite.png",  0,  0,  24,  16,    590,     100,  24,  16, 0, 0, {255, 60, 255},  255},
        {"sprite, mirrored, tinted and faded",       "sprite.png", 24,  0,  24,  16,    620,     100,  24,  16, 0, 1, {200, 255, 90},  140},
        {"sprite, doubled and mirrored",             "sprite.png",  0,  0,  24,  16,    650,     100,  48,  32, 0, 1, {255, 255, 255}, 255},
        {"sprite, half off the left edge, mirrored", "sprite.png",  0,  0,  24,  16,    -12,     200,  24,  16, 0, 1, {255, 255, 255}, 255},
        // Like the game-over title growing in: soft edges, scaled at a fraction, faded.
        {"cutout, enlarged at a fraction and faded", "cutout.png",  0, 40, 320, 120, 100.5f, 200.25f, 421, 157, 0, 0, {255, 255, 255}, 170},
    };
    // clang-format on
    for (const DrawCase& c : cases) {
        drawBoth({c});
        // SDL rounds a stretch's rows and columns its own way: an edge may land one step over.
        int sw = c.srcW > 0 ? c.srcW : 320;
        EXPECT_LE(largestGap(c.w != sw && c.w != 2 * sw), 2) << c.what;
    }
    // Copies, the buffer and plain draws interleaved in one frame. Only cases that do not
    // overlap: where translucent draws stack, each layer may add its own 2 levels.
    std::vector<DrawCase> apart;
    for (const DrawCase& c : cases) {
        bool overlaps = false;
        for (const DrawCase& a : apart)
            overlaps |= c.x < a.x + a.w && a.x < c.x + c.w && c.y < a.y + a.h && a.y < c.y + c.h;
        if (!overlaps) apart.push_back(c);
    }
    ASSERT_GE(apart.size(), 8u);
    drawBoth(apart);
    EXPECT_LE(largestGap(false), 2) << "cases apart in one frame";
}

// Pictures with alpha are blended into the screen without SDL, with the sums SDL's own blitters
// make: the very pixels SDL's blit of the picture gives, stretched or not, wherever it is clipped.
TEST_P(SdlPixelTest, PlainBlendedDrawsGiveSdlsOwnBlit) {
    const struct {
        const char* what;
        const char* picture;
        int x, y;
        int w, h;  // 0: as large as the picture
    } cases[] = {
        {"whole-screen sky", "sky.png", 0, 0, 0, 0},
        {"inside", "cutout.png", 400, 300, 0, 0},
        {"off the left", "cutout.png", -51, 20, 0, 0},
        {"off the right and bottom", "cutout.png", 700, 500, 0, 0},
        {"off the top", "cutout.png", 100, -30, 0, 0},
        {"shrunk to 0.8", "cutout.png", 192, 24, 256, 192},
        {"stretched unevenly", "cutout.png", 10, 310, 451, 287},
    };
    auto load = [](const char* name) {
        SDL_Surface* decoded = IMG_Load(picturePath(name).c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        return s;
    };
    int32_t backdrop = PlatLoadImage(picturePath("backdrop.png").c_str());
    for (const auto& c : cases) {
        PlatClearScreen();
        PlatDrawImage(0, 0, backdrop, 1);
        const int32_t image = PlatLoadImage(picturePath(c.picture).c_str());
        if (c.w > 0) {
            PlatDrawImageStretched(c.x, c.y, c.x + c.w, c.y + c.h, image, 1);
        } else {
            PlatDrawImage(c.x, c.y, image, 1);
        }
        ASSERT_TRUE(PlatSdlReadPixels(pixels.data()));
        SDL_Surface* expected = load("backdrop.png");
        SDL_Surface* picture = load(c.picture);
        ASSERT_TRUE(expected && picture);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Rect at = {c.x, c.y, c.w > 0 ? c.w : picture->w, c.h > 0 ? c.h : picture->h};
        if (c.w > 0) {
            SDL_BlitScaled(picture, nullptr, expected, &at);
        } else {
            SDL_BlitSurface(picture, nullptr, expected, &at);
        }
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t e = ((const uint32_t*)((const uint8_t*)expected->pixels +
                                                      y * expected->pitch))[x];
                differing += (e & 0xffffff) != (pixels[(size_t)y * W + x] & 0xffffff);
            }
        EXPECT_EQ(differing, 0) << c.what;
        SDL_FreeSurface(picture);
        SDL_FreeSurface(expected);
    }
}

// A frame drawn over a cleared screen, with nothing covering it whole: whatever the last frame
// left must not show, wherever the draws leave gaps, overlap or blend.
TEST_P(SdlPixelTest, DrawsOverAClearedScreenSeeOnlyTheClear) {
    int32_t opaque = PlatLoadImage(picturePath("opaque.png").c_str());
    int32_t cutout = PlatLoadImage(picturePath("cutout.png").c_str());
    int32_t sprite = PlatLoadImage(picturePath("sprite.png").c_str());
    int32_t backdrop = PlatLoadImage(picturePath("backdrop.png").c_str());
    auto frame = [&](bool blackFirst) {
        // The last frame: a full picture everywhere.
        PlatClearScreen();
        PlatDrawImage(0, 0, backdrop, 1);
        PlatFlip();
        PlatClearScreen();
        if (blackFirst) PlatDrawBox(0, 0, W, H, PlatColor(0, 0, 0), 1);
        PlatSetBlend(1, 150);
        PlatDrawImage(-100, 50, opaque, 1);  // faded, part off screen
        PlatSetBlend(0, 0);
        PlatDrawImage(120, 100, cutout, 1);  // soft alpha, over the faded one and beyond it
        PlatSetBlend(1, 100);
        PlatDrawBox(500, 10, 700, 60, PlatColor(200, 40, 90), 1);  // translucent, on nothing
        PlatSetBlend(0, 0);
        PlatDrawBox(600, 300, 700, 330, PlatColor(10, 200, 30), 1);
        PlatDrawRegionRotated(720, 120, 0, 0, 24, 16, 1.0, 0.0, sprite, 1, 1);  // a gap to its left
        PlatDrawRegionRotated(650, 500, 24, 0, 24, 16, 2.0, 0.7, sprite, 1, 0);
        PlatDrawImage(560, 420, opaque, 0);  // a plain copy, partly off screen
        PlatSetBrightness(180, 180, 255);
        PlatDrawRegionRotated(40, 560, 0, 0, 24, 16, 1.0, 0.0, sprite, 1, 0);
        PlatSetBrightness(255, 255, 255);
        std::vector<uint32_t> px((size_t)W * H);
        EXPECT_TRUE(PlatSdlReadPixels(px.data()));
        for (uint32_t& p : px) p &= 0xffffff;
        return px;
    };
    std::vector<uint32_t> pending = frame(false), filled = frame(true);
    int differing = 0;
    for (size_t i = 0; i < pending.size(); ++i) differing += pending[i] != filled[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pending[(size_t)300 * W + 10], 0u) << "an untouched pixel shows the clear";
}

// Whole-height pictures drawn first after a clear fill their columns without it; those that
// blend get the same pixels over black as over the cleared screen, and so do the columns none
// fills, whatever order the draws come in.
TEST_P(SdlPixelTest, WholeHeightDrawsAfterAClearGiveTheClearedScreensPixels) {
    int32_t backdrop = PlatLoadImage(picturePath("backdrop.png").c_str());
    int32_t sky = PlatLoadImage(picturePath("sky.png").c_str());
    int32_t sprite = PlatLoadImage(picturePath("sprite.png").c_str());
    struct Draw {
        int32_t image;
        int x;
        int bright;
        int fade;
    };
    // clang-format off
    const std::vector<std::vector<Draw>> frames = {
        {{sky, -300, 255, 255}, {sky, 500, 255, 255}},                        // tiled, blended
        {{sky, -300, 228, 255}, {sky, -1100, 228, 255}, {sky, 500, 228, 255}},  // tinted, one off screen
        {{backdrop, 200, 255, 255}, {backdrop, -600, 255, 255}},             // opaque, right then left
        {{backdrop, 0, 255, 255}, {sky, 0, 255, 255}},                       // blended over filled columns
        {{sky, 100, 255, 255}, {sky, -500, 255, 255}},                       // a gap at the right
        {{sky, 450, 255, 255}, {backdrop, -100, 255, 255}},                  // a gap between them
        {{backdrop, 0, 255, 130}, {sky, 0, 200, 255}},                       // faded first
        {{backdrop, -300, 255, 96}, {backdrop, 500, 255, 96},                // faded, scrolled,
         {sky, -300, 150, 255}, {sky, 500, 150, 255}},                       // as the lightning is
    };
    // clang-format on
    auto frame = [&](const std::vector<Draw>& draws, bool blackFirst) {
        PlatClearScreen();
        PlatDrawImage(0, 0, backdrop, 1);
        PlatFlip();
        PlatClearScreen();
        if (blackFirst) PlatDrawBox(0, 0, W, H, PlatColor(0, 0, 0), 1);
        for (const Draw& d : draws) {
            PlatSetBrightness(d.bright, d.bright, d.bright);
            PlatSetBlend(d.fade < 255 ? 1 : 0, d.fade);
            PlatDrawImage(d.x, 0, d.image, 1);
        }
        PlatSetBrightness(255, 255, 255);
        PlatSetBlend(0, 0);
        PlatDrawRegionRotated(400, 300, 0, 0, 24, 16, 1.0, 0.0, sprite, 1, 1);
        std::vector<uint32_t> px((size_t)W * H);
        EXPECT_TRUE(PlatSdlReadPixels(px.data()));
        for (uint32_t& p : px) p &= 0xffffff;
        return px;
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        // Twice: the second time from the copies the first made.
        for (int again = 0; again < 2; ++again) {
            std::vector<uint32_t> waited = frame(frames[f], false), cleared = frame(frames[f], true);
            int differing = 0;
            for (size_t i = 0; i < waited.size(); ++i) differing += waited[i] != cleared[i];
            EXPECT_EQ(differing, 0) << "frame " << f << (again ? ", again" : "");
        }
    }
}

// Large translucent boxes are filled without SDL, with SDL's sums: the same pixels exactly.
TEST_P(SdlPixelTest, LargeTranslucentBoxesGiveSdlsBlendedFill) {
    const struct {
        SDL_Rect r;
        uint32_t rgb;
        int alpha;
    } boxes[] = {
        {{0, 0, W, H}, 0xff2828, 54},       // the hurt flash
        {{-40, 100, 300, 700}, 0x1040c0, 200},  // past the edges
        {{300, 50, 100, 100}, 0xffffff, 1},
        {{500, 300, 64, 64}, 0x00ff80, 254},
    };
    for (const auto& b : boxes) {
        drawBoth({});
        PlatSetBlend(1, b.alpha);
        PlatDrawBox(b.r.x, b.r.y, b.r.x + b.r.w, b.r.y + b.r.h,
                    PlatColor((int)(b.rgb >> 16), (int)(b.rgb >> 8) & 255, (int)b.rgb & 255), 1);
        PlatSetBlend(0, 0);
        reference.box(b.r, b.rgb, b.alpha);
        ASSERT_TRUE(PlatSdlReadPixels(pixels.data()));
        EXPECT_EQ(largestGap(false), 0) << std::hex << b.rgb << " at alpha " << std::dec << b.alpha;
    }
}

// The browser's window surface keeps red in the low byte: pictures are kept the same way there,
// so the same draws must give the same colours as on the usual surface.
TEST_P(SdlPixelTest, ARedFirstTargetShowsTheSameColours) {
    struct Target {
        SDL_Surface* surface;
        SDL_Renderer* renderer;
        SdlPictures pictures;
    };
    const Uint32 formats[2] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888};
    std::vector<std::vector<uint32_t>> shown;
    for (Uint32 format : formats) {
        Target t;
        t.surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        t.renderer = SDL_CreateSoftwareRenderer(t.surface);
        ASSERT_TRUE(t.pictures.start(t.renderer, format));
        int sky = t.pictures.add("sky", IMG_Load(picturePath("sky.png").c_str()));
        int opaque = t.pictures.add("opaque", IMG_Load(picturePath("opaque.png").c_str()));
        int sprite = t.pictures.add("sprite", IMG_Load(picturePath("sprite.png").c_str()));
        ASSERT_TRUE(sky >= 0 && opaque >= 0 && sprite >= 0);
        const SdlDrawState tinted = {255, 100, 180, 255},
                           faded = {120, 255, 200, 90};
        t.pictures.clear();
        t.pictures.draw(sky, {0, 0, W, H}, {-200, 0, W, H}, 0.0, 1, 0, tinted);  // over black
        t.pictures.draw(opaque, {0, 0, 320, 240}, {40, 30, 320, 240}, 0.0, 1, 0, tinted);
        t.pictures.draw(opaque, {0, 0, 320, 240}, {400, 300, 320, 240}, 0.0, 1, 0, faded);
        t.pictures.draw(sky, {10, 150, 64, 80}, {100, 400, 64, 80}, 0.0, 1, 0, tinted);
        t.pictures.draw(sprite, {0, 0, 24, 16}, {500, 100, 48, 32}, 0.0, 1, 1, faded);
        t.pictures.draw(sprite, {24, 0, 24, 16}, {600, 100, 24, 16}, 0.7, 1, 0, tinted);
        t.pictures.finishClear();
        ASSERT_TRUE(t.pictures.fillBlended(t.surface, {0, 0, W, H}, 255, 40, 40, 54));
        std::vector<uint32_t> px((size_t)W * H);
        ASSERT_EQ(SDL_RenderReadPixels(t.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                       W * 4),
                  0);
        shown.push_back(px);
        t.pictures.stop();
        SDL_DestroyRenderer(t.renderer);
        SDL_FreeSurface(t.surface);
    }
    int worst = 0;
    for (size_t i = 0; i < shown[0].size(); ++i)
        worst = std::max(worst, channelGap(shown[0][i], shown[1][i]));
    EXPECT_LE(worst, 2);
    EXPECT_NE(shown[1][(size_t)200 * W + 200] & 0xffffff, 0u) << "the red-first target was drawn";
}

TEST_P(SdlPixelTest, TurnedDrawsMatchSdlUpToEdgePlacement) {
    const double angles[] = {M_PI / 2, M_PI, 0.5, -1.2, 3.9};
    for (double a : angles) {
        DrawCase c = {"turned", "sprite.png",    0,  0, 24, 16, 300, 200, 24, 16, a,
                      0,        {255, 255, 255}, 255};
        drawBoth({c});
        EXPECT_LE(largestGap(true), 2) << "angle " << a;
        c.flip = 1;
        c.bright[1] = 120;
        drawBoth({c});
        EXPECT_LE(largestGap(true), 2) << "angle " << a << ", mirrored and tinted";
    }
}

INSTANTIATE_TEST_SUITE_P(OffscreenAndWindow, SdlPixelTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Window" : "Offscreen";
                         });

}  // namespace
