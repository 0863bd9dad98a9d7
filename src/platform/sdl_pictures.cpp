// sdl_pictures.cpp -- pictures on an SDL renderer. On a software renderer every draw takes a path
// SDL blits fast (plain copy, per-pixel alpha, or surface alpha over a picture without alpha):
// colour and alpha changes go into cached copies or into a reused buffer, never into SDL's
// generic per-pixel modulating blitter, and mirrors and turns never into its allocating path.
// Where the screen's pixels can be written, blends and copies go straight into them by our own
// loops, with the sums SDL's blitters are seen to make at start (sdl_blend.h): the same pixels.
#include "platform/sdl_pictures.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/image_file_checks.h"
#include "platform/sdl_backend.h"
#include "platform/sdl_blend.h"
#include "platform/sdl_blend_lanes.h"

namespace {

// A draw this large (in source pixels) that is tinted or faded uses a cached copy of the whole
// picture; a smaller one is tinted while it is copied into the buffer.
const int kCopyMinArea = 256 * 256;
// Only the part of a draw that lands on the screen goes through the buffer, so a buffer the size
// of the screen, made at start, serves every draw: none has to grow it inside a frame.
const int kBufferW = kSdlScreenW;
const int kBufferH = kSdlScreenH;
// The buffer itself holds a strip of the screen's width; a taller draw goes through it a strip at
// a time, each the rows it would have taken whole, so a screen's worth of memory is not held for
// the few draws that large.
const int kStripH = kSdlScreenH / 3;

const int kWhite = 0xffffff;

struct Tint {
    uint8_t r[256], g[256], b[256];
    // The same product SDL's colour modulation takes.
    explicit Tint(int rgb) {
        int tr = (rgb >> 16) & 255, tg = (rgb >> 8) & 255, tb = rgb & 255;
        for (int v = 0; v < 256; ++v) {
            r[v] = (uint8_t)(v * tr / 255);
            g[v] = (uint8_t)(v * tg / 255);
            b[v] = (uint8_t)(v * tb / 255);
        }
    }
    uint32_t apply(uint32_t argb, uint32_t alpha) const {
        return (alpha << 24) | ((uint32_t)r[(argb >> 16) & 255] << 16) |
               ((uint32_t)g[(argb >> 8) & 255] << 8) | b[argb & 255];
    }
};

struct Locked {
    SDL_Texture* texture = nullptr;
    uint8_t* pixels = nullptr;
    int pitch = 0;
    bool lock(SDL_Texture* t, const SDL_Rect* rect) {
        void* p = nullptr;
        if (SDL_LockTexture(t, rect, &p, &pitch) != 0) return false;
        texture = t;
        pixels = (uint8_t*)p;
        return true;
    }
    uint32_t* row(int y) const { return (uint32_t*)(pixels + (size_t)y * (size_t)pitch); }
    ~Locked() {
        if (texture) SDL_UnlockTexture(texture);
    }
};

uint32_t* targetRow(SDL_Surface* t, int y) {
    return (uint32_t*)((uint8_t*)t->pixels + (size_t)y * (size_t)t->pitch);
}

// An unstretched draw of src at dst, clipped to the target as SDL clips it: target pixel x, y
// shows source pixel sx, sy, over w by h. False where nothing of it shows.
struct Clipped {
    int x, y, sx, sy, w, h;
};

bool clipUnstretched(const SDL_Rect& src, const SDL_FRect& dst, const SDL_Surface* t, Clipped* c) {
    *c = {(int)dst.x, (int)dst.y, src.x, src.y, src.w, src.h};  // where SDL's renderer puts it
    if (c->x < 0) {
        c->sx -= c->x;
        c->w += c->x;
        c->x = 0;
    }
    if (c->y < 0) {
        c->sy -= c->y;
        c->h += c->y;
        c->y = 0;
    }
    if (c->x + c->w > t->w) c->w = t->w - c->x;
    if (c->y + c->h > t->h) c->h = t->h - c->y;
    return c->w > 0 && c->h > 0;
}

int rgbOf(const SdlDrawState& s) { return (s.tintR << 16) | (s.tintG << 8) | s.tintB; }

// x / 255 rounded down, exact for x up to 255 * 255, on two 16-bit lanes at once.
inline uint32_t div255Lanes(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// One row tinted as Tint does, without its tables: the lightning re-tints a whole background
// every frame of a flash, and two channels per multiply make that several times cheaper.
void tintRow(const uint32_t* in, uint32_t* out, int n, int rgb, bool keepAlpha) {
    const uint32_t tr = (rgb >> 16) & 255, tg = (rgb >> 8) & 255, tb = rgb & 255;
    const uint32_t opaque = keepAlpha ? 0u : 0xff000000u;
    if (tr == tg && tg == tb) {
        // Four pixels at a time where the compiler offers vectors; the same sums as below.
        int x = 0;
#if defined(__GNUC__)
        const uint16_t t = (uint16_t)tr;
        for (; x + 4 <= n; x += 4) {
            Words4 c;
            std::memcpy(&c, in + x, sizeof c);
            greyLanes<Words4, Halves8>(c, t);
            c |= opaque;
            std::memcpy(out + x, &c, sizeof c);
        }
#endif
        for (; x < n; ++x) {
            uint32_t c = in[x];
            uint32_t rb = div255Lanes((c & 0x00ff00ffu) * tr);
            uint32_t ag = div255Lanes(((c >> 8) & 0x00ff00ffu) * tr) & 0xffu;
            out[x] = ((c & 0xff000000u) | opaque) | rb | (ag << 8);
        }
        return;
    }
    for (int x = 0; x < n; ++x) {
        uint32_t c = in[x];
        uint32_t rb = div255Lanes(((c >> 16) & 255) * tr | ((c & 255) * tb) << 16);
        uint32_t g = div255Lanes(((c >> 8) & 255) * tg);
        out[x] = ((c & 0xff000000u) | opaque) | (rb & 255) << 16 | rb >> 16 | g << 8;
    }
}

#if defined(__GNUC__)
// The blocks of a flash row, N pixels at a time: Words holds N pixels, Halves their 2N
// sixteen-bit lanes. Returns how many pixels it made.
template <typename Words, typename Halves, int N>
__attribute__((always_inline)) inline int greyOverFadedBlocks(const uint32_t* in,
                                                              const uint32_t* under, uint32_t* out,
                                                              int n, uint16_t t, uint16_t fa,
                                                              uint32_t top) {
    const Words zeroes = {};
    const Words pair = zeroes + 0x00ff00ffu;
    int x = 0;
    for (; x + N <= n; x += N) {
        bool any, all;
        blockAlphas<N>(in + x, &any, &all);
        Words d = zeroes;
        if (!all) {
            Words l;
            std::memcpy(&l, under + x, sizeof l);
            const Halves lrb = ((Halves)(l & pair) * fa) >> 8;
            const Halves lg = ((Halves)((l >> 8) & 0xffu) * fa) >> 8;
            d = top | ((Words)lrb & pair) | (((Words)lg & 0xffu) << 8);
            if (!any) {
                std::memcpy(out + x, &d, sizeof d);
                continue;
            }
        }
        Words s;
        std::memcpy(&s, in + x, sizeof s);
        greyLanes<Words, Halves>(s, t);
        if (!all) shiftSumLanes<Words, Halves>(s, d);
        std::memcpy(out + x, &s, sizeof s);
    }
    return x;
}

// A translucent fill's sums N pixels at a time on sixteen-bit lanes, where each product fits
// and (p + 1 + (p >> 8)) >> 8 is p / 255 exactly: each channel v * inva / 255 plus the colour's
// share (addRb, addGa: two lanes each). Returns how many pixels it filled.
template <typename Words, typename Halves, int N>
__attribute__((always_inline)) inline int fillBlendedBlocks(uint32_t* row, int n, uint16_t inva,
                                                            uint32_t addRb, uint32_t addGa,
                                                            bool hasAlpha) {
    const Words zeroes = {};
    const Words pair = zeroes + 0x00ff00ffu;
    const Words keepA = hasAlpha ? pair : zeroes + 0x000000ffu;
    int x = 0;
    for (; x + N <= n; x += N) {
        Words c;
        std::memcpy(&c, row + x, sizeof c);
        Halves rb = (Halves)(c & pair) * inva;
        rb = (rb + 1 + (rb >> 8)) >> 8;
        Halves ga = (Halves)((c >> 8) & keepA) * inva;
        ga = (ga + 1 + (ga >> 8)) >> 8;
        const Words o = ((Words)rb + addRb) | (((Words)ga + addGa) << 8);
        std::memcpy(row + x, &o, sizeof o);
    }
    return x;
}

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2 (a kill's flash covers the screen).
__attribute__((target("avx2"))) int fillBlendedAvx2(uint32_t* row, int n, uint16_t inva,
                                                    uint32_t addRb, uint32_t addGa, bool hasAlpha) {
    return fillBlendedBlocks<Words8, Halves16, 8>(row, n, inva, addRb, addGa, hasAlpha);
}

// Eight pixels at a time where the processor has AVX2 (a flash is two whole screens a frame).
__attribute__((target("avx2"))) int greyOverFadedAvx2(const uint32_t* in, const uint32_t* under,
                                                      uint32_t* out, int n, uint16_t t, uint16_t fa,
                                                      uint32_t top) {
    return greyOverFadedBlocks<Words8, Halves16, 8>(in, under, out, n, t, fa, top);
}
#endif
#endif

// One row of a flash: the picture (in) tinted grey and blended by SDL's x86 sums over the faded
// piece (under) faded by v * fade >> 8 over black, in one pass: the same pixels as the faded
// row, the tinted row and the blend made one after another. Where the picture is clear only
// the faded piece is made, and where it is solid only the picture.
void greyOverFadedRow(const uint32_t* in, const uint32_t* under, uint32_t* out, int n, int grey,
                      int fade, uint32_t top) {
    int x = 0;
#if defined(__GNUC__)
    const uint16_t t = (uint16_t)grey, fa = (uint16_t)fade;
#if defined(__x86_64__)
    if (kSdlBlendHasAvx2) x = greyOverFadedAvx2(in, under, out, n, t, fa, top);
#endif
    x += greyOverFadedBlocks<Words4, Halves8, 4>(in + x, under + x, out + x, n - x, t, fa, top);
#endif
    // The rest one at a time, by the same sums.
    for (; x < n; ++x) {
        const uint32_t l = under[x];
        uint32_t o = top | (((l >> 16) & 255) * (uint32_t)fade >> 8) << 16 |
                     (((l >> 8) & 255) * (uint32_t)fade >> 8) << 8 |
                     ((l & 255) * (uint32_t)fade >> 8);
        uint32_t s;
        tintRow(in + x, &s, 1, grey * 0x010101, true);
        sdlBlendRow(SdlBlendRule::ShiftSum, &s, &o, 1);
        out[x] = o;
    }
}

// Each pixel's alpha a made a * fade / 255, as the buffer's table makes it, four pixels at a
// time where it can.
void fadeRow(uint32_t* row, int n, int fade) {
    int x = 0;
#if defined(__GNUC__)
    typedef uint32_t Quad __attribute__((vector_size(16)));
    const uint32_t f = (uint32_t)fade;
    for (; x + 4 <= n; x += 4) {
        Quad c;
        std::memcpy(&c, row + x, sizeof c);
        Quad a = (c >> 24) * f;
        a = (a + 1 + (a >> 8)) >> 8;
        c = (c & 0xffffffu) | a << 24;
        std::memcpy(row + x, &c, sizeof c);
    }
#endif
    for (; x < n; ++x) {
        const uint32_t a = (row[x] >> 24) * (uint32_t)fade / 255;
        row[x] = (row[x] & 0xffffffu) | a << 24;
    }
}

// The source pixel (0..srcN-1) that pixel i of a picture stretched to n pixels shows: as SDL's
// nearest stretch picks it, from the middle of the pixel, then mirrored when asked, as SDL
// mirrors what it has stretched.
int stretchedSource(int i, int n, int srcN, bool mirrored) {
    if (mirrored) i = n - 1 - i;
    const int64_t step = ((int64_t)srcN << 16) / n;
    return (int)(((int64_t)i * step + step / 2) >> 16);
}

// The screen box a draw covers: its destination, or for a turned one the whole pixels around
// the turned rectangle.
SDL_FRect coveredBox(const SDL_FRect& dst, bool turned, double sn, double cs) {
    if (!turned) return {dst.x, dst.y, (float)(int)dst.w, (float)(int)dst.h};
    const double cx = dst.x + dst.w * 0.5, cy = dst.y + dst.h * 0.5;
    double hw = dst.w * 0.5, hh = dst.h * 0.5;
    double ex = std::fabs(cs) * hw + std::fabs(sn) * hh;
    double ey = std::fabs(sn) * hw + std::fabs(cs) * hh;
    double x0 = std::floor(cx - ex), y0 = std::floor(cy - ey);
    return {(float)x0, (float)y0, (float)(std::ceil(cx + ex) - x0),
            (float)(std::ceil(cy + ey) - y0)};
}

// The source pixel (u, v from the source rectangle's corner) under a screen pixel's centre (px,
// py from the draw's centre) of a turned draw: turned back into the scaled picture and sampled
// as SDL's own turn samples (the pixel whose centre lies just before the point; the tiny bias
// keeps quarter turns off pixel boundaries), then as its stretch picks. False off the picture.
bool turnedSource(double px, double py, double sn, double cs, const SDL_FRect& dst,
                  const SDL_Rect& src, int flip, int* u, int* v) {
    const double x = std::floor(cs * px + sn * py + dst.w * 0.5 - 0.5 + 1e-9);
    const double y = std::floor(-sn * px + cs * py + dst.h * 0.5 - 0.5 + 1e-9);
    const int w = (int)dst.w, h = (int)dst.h;
    if (!(x >= 0 && y >= 0 && x < w && y < h)) return false;
    *u = stretchedSource((int)x, w, src.w, flip);
    *v = stretchedSource((int)y, h, src.h, false);
    return true;
}

}  // namespace

bool SdlPictures::start(SDL_Renderer* r, Uint32 targetFormat) {
    renderer = r;
    pictureCount = 0;
    readable = false;
    bgr = targetFormat == SDL_PIXELFORMAT_ABGR8888 || targetFormat == SDL_PIXELFORMAT_BGR888;
    alphaFormat = bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    fadeFormat = bgr ? SDL_PIXELFORMAT_BGR888 : SDL_PIXELFORMAT_RGB888;
    solidFormat =
        targetFormat == alphaFormat || targetFormat == fadeFormat ? targetFormat : alphaFormat;
    this->targetFormat = targetFormat;
    clearWaits = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return true;
    // The software renderer hands out a streaming texture's own pixels when it is locked; the
    // fast paths read pictures that way, so check it before relying on it.
    SDL_Texture* probe =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 2, 1);
    if (!probe) return true;
    const uint32_t written[2] = {0x11223344u, 0x55667788u};
    SDL_UpdateTexture(probe, nullptr, written, 8);
    {
        Locked l;
        if (l.lock(probe, nullptr)) readable = !std::memcmp(l.row(0), written, sizeof written);
    }
    SDL_DestroyTexture(probe);
    if (!readable) return true;
    if (!makeScreenTextures()) return false;
    makeProbes();
    blendTarget = targetFormat ? targetFormat : (Uint32)SDL_PIXELFORMAT_ARGB8888;
    blendRule = probeSdlBlend(alphaFormat, blendTarget);
    stretchedRule = blendRule == SdlBlendRule::None
                        ? SdlBlendRule::None
                        : probeSdlStretchedBlend(alphaFormat, blendTarget);
    return true;
}

// The two probe surfaces, with the blit map between them made now rather than in a frame, at an
// alpha a fade takes (not 255, which SDL blits another way).
bool SdlPictures::makeProbes() {
    probeFrom = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, fadeFormat);
    const Uint32 probed = targetFormat ? targetFormat : (Uint32)SDL_PIXELFORMAT_ARGB8888;
    probeTo = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, probed);
    probedAlpha = -1;
    if (probeFrom && probeTo && !SDL_MUSTLOCK(probeFrom) && !SDL_MUSTLOCK(probeTo) &&
        probeTo->format->BytesPerPixel == 4) {
        uint32_t* row = (uint32_t*)probeFrom->pixels;
        for (uint32_t v = 0; v < 256; ++v) row[v] = (v << 16) | (v << 8) | v;
        SDL_SetSurfaceBlendMode(probeFrom, SDL_BLENDMODE_BLEND);
        if (probeFade(200)) return true;
    }
    if (probeFrom) SDL_FreeSurface(probeFrom);
    if (probeTo) SDL_FreeSurface(probeTo);
    probeFrom = probeTo = nullptr;
    return false;
}

// SDL's blend of every grey at alpha fade over opaque black, read back; false unless each
// channel came out the same and the alpha byte the same for all, so that one table gives it.
bool SdlPictures::probeFade(int fade) {
    if (fade == probedAlpha) return true;
    probedAlpha = -1;
    SDL_FillRect(probeTo, nullptr, SDL_MapRGBA(probeTo->format, 0, 0, 0, 255));
    SDL_SetSurfaceAlphaMod(probeFrom, (Uint8)fade);
    if (SDL_BlitSurface(probeFrom, nullptr, probeTo, nullptr) != 0) return false;
    const uint32_t* row = (const uint32_t*)probeTo->pixels;
    fadedAlphaBits = row[0] & 0xff000000u;
    for (int v = 0; v < 256; ++v) {
        const uint32_t c = row[v];
        if (((c >> 8) & 255) != (c & 255) || ((c >> 16) & 255) != (c & 255) ||
            (c & 0xff000000u) != fadedAlphaBits)
            return false;
        fadedValue[v] = (uint8_t)c;
    }
    fadedByShift = true;
    for (int v = 0; v < 256; ++v) fadedByShift = fadedByShift && fadedValue[v] == ((v * fade) >> 8);
    probedAlpha = fade;
    return true;
}

// An opaque picture faded by fade (tinted rgb) onto the columns of a waiting clear, as SDL
// would blend it over the black; false, with nothing drawn, where the target is not the one
// probed. It is written when the next draw comes: a background blended over it row for row
// (band 3's lightning) is blended into each row while that row is in the cache.
bool SdlPictures::drawFadedOverBlack(int index, const SDL_Rect& src, const SDL_FRect& dst, int rgb,
                                     int fade, SDL_Surface* t) {
    if (!t || !probeTo || SDL_MUSTLOCK(t) || t->format->format != probeTo->format->format ||
        t->w != kBufferW || t->h != kBufferH)
        return false;
    SdlPicture& p = pictures[index];
    if (!p.opaque) return false;
    // Waiting pieces share one copy and one table of faded values.
    if (waitingCount > 0 &&
        (waitingCount == kMaxWaiting || waiting[0].index != index || waiting[0].rgb != rgb ||
         waiting[0].fade != fade || waitingTarget != t))
        writeWaiting();
    if (!probeFade(fade)) return false;
    const int x0 = (int)dst.x, y0 = (int)dst.y;
    const int lo = x0 < 0 ? 0 : x0;
    const int hi = x0 + src.w > kBufferW ? kBufferW : x0 + src.w;
    if (lo >= hi) return true;
    SDL_Texture* copy = copyAt(index, true, rgb);
    if (!copy) return false;
    waiting[waitingCount++] = {index, copy, rgb, fade, src.x + lo - x0, src.y - y0, lo, hi};
    waitingTarget = t;
    return true;
}

// A row of a waiting faded piece (in: its copy's pixels), written over black into out.
void SdlPictures::fadedRow(const WaitingFade& f, const uint32_t* in, uint32_t* out) const {
    const int n = f.hi - f.lo;
    const uint8_t* v = fadedValue;
    const uint32_t top = fadedAlphaBits;
    int x = 0;
#if defined(__GNUC__)
    // Where SDL's values are v * alpha >> 8, four pixels at a time on sixteen-bit lanes.
    if (fadedByShift) {
        typedef uint32_t Quad __attribute__((vector_size(16)));
        typedef uint16_t Lanes __attribute__((vector_size(16)));
        const Quad pair = {0x00ff00ffu, 0x00ff00ffu, 0x00ff00ffu, 0x00ff00ffu};
        const uint16_t a = (uint16_t)f.fade;
        for (; x + 4 <= n; x += 4) {
            Quad c;
            std::memcpy(&c, in + x, sizeof c);
            const Lanes rb = ((Lanes)(c & pair) * a) >> 8;
            const Lanes g = ((Lanes)((c >> 8) & 0xffu) * a) >> 8;
            const Quad o = top | ((Quad)rb & pair) | (((Quad)g & 0xffu) << 8);
            std::memcpy(out + x, &o, sizeof o);
        }
    }
#endif
    for (; x < n; ++x) {
        const uint32_t c = in[x];
        out[x] = top | (uint32_t)v[(c >> 16) & 255] << 16 | (uint32_t)v[(c >> 8) & 255] << 8 |
                 v[c & 255];
    }
}

// The waiting faded pieces, written into the target whole.
void SdlPictures::writeWaiting() {
    const int n = waitingCount;
    waitingCount = 0;
    if (n == 0) return;
    SDL_RenderFlush(renderer);  // draws waiting on the target land first
    for (int i = 0; i < n; ++i) {
        Locked from;
        if (!from.lock(waiting[i].texture, nullptr)) continue;
        for (int y = 0; y < kBufferH; ++y)
            fadedRow(waiting[i], from.row(waiting[i].srcY + y) + waiting[i].srcX,
                     targetRow(waitingTarget, y) + waiting[i].lo);
    }
}

// A whole-height picture with alpha (tinted by state) over exactly the columns of a waiting
// faded piece: each row of the piece is written, then the picture's row blended over it. False,
// with nothing drawn, for any other draw.
bool SdlPictures::drawOverWaiting(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                                  double angle, int transparent, int flip,
                                  const SdlDrawState& state, SDL_Surface* t) {
    if (t != waitingTarget || !targetProbed(t) || angle != 0.0 || flip || state.fade < 255 ||
        !transparent || p.opaque || dst.x != std::floor(dst.x) || dst.y != 0.0f ||
        (int)dst.w != src.w || (int)dst.h != src.h || src.h != kBufferH || src.x < 0 ||
        src.y != 0 || src.x + src.w > p.w || p.h < kBufferH)
        return false;
    const int x = (int)dst.x;
    const int lo = x < 0 ? 0 : x, hi = x + src.w > kBufferW ? kBufferW : x + src.w;
    int piece = -1;
    for (int i = 0; i < waitingCount; ++i)
        if (waiting[i].lo == lo && waiting[i].hi == hi) piece = i;
    if (piece < 0) return false;
    SDL_RenderFlush(renderer);
    Locked from, picture;
    if (!from.lock(waiting[piece].texture, nullptr) || !picture.lock(p.texture, nullptr))
        return false;
    const int rgb = rgbOf(state), texel = texelRgb(rgb), n = hi - lo;
    const WaitingFade& f = waiting[piece];
    const int grey =
        (texel & 255) == ((texel >> 8) & 255) && (texel & 255) == texel >> 16 ? texel & 255 : -1;
    for (int y = 0; y < kBufferH; ++y) {
        uint32_t* out = targetRow(t, y) + lo;
        const uint32_t* under = from.row(f.srcY + y) + f.srcX;
        const uint32_t* in = picture.row(y) + src.x + (lo - x);
        if (grey >= 0 && fadedByShift && blendRule == SdlBlendRule::ShiftSum) {
            greyOverFadedRow(in, under, out, n, grey, f.fade, fadedAlphaBits);
            continue;
        }
        fadedRow(f, under, out);
        if (rgb != kWhite) {
            tintRow(in, tintedRow, n, texel, true);
            in = tintedRow;
        }
        sdlBlendRow(blendRule, in, out, n);
    }
    waiting[piece] = waiting[--waitingCount];
    return true;
}

// The buffer, then the copies: screen-sized, made once.
bool SdlPictures::makeScreenTextures() {
    for (int i = -1; i < 2 * kCopiesEach; ++i) {
        const bool noAlpha = i >= kCopiesEach;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, noAlpha ? fadeFormat : alphaFormat,
                              SDL_TEXTUREACCESS_STREAMING, kBufferW, i < 0 ? kStripH : kBufferH);
        if (!t) return false;
        // Primed as it will be drawn (faded ones never at full alpha), so that SDL keeps the
        // blitter it picks now. Not at alpha 128: SDL would keep its blitter for 128 alone.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (noAlpha) SDL_SetTextureAlphaMod(t, 200);
        prime(t);
        if (i < 0)
            buffer = t;
        else
            copies[i] = {t, -1, -1, 0};
    }
    tintedSurface = wrap(copies[0].texture, alphaFormat);
    if (!tintedSurface || solidFormat != targetFormat) return true;
    if (solidFormat == alphaFormat && makeOverBlackTables()) {
        shared = true;
        overBlack = {copies[0].texture, -1, -1, 0};
        SDL_SetTextureBlendMode(copies[0].texture, SDL_BLENDMODE_NONE);
        prime(copies[0].texture);
        return true;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, solidFormat, SDL_TEXTUREACCESS_STREAMING, kBufferW, kBufferH);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    prime(t);
    overBlack = {t, -1, -1, 0};
    overBlackSurface = wrap(t, solidFormat);
    // The blit map from the tinted copy, made now rather than in a frame.
    SDL_Rect corner = {0, 0, 1, 1};
    if (overBlackSurface) SDL_BlitSurface(tintedSurface, &corner, overBlackSurface, &corner);
    return true;
}

// SDL's blend of every grey at every alpha over opaque black, read back; false unless each
// channel came out the same and the alpha hung on alpha alone, so that the tables reproduce it.
bool SdlPictures::makeOverBlackTables() {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, alphaFormat);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, solidFormat);
    bool ok = from && to && !SDL_MUSTLOCK(from) && !SDL_MUSTLOCK(to);
    if (ok) {
        for (int a = 0; a < 256; ++a) {
            uint32_t* row = (uint32_t*)((uint8_t*)from->pixels + (size_t)a * (size_t)from->pitch);
            for (uint32_t v = 0; v < 256; ++v)
                row[v] = ((uint32_t)a << 24) | (v << 16) | (v << 8) | v;
        }
        SDL_FillRect(to, nullptr, SDL_MapRGBA(to->format, 0, 0, 0, 255));
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        ok = SDL_BlitSurface(from, nullptr, to, nullptr) == 0;
    }
    for (int a = 0; a < 256 && ok; ++a) {
        const uint32_t* row =
            (const uint32_t*)((uint8_t*)to->pixels + (size_t)a * (size_t)to->pitch);
        overBlackAlpha[a] = (uint8_t)(row[0] >> 24);
        for (int v = 0; v < 256 && ok; ++v) {
            const uint32_t c = row[v];
            overBlackValue[a][v] = (uint8_t)c;
            ok = ((c >> 8) & 255) == (c & 255) && ((c >> 16) & 255) == (c & 255) &&
                 (c >> 24) == overBlackAlpha[a];
        }
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    return ok;
}

// A surface over a streaming texture's own pixels, which the software renderer keeps in place.
SDL_Surface* SdlPictures::wrap(SDL_Texture* t, Uint32 format) {
    Locked l;
    if (!t || !l.lock(t, nullptr)) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(l.pixels, kBufferW, kBufferH, 32, l.pitch, format);
}

void SdlPictures::stop() {
    waitingCount = 0;
    releaseAll();
    if (buffer) SDL_DestroyTexture(buffer);
    buffer = nullptr;
    for (Copy& c : copies) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c = {};
    }
    if (tintedSurface) SDL_FreeSurface(tintedSurface);
    if (overBlackSurface) SDL_FreeSurface(overBlackSurface);
    if (overBlack.texture && !shared) SDL_DestroyTexture(overBlack.texture);
    if (probeFrom) SDL_FreeSurface(probeFrom);
    if (probeTo) SDL_FreeSurface(probeTo);
    probeFrom = probeTo = nullptr;
    shared = false;
    tintedSurface = overBlackSurface = nullptr;
    overBlack = {};
    clearWaits = false;
    renderer = nullptr;
}

int SdlPictures::find(const char* path) const {
    for (int i = 0; i < pictureCount; ++i)
        if (!std::strcmp(pictures[i].path, path)) return i;
    return -1;
}

int SdlPictures::add(const char* path, SDL_Surface* decoded) {
    if (!decoded) return -1;
    const int w = decoded->w, h = decoded->h;
    SDL_Texture* t = pictureCount < kMaxPictures ? convert(decoded, alphaFormat) : nullptr;
    SDL_FreeSurface(decoded);
    if (!t) return -1;
    bool opaque = readable;  // only the software paths use it
    if (readable) {
        {
            Locked l;
            if (!l.lock(t, nullptr)) opaque = false;
            for (int y = 0; y < h && opaque; ++y) {
                const uint32_t* row = l.row(y);
                for (int x = 0; x < w && opaque; ++x) opaque = (row[x] >> 24) == 255;
            }
        }
        if (opaque && solidFormat != alphaFormat) {
            // In the target's own format SDL copies rows whole; alpha is all 255 anyway.
            SDL_Texture* solid =
                SDL_CreateTexture(renderer, solidFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
            bool ok = false;
            if (solid) {
                Locked from, to;
                ok = from.lock(t, nullptr) && to.lock(solid, nullptr) &&
                     SDL_ConvertPixels(w, h, alphaFormat, from.pixels, from.pitch, solidFormat,
                                       to.pixels, to.pitch) == 0;
            }
            if (solid) SDL_DestroyTexture(ok ? t : solid);
            if (ok) t = solid;
        }
        // The blend mode the game's draws use: transparent, which only alpha makes matter.
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        prime(t);
    }
    SdlPicture& p = pictures[pictureCount];
    std::snprintf(p.path, sizeof p.path, "%s", path);
    p.texture = t;
    p.tinted = p.faded = -1;
    p.w = w;
    p.h = h;
    p.opaque = opaque;
    return pictureCount++;
}

// An ARGB texture of a decoded picture. Where the renderer lends a texture's own pixels, they are
// converted straight into it: no second surface to fill and free.
SDL_Texture* SdlPictures::convert(SDL_Surface* decoded, Uint32 format) {
    SDL_Surface* s = decoded;
    if (!readable || SDL_ISPIXELFORMAT_INDEXED(decoded->format->format))
        s = SDL_ConvertSurfaceFormat(decoded, format, 0);
    if (!s) return nullptr;
    SDL_Texture* t =
        readable ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)
                 : SDL_CreateTextureFromSurface(renderer, s);
    bool ok = t != nullptr;
    if (t && readable) {
        Locked l;
        ok = l.lock(t, nullptr) && SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels,
                                                     s->pitch, format, l.pixels, l.pitch) == 0;
    }
    if (s != decoded) SDL_FreeSurface(s);
    if (t && !ok) SDL_DestroyTexture(t);
    return ok ? t : nullptr;
}

bool SdlPictures::BufferHolds::operator==(const BufferHolds& o) const {
    return index == o.index && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
           src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h && angle == o.angle && transparent == o.transparent && flip == o.flip &&
           state.fade == o.state.fade && state.tintR == o.state.tintR &&
           state.tintG == o.state.tintG && state.tintB == o.state.tintB;
}

void SdlPictures::releaseAll() {
    bufferHolds.index = -1;
    for (int i = 0; i < pictureCount; ++i) {
        if (pictures[i].texture) SDL_DestroyTexture(pictures[i].texture);
    }
    for (Copy& c : copies) c.owner = c.rgb = -1;
    overBlack.owner = overBlack.rgb = -1;
    pictureCount = 0;
}

const SdlPicture* SdlPictures::get(int index) const {
    return index >= 0 && index < pictureCount ? &pictures[index] : nullptr;
}

void SdlPictures::draw(int index, SDL_Rect src, SDL_FRect dst, double angle, int transparent,
                       int flip, const SdlDrawState& state, SDL_Surface* target) {
    if (index < 0 || index >= pictureCount || !renderer) return;
    SdlPicture& p = pictures[index];
    if (!readable) {
        drawModulated(p, src, dst, angle, transparent, flip, state);
        return;
    }
    int rgb = rgbOf(state);
    bool tinted = rgb != kWhite, faded = state.fade < 255;
    bool straight = angle == 0.0 && !flip;
    SDL_BlendMode keepAlpha = transparent && !p.opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // A copy is larger than a smaller picture, so only sources inside the picture may use it:
    // SDL would clip others to the copy's edges instead of the picture's.
    const bool inside = src.x >= 0 && src.y >= 0 && src.x + src.w <= p.w && src.y + src.h <= p.h;
    const bool fadeOverClear = clearWaits && straight && inside && faded && p.opaque && target &&
                               src.w * src.h >= kCopyMinArea;
    if (waitingCount > 0 && !fadeOverClear) {
        // A straight draw wholly off the screen draws nothing, and leaves them waiting.
        if (straight && (dst.x >= (float)kBufferW || dst.x + dst.w <= 0.0f ||
                         dst.y >= (float)kBufferH || dst.y + dst.h <= 0.0f))
            return;
        if (drawOverWaiting(p, src, dst, angle, transparent, flip, state, target)) return;
        writeWaiting();
    }
    if (fadeOverClear && fillsColumns(index, src, dst, true)) {
        if (drawFadedOverBlack(index, src, dst, rgb, state.fade, target)) return;
        // As the clear would: black under this draw, then the draw.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRectF(renderer, &dst);
    } else if (clearWaits) {
        // Tinted draws fill whole pixels only through a copy, which large straight ones take.
        const bool blends = keepAlpha == SDL_BLENDMODE_BLEND;
        const bool whole =
            straight && inside && !faded && (!tinted || src.w * src.h >= kCopyMinArea);
        if (!whole || !fillsColumns(index, src, dst, blends)) {
            finishClear();
        } else if (blends) {
            SDL_Texture* black = overBlackAt(index, rgb);
            if (black && copyStraight(black, src, dst, target)) return;
            if (black) {
                SDL_SetTextureBlendMode(black, SDL_BLENDMODE_NONE);
                SDL_RenderCopyF(renderer, black, &src, &dst);
                return;
            }
            // As the clear would: black under this draw, then the draw.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRectF(renderer, &dst);
        }
    }
    if (straight && !tinted && !faded) {
        if (inside &&
            drawPictureStraight(p, src, dst, keepAlpha == SDL_BLENDMODE_BLEND, kWhite, target))
            return;
        if (inside && keepAlpha == SDL_BLENDMODE_BLEND &&
            drawStretchedStraight(p, src, dst, target))
            return;
        SDL_SetTextureBlendMode(p.texture, keepAlpha);
        SDL_RenderCopyF(renderer, p.texture, &src, &dst);
        return;
    }
    // A shared tinted copy is only drawn without blending: a change of blend mode would have SDL
    // remake its blit map, with an allocation, inside a frame.
    const bool copyBlends = !faded && keepAlpha == SDL_BLENDMODE_BLEND;
    // Tinted and blended straight into the screen, each row tinted as it is blended (the
    // lightning's background is re-tinted every frame of a flash).
    if (straight && inside && copyBlends && drawPictureStraight(p, src, dst, true, rgb, target))
        return;
    if (straight && inside && src.w * src.h >= kCopyMinArea && (p.opaque || !faded) &&
        !(shared && copyBlends)) {
        SDL_Texture* copy = copyAt(index, faded, rgb);
        if (copy) {
            if (faded) {
                SDL_SetTextureAlphaMod(copy, (Uint8)state.fade);
            } else {
                SDL_SetTextureBlendMode(copy, keepAlpha);
            }
            SDL_RenderCopyF(renderer, copy, &src, &dst);
            return;
        }
    }
    drawThroughBuffer(p, src, dst, angle, transparent, flip, state, target);
}

// Where pixels cannot be read back (a GPU renderer), the renderer applies every change itself.
void SdlPictures::drawModulated(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                                double angle, int transparent, int flip,
                                const SdlDrawState& state) {
    bool blended = transparent || state.fade < 255;
    SDL_SetTextureBlendMode(p.texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(p.texture, (Uint8)state.fade);
    SDL_SetTextureColorMod(p.texture, (Uint8)state.tintR, (Uint8)state.tintG, (Uint8)state.tintB);
    SDL_RenderCopyExF(renderer, p.texture, &src, &dst, angle * (180.0 / M_PI), nullptr,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Nearest-pixel mirror, turn and scale into the buffer, tint and fade applied on the way; the
// buffer is then blended by alpha, which SDL does fast. Unturned draws keep the destination
// rectangle, so a mirrored sprite lands exactly where the unmirrored one would.
void SdlPictures::drawThroughBuffer(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                                    double angle, int transparent, int flip,
                                    const SdlDrawState& state, SDL_Surface* target) {
    if (src.w <= 0 || src.h <= 0 || !(dst.w > 0.0f) || !(dst.h > 0.0f)) return;
    const bool turned = angle != 0.0;
    const double sn = std::sin(angle), cs = std::cos(angle);
    const SDL_FRect box = coveredBox(dst, turned, sn, cs);
    // The visible part of the box: whole pixels from ox, oy inside it.
    const int ox = box.x < 0.0f ? (int)std::ceil(-box.x) : 0;
    const int oy = box.y < 0.0f ? (int)std::ceil(-box.y) : 0;
    int bw = (int)box.w - ox, bh = (int)box.h - oy;
    if (box.x + ox + bw > kBufferW) bw = kBufferW - (int)std::floor(box.x + ox);
    if (box.y + oy + bh > kBufferH) bh = kBufferH - (int)std::floor(box.y + oy);
    if (bw <= 0 || bh <= 0 || !buffer) return;

    // The same draw again (the game-over title is drawn twice a frame) finds the buffer made.
    const BufferHolds wanted = {(int)(&p - pictures), src, dst, angle, transparent, flip, state};
    const bool again = bh <= kStripH && bufferHolds.index >= 0 && bufferHolds == wanted;
    bufferHolds.index = -1;
    for (int y0 = 0; y0 < bh; y0 += kStripH) {
        const int h = bh - y0 < kStripH ? bh - y0 : kStripH;
        SDL_Rect area = {0, 0, bw, h};
        if (!again && !fillBuffer(p, src, dst, box, area, ox, oy + y0, turned, sn, cs, transparent,
                                  flip, state))
            return;
        if (bh <= kStripH) bufferHolds = wanted;
        SDL_FRect shown = {box.x + ox, box.y + (oy + y0), (float)bw, (float)h};
        if (!blendStraight(area, shown, target)) SDL_RenderCopyF(renderer, buffer, &area, &shown);
    }
}

// A picture (tinted by rgb) blended into the target's pixels as SDL would blend it, or copied
// where it is opaque, untinted and in the target's format, clipped as SDL clips it; false, with
// nothing drawn, where the target or the blend is not the one probed or the draw is stretched.
// SDL's own copy writes past the cache whenever source and target rows fall on 16 bytes (every
// fourth step of a scrolling background), and every draw after it then waits on memory;
// otherwise it calls memcpy (see sdlCopyRow).
bool SdlPictures::drawPictureStraight(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                                      bool blend, int rgb, SDL_Surface* t) {
    if (!blend) return p.opaque && rgb == kWhite && copyStraight(p.texture, src, dst, t);
    Clipped c;
    if (!targetProbed(t) || (int)dst.w != src.w || (int)dst.h != src.h) return false;
    if (!clipUnstretched(src, dst, t, &c)) return true;
    SDL_RenderFlush(renderer);  // draws waiting on the target land first
    Locked from;
    if (!from.lock(p.texture, nullptr)) return false;
    const int texel = texelRgb(rgb);
    for (int r = 0; r < c.h; ++r) {
        const uint32_t* in = from.row(c.sy + r) + c.sx;
        if (rgb != kWhite) {
            // Tinted by the sums of the copies and the buffer, a row at a time.
            tintRow(in, tintedRow, c.w, texel, true);
            in = tintedRow;
        }
        sdlBlendRow(blendRule, in, targetRow(t, c.y + r) + c.x, c.w);
    }
    return true;
}

// A texture in the target's format copied into it unstretched, clipped as SDL clips it (see
// drawPictureStraight for why not through SDL); false, with nothing drawn, where the target is
// not the one probed or the formats differ.
bool SdlPictures::copyStraight(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                               SDL_Surface* t) {
    Uint32 format = 0;
    Clipped c;
    if (!targetProbed(t) || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != t->format->format || (int)dst.w != src.w || (int)dst.h != src.h)
        return false;
    if (!clipUnstretched(src, dst, t, &c)) return true;
    SDL_RenderFlush(renderer);  // draws waiting on the target land first
    Locked from;
    if (!from.lock(texture, nullptr)) return false;
    for (int r = 0; r < c.h; ++r)
        sdlCopyRow(from.row(c.sy + r) + c.sx, targetRow(t, c.y + r) + c.x, c.w);
    return true;
}

// A stretched picture with alpha blended into the target as SDL's stretching blitter would
// (it picks the same source pixels as the buffer does); false, with nothing drawn, where SDL's
// blend is not the one probed or the draw does not lie wholly on the target (SDL stretches those
// through a surface of its own).
bool SdlPictures::drawStretchedStraight(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                                        SDL_Surface* t) {
    if (stretchedRule == SdlBlendRule::None || !targetProbed(t)) return false;
    const int x = (int)dst.x, y = (int)dst.y, w = (int)dst.w, h = (int)dst.h;
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > t->w || y + h > t->h) return false;
    SDL_RenderFlush(renderer);  // draws waiting on the target land first
    Locked from;
    if (!from.lock(p.texture, nullptr)) return false;
    for (int i = 0; i < w; ++i) columns[i] = src.x + stretchedSource(i, w, src.w, false);
    for (int r = 0; r < h; ++r) {
        const uint32_t* in = from.row(src.y + stretchedSource(r, h, src.h, false));
        for (int i = 0; i < w; ++i) tintedRow[i] = in[columns[i]];
        sdlBlendRow(stretchedRule, tintedRow, targetRow(t, y + r) + x, w);
    }
    return true;
}

bool SdlPictures::targetProbed(SDL_Surface* t) const {
    return blendRule != SdlBlendRule::None && t && !SDL_MUSTLOCK(t) &&
           t->format->format == blendTarget && t->w == kBufferW && t->h == kBufferH;
}

// The buffer's area blended into the target's pixels as SDL would blend it there (SDL's own
// blend of a buffer it has not seen before is several times slower than its blend of a picture);
// false, with nothing drawn, where the target or the blend is not the one probed.
bool SdlPictures::blendStraight(const SDL_Rect& area, const SDL_FRect& shown, SDL_Surface* t) {
    if (!targetProbed(t)) return false;
    const int x = (int)shown.x, y = (int)shown.y;  // where SDL's software renderer puts it
    if (x < 0 || y < 0 || x + area.w > t->w || y + area.h > t->h) return false;
    SDL_RenderFlush(renderer);  // draws waiting on the target land first
    Locked from;
    if (!from.lock(buffer, &area)) return false;
    for (int r = 0; r < area.h; ++r)
        sdlBlendRow(blendRule, from.row(r), targetRow(t, y + r) + x, area.w);
    return true;
}

bool SdlPictures::fillBuffer(SdlPicture& p, const SDL_Rect& src, const SDL_FRect& dst,
                             const SDL_FRect& box, const SDL_Rect& area, int ox, int oy,
                             bool turned, double sn, double cs, int transparent, int flip,
                             const SdlDrawState& state) {
    Locked from, to;
    if (!from.lock(p.texture, nullptr) || !to.lock(buffer, &area)) return false;
    const int bw = area.w, bh = area.h;
    const double cx = dst.x + dst.w * 0.5, cy = dst.y + dst.h * 0.5;
    const Tint tint(texelRgb(rgbOf(state)));
    const uint32_t fade = (uint32_t)state.fade;
    // An opaque picture in the target's format may hold no alpha at all.
    if (p.opaque) transparent = 0;
    auto pixel = [&](int u, int v) -> uint32_t {
        int sx = src.x + u, sy = src.y + v;
        if (sx < 0 || sy < 0 || sx >= p.w || sy >= p.h) return 0;
        uint32_t c = from.row(sy)[sx];
        uint32_t a = transparent ? c >> 24 : 255u;
        return tint.apply(c, a * fade / 255);
    };
    if (!turned) {
        // Sampled over the whole box, of which the buffer holds the visible part; each column's
        // source once, as a division per pixel costs more than the rest of the copy.
        const int fw = (int)box.w, fh = (int)box.h;
        if (bw > kSdlScreenW) return false;
        for (int x = 0; x < bw; ++x) {
            const int sx = src.x + stretchedSource(x + ox, fw, src.w, flip);
            columns[x] = sx >= 0 && sx < p.w ? sx : -1;
        }
        // Unstretched, a row is a run of source pixels: tinted many at a time when unfaded,
        // copied then faded when untinted.
        bool contiguous = columns[0] >= 0;
        for (int x = 1; x < bw && contiguous; ++x) contiguous = columns[x] == columns[0] + x;
        const bool run = fade == 255 && contiguous;
        const int runRgb = texelRgb(rgbOf(state));
        const bool untinted = runRgb == kWhite;
        uint8_t faded[256];
        for (uint32_t a = 0; a < 256; ++a)
            faded[a] = (uint8_t)((transparent ? a : 255u) * fade / 255);
        int lastSy = -1;
        for (int y = 0; y < bh; ++y) {
            uint32_t* out = to.row(y);
            const int sy = src.y + stretchedSource(y + oy, fh, src.h, false);
            // A stretched picture shows some source rows twice: the row just made serves again.
            if (y > 0 && sy == lastSy) {
                std::memcpy(out, to.row(y - 1), (size_t)bw * 4);
                continue;
            }
            lastSy = sy;
            if (run && sy >= 0 && sy < p.h) {
                tintRow(from.row(sy) + columns[0], out, bw, runRgb, transparent != 0);
                continue;
            }
            if (sy < 0 || sy >= p.h) {
                std::memset(out, 0, (size_t)bw * 4);
                continue;
            }
            const uint32_t* in = from.row(sy);
            if (untinted && transparent) {
                if (contiguous) {
                    sdlCopyRow(in + columns[0], out, bw);
                } else {
                    for (int x = 0; x < bw; ++x) out[x] = columns[x] >= 0 ? in[columns[x]] : 0u;
                }
                fadeRow(out, bw, fade);
                continue;
            }
            for (int x = 0; x < bw; ++x) {
                if (columns[x] < 0) {
                    out[x] = 0;
                    continue;
                }
                const uint32_t c = in[columns[x]];
                out[x] = tint.apply(c, faded[c >> 24]);
            }
        }
    } else {
        for (int y = 0; y < bh; ++y) {
            uint32_t* out = to.row(y);
            double py = box.y + oy + y + 0.5 - cy;
            for (int x = 0, u = 0, v = 0; x < bw; ++x)
                out[x] = turnedSource(box.x + ox + x + 0.5 - cx, py, sn, cs, dst, src, flip, &u, &v)
                             ? pixel(u, v)
                             : 0;
        }
    }
    return true;
}

// The picture's copy at brightness rgb, re-tinted only when rgb changed; without alpha (for fades
// of an opaque picture) when noAlpha is set. A picture without one takes a free copy, or the one
// least recently used. Null when the picture is larger than a copy.
SDL_Texture* SdlPictures::copyAt(int index, bool noAlpha, int rgb) {
    SdlPicture& p = pictures[index];
    if (p.w > kBufferW || p.h > kBufferH) return nullptr;
    int& held = noAlpha ? p.faded : p.tinted;
    ++draws;
    if (held < 0 || copies[held].owner != index) {
        const int first = noAlpha ? kCopiesEach : 0;
        held = first;
        for (int i = first; i < first + kCopiesEach; ++i)
            if (copies[i].owner < 0 || copies[i].lastUse < copies[held].lastUse) held = i;
        if (!copies[held].texture) return nullptr;
        copies[held].owner = index;
        copies[held].rgb = -1;
    }
    Copy& c = copies[held];
    c.lastUse = draws;
    if (c.rgb == rgb) return c.texture;
    if (shared && held == 0) overBlack.owner = overBlack.rgb = -1;
    SDL_RenderFlush(renderer);  // no draw of the copy may wait on its old pixels
    Locked from, to;
    SDL_Rect whole = {0, 0, p.w, p.h};
    if (!from.lock(p.texture, nullptr) || !to.lock(c.texture, &whole)) return nullptr;
    for (int y = 0; y < p.h; ++y)
        tintRow(from.row(y), to.row(y), p.w, texelRgb(rgb), !noAlpha && !p.opaque);
    c.rgb = rgb;
    return c.texture;
}

void SdlPictures::clear() {
    if (!renderer) return;
    waitingCount = 0;  // the clear hides them
    if (readable) {
        clearWaits = true;
        coveredLo = coveredHi = 0;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void SdlPictures::finishClear() {
    writeWaiting();
    if (!clearWaits) return;
    clearWaits = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (coveredLo >= coveredHi) {
        SDL_RenderClear(renderer);
        return;
    }
    const SDL_Rect left = {0, 0, coveredLo, kBufferH};
    const SDL_Rect right = {coveredHi, 0, kBufferW - coveredHi, kBufferH};
    if (left.w > 0) SDL_RenderFillRect(renderer, &left);
    if (right.w > 0) SDL_RenderFillRect(renderer, &right);
}

bool SdlPictures::fillBlended(SDL_Surface* t, SDL_Rect rect, int r, int g, int b, int a) {
    // Below this size SDL's own fill costs less than making the tables.
    const int kMinArea = 64 * 64;
    if (!t || !renderer || SDL_MUSTLOCK(t) || a <= 0 || a >= 255 || rect.w * rect.h < kMinArea)
        return false;
    const Uint32 f = t->format->format;
    const bool red16 = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
    const bool hasAlpha = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888;
    if (!red16 && f != SDL_PIXELFORMAT_ABGR8888 && f != SDL_PIXELFORMAT_BGR888) return false;
    SDL_Rect whole = {0, 0, t->w, t->h}, shown;
    if (!SDL_IntersectRect(&rect, &whole, &shown)) return true;
    SDL_RenderFlush(renderer);
    // SDL's sums: the colour premultiplied by alpha, plus each channel times 255 - alpha, both
    // divided by 255 rounding down; no alpha channel comes out as 0.
    const unsigned inva = 255u - (unsigned)a;
    const unsigned add[4] = {(unsigned)(red16 ? b : r) * (unsigned)a / 255u,
                             (unsigned)g * (unsigned)a / 255u,
                             (unsigned)(red16 ? r : b) * (unsigned)a / 255u, (unsigned)a};
    uint32_t lane[4][256];
    for (int k = 0; k < 4; ++k)
        for (unsigned v = 0; v < 256; ++v)
            lane[k][v] = k == 3 && !hasAlpha ? 0u : (v * inva / 255u + add[k]) << (8 * k);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        uint32_t* row = (uint32_t*)((uint8_t*)t->pixels + (size_t)y * (size_t)t->pitch) + shown.x;
        int x = 0;
#if defined(__GNUC__)
        const uint32_t addRb = add[2] << 16 | add[0];
        const uint32_t addGa = (hasAlpha ? add[3] << 16 : 0u) | add[1];
#if defined(__x86_64__)
        if (kSdlBlendHasAvx2)
            x = fillBlendedAvx2(row, shown.w, (uint16_t)inva, addRb, addGa, hasAlpha);
#endif
        x += fillBlendedBlocks<Words4, Halves8, 4>(row + x, shown.w - x, (uint16_t)inva, addRb,
                                                   addGa, hasAlpha);
#endif
        for (; x < shown.w; ++x) {
            const uint32_t c = row[x];
            row[x] = lane[0][c & 255] | lane[1][(c >> 8) & 255] | lane[2][(c >> 16) & 255] |
                     lane[3][c >> 24];
        }
    }
    return true;
}

// Whether a straight, unscaled draw of a whole source inside the picture, while a clear waits,
// fills columns from the top of the screen to its bottom next to those filled so far (onto them
// too when it does not blend), so that those columns need no clearing; they join the filled ones.
// One that blends lands on black there, which overBlackAt gives it.
bool SdlPictures::fillsColumns(int index, const SDL_Rect& src, const SDL_FRect& dst, bool blends) {
    const float x = dst.x, y = dst.y;
    if (x != std::floor(x) || y != std::floor(y) || dst.w != (float)src.w ||
        dst.h != (float)src.h || y > 0.0f || y + dst.h < (float)kBufferH)
        return false;
    if (x <= -(float)src.w || x >= (float)kBufferW) return true;  // off the screen: draws nothing
    const int lo = x < 0.0f ? 0 : (int)x;
    const int hi = x + dst.w > (float)kBufferW ? kBufferW : (int)(x + dst.w);
    const bool none = coveredLo >= coveredHi;
    if (blends) {
        if (!overBlack.texture || !(none || hi == coveredLo || lo == coveredHi)) return false;
        const SdlPicture& p = pictures[index];
        if (p.w > kBufferW || p.h > kBufferH) return false;
    } else if (!(none || (lo <= coveredHi && hi >= coveredLo))) {
        return false;
    }
    coveredLo = none || lo < coveredLo ? lo : coveredLo;
    coveredHi = none || hi > coveredHi ? hi : coveredHi;
    return true;
}

// The picture at brightness rgb blended over black by SDL's own blitter, the one its draw onto
// the target takes; made again only when the picture or rgb changed.
SDL_Texture* SdlPictures::overBlackAt(int index, int rgb) {
    if (overBlack.owner == index && overBlack.rgb == rgb) return overBlack.texture;
    static_assert(kCopiesEach == 1, "tintedSurface wraps the only tinted copy");
    SdlPicture& p = pictures[index];
    if (shared) {
        if (p.w > kBufferW || p.h > kBufferH || !copyAt(index, false, rgb)) return nullptr;
        SDL_RenderFlush(renderer);  // no draw of the tinted copy may wait on its pixels
        Locked l;
        SDL_Rect whole = {0, 0, p.w, p.h};
        if (!l.lock(copies[0].texture, &whole)) return nullptr;
        for (int y = 0; y < p.h; ++y) {
            uint32_t* row = l.row(y);
            for (int x = 0; x < p.w; ++x) {
                const uint32_t c = row[x], a = c >> 24;
                const uint8_t* v = overBlackValue[a];
                row[x] = (uint32_t)overBlackAlpha[a] << 24 | (uint32_t)v[(c >> 16) & 255] << 16 |
                         (uint32_t)v[(c >> 8) & 255] << 8 | v[c & 255];
            }
        }
        copies[0].rgb = -1;  // no longer the tinted copy
        overBlack.owner = index;
        overBlack.rgb = rgb;
        return overBlack.texture;
    }
    SDL_Surface* from = tintedSurface;
    SDL_Rect whole = {0, 0, p.w, p.h};
    if (!overBlackSurface || !copyAt(index, false, rgb)) return nullptr;
    SDL_RenderFlush(renderer);  // no draw of the last copy may wait on its pixels
    SDL_FillRect(overBlackSurface, &whole, SDL_MapRGBA(overBlackSurface->format, 0, 0, 0, 255));
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_Rect to = whole;
    SDL_BlitSurface(from, &whole, overBlackSurface, &to);
    overBlack.owner = index;
    overBlack.rgb = rgb;
    return overBlack.texture;
}

// A tint as the pictures' pixels hold their channels.
int SdlPictures::texelRgb(int rgb) const {
    return bgr ? (rgb & 0x00ff00) | ((rgb >> 16) & 255) | ((rgb & 255) << 16) : rgb;
}

// SDL's software renderer makes a texture's blit map to the screen, with a small allocation, at
// its first blit (and again after a change of blend mode or modulation). Take that first blit
// here, outside any frame, and put back the one pixel it drew.
void SdlPictures::prime(SDL_Texture* t) {
    SDL_Rect corner = {0, 0, 1, 1};
    uint32_t kept = 0;
    if (SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &kept, 4) != 0) return;
    SDL_RenderCopy(renderer, t, &corner, &corner);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, (Uint8)(kept >> 16), (Uint8)(kept >> 8), (Uint8)kept,
                           (Uint8)(kept >> 24));
    SDL_RenderDrawPoint(renderer, 0, 0);
}
