// sdl_pictures.h -- pictures on an SDL renderer: kept in the renderer's pixel format and drawn by
// the cheapest path each draw allows, with no allocation once a picture has been drawn.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl_backend.h"
#include "platform/sdl_blend.h"

// Blend and brightness in force for a draw, already clamped by the shared layer.
struct SdlDrawState {
    int fade;  // alpha 0..255 (255 = not faded)
    int tintR, tintG, tintB;
};

struct SdlPicture {
    char path[160];
    SDL_Texture* texture;  // in SdlPictures' solid format when opaque, else its alpha format
    // Copies lent from the pool the first time they are needed: a tinted copy for large tinted
    // draws, and an XRGB copy (tinted too) for large faded draws of opaque pictures, which SDL
    // blends fast. -1 = none.
    int tinted, faded;
    int w, h;
    bool opaque;
};

class SdlPictures {
public:
    // Probes whether the renderer draws in software with readable textures (the fast paths need
    // that); false when the buffer or the copies cannot be made. targetFormat: the pixel format
    // of the surface it draws into, which the pictures take where they can, so that SDL copies
    // them without converting each pixel (0: ARGB8888).
    bool start(SDL_Renderer* renderer, Uint32 targetFormat = 0);
    void stop();
    int find(const char* path) const;
    // Converts a decoded surface (freed here) into a picture; its index, or -1.
    int add(const char* path, SDL_Surface* decoded);
    void releaseAll();
    const SdlPicture* get(int index) const;
    // src in picture pixels; dst in screen pixels, turned by angle (radians, clockwise) about its
    // centre and mirrored left to right when flip is set.
    // target: the surface the renderer draws into, when its pixels may be written straight.
    void draw(int index, SDL_Rect src, SDL_FRect dst, double angle, int transparent, int flip,
              const SdlDrawState& state, SDL_Surface* target = nullptr);
    // Whether the renderer draws in software with readable textures.
    bool software() const { return readable; }
    // Black over the whole target. On the software renderer it waits for the next draw: columns
    // that the frame's first draws fill from top to bottom are not cleared at all.
    void clear();
    // Carries out a waiting clear; before any draw that does not go through draw().
    void finishClear();
    // A rectangle blended with r, g, b at alpha a straight into the target's pixels, with the
    // sums SDL's own blended fill makes, a few times faster; false (nothing drawn) where the
    // target is not one of the 32-bit formats it knows.
    bool fillBlended(SDL_Surface* target, SDL_Rect rect, int r, int g, int b, int a);

private:
    static const int kMaxPictures = 512;
    SDL_Renderer* renderer = nullptr;
    bool readable = false;
    // Pictures with alpha, opaque pictures, and copies for fades (no alpha): ARGB8888, the
    // target's own format, RGB888; or the same with red and blue swapped for a BGR target.
    Uint32 alphaFormat = SDL_PIXELFORMAT_ARGB8888, solidFormat = SDL_PIXELFORMAT_ARGB8888,
           fadeFormat = SDL_PIXELFORMAT_RGB888;
    bool bgr = false;  // red in the low byte: tints' red and blue trade places
    SdlPicture pictures[kMaxPictures];
    int pictureCount = 0;
    // Reused for mirrored, turned, and small tinted or faded draws.
    SDL_Texture* buffer = nullptr;
    // The draw the buffer holds, whole (index -1: none).
    struct BufferHolds {
        int index;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        int transparent, flip;
        SdlDrawState state;
        bool operator==(const BufferHolds& o) const;
    };
    BufferHolds bufferHolds = {-1, {}, {}, 0.0, 0, 0, {}};
    // Screen-sized copies made at start and lent to the pictures drawn tinted or faded most
    // recently, so that no draw has to make one.
    struct Copy {
        SDL_Texture* texture;
        int owner;     // picture index, -1 = free
        int rgb;       // 0xRRGGBB it holds, -1 = nothing yet
        long lastUse;  // draw count at its last use
    };
    static const int kCopiesEach = 1;
    Copy copies[2 * kCopiesEach] = {};  // tinted ARGB ones first, then XRGB ones
    // A picture (tinted) as blended over black, in the target's format, for a draw onto columns
    // a waiting clear would black: drawn without blending it gives the same pixels.
    Copy overBlack = {};
    SDL_Surface* tintedSurface = nullptr;  // copies[0]'s pixels, and overBlack's
    SDL_Surface* overBlackSurface = nullptr;
    // Where overBlack and the tinted copy take one format, they share copies[0]'s pixels (a
    // screen-sized picture less): the copy is blended over black in place, by tables of what
    // SDL's blitter gives for each colour value and alpha over black.
    bool shared = false;
    uint8_t overBlackValue[256][256];  // [alpha][channel value]
    uint8_t overBlackAlpha[256];
    // A faded opaque picture over black, written straight into the target by what SDL's blitter
    // gives for each channel value at one alpha, asked of it once per alpha on two small
    // surfaces in the copies' and the target's formats.
    SDL_Surface* probeFrom = nullptr;
    SDL_Surface* probeTo = nullptr;
    int probedAlpha = -1;
    uint8_t fadedValue[256];
    uint32_t fadedAlphaBits = 0;
    bool fadedByShift = false;  // fadedValue[v] is v * alpha >> 8
    // Faded pieces drawn over the waiting clear and not yet written, all of one picture, tint
    // and fade, in the faded copy: kept until the next draw, which may blend over them row for
    // row.
    struct WaitingFade {
        int index;
        SDL_Texture* texture;
        int rgb, fade;
        int srcX, srcY;  // the copy's pixel under target column lo, row 0
        int lo, hi;      // the target columns it fills, top to bottom
    };
    static const int kMaxWaiting = 3;
    WaitingFade waiting[kMaxWaiting];
    int waitingCount = 0;
    SDL_Surface* waitingTarget = nullptr;
    Uint32 targetFormat = 0;
    // SDL's blend of the buffer, and the target format it was probed on.
    SdlBlendRule blendRule = SdlBlendRule::None;
    SdlBlendRule stretchedRule = SdlBlendRule::None;  // SDL's blend of a stretched picture
    Uint32 blendTarget = 0;
    // The waiting clear, and the columns lo..hi-1 that draws since have filled top to bottom.
    bool clearWaits = false;
    int coveredLo = 0, coveredHi = 0;
    long draws = 0;
    // The source column of each buffer column of an unturned draw, worked out once per draw.
    int columns[kSdlScreenW];
    // One row of a tinted picture on its way into the screen.
    uint32_t tintedRow[kSdlScreenW];

    void drawModulated(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                       int transparent, int flip, const SdlDrawState& state);
    void drawThroughBuffer(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                           int transparent, int flip, const SdlDrawState& state,
                           SDL_Surface* target);
    bool blendStraight(const SDL_Rect& area, const SDL_FRect& shown, SDL_Surface* target);
    bool drawPictureStraight(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst, bool blend,
                             int rgb, SDL_Surface* target);
    bool drawStretchedStraight(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                               SDL_Surface* target);
    bool copyStraight(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                      SDL_Surface* target);
    bool targetProbed(SDL_Surface* target) const;
    bool fillBuffer(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FRect& box,
                    const SDL_Rect& area, int ox, int oy, bool turned, double sn, double cs,
                    int transparent, int flip, const SdlDrawState& state);
    SDL_Texture* copyAt(int index, bool noAlpha, int rgb);
    SDL_Texture* overBlackAt(int index, int rgb);
    bool drawFadedOverBlack(int index, const SDL_Rect& src, const SDL_FRect& dst, int rgb, int fade,
                            SDL_Surface* target);
    void fadedRow(const WaitingFade& f, const uint32_t* in, uint32_t* out) const;
    void writeWaiting();
    bool drawOverWaiting(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                         int transparent, int flip, const SdlDrawState& state, SDL_Surface* target);
    bool probeFade(int fade);
    bool makeProbes();
    bool fillsColumns(int index, const SDL_Rect& src, const SDL_FRect& dst, bool blends);
    SDL_Surface* wrap(SDL_Texture* t, Uint32 format);
    bool makeScreenTextures();
    bool makeOverBlackTables();
    SDL_Texture* convert(SDL_Surface* decoded, Uint32 format);
    int texelRgb(int rgb) const;
    void prime(SDL_Texture* t);
};
