// RGBA pixel canvas and the drawing primitives every picture generator builds on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255) {
    return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}
constexpr Rgba hex(uint32_t v, int a = 255) {
    return Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(a)};
}
constexpr Rgba kClear{0, 0, 0, 0};

Rgba mix(Rgba a, Rgba b, float t);  // t = 0 gives a; alpha mixes too
Rgba withAlpha(Rgba c, int a);
Rgba lighten(Rgba c, float t);  // toward a warm highlight
Rgba darken(Rgba c, float t);   // toward a cool shadow

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : kClear; }
    bool solid(int x, int y) const { return get(x, y).a > 0; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y)) px[size_t(y) * w + x] = c;
    }
    void blend(int x, int y, Rgba c);  // source-over
    Image crop(int x, int y, int cw, int ch) const;
};

// Shapes. Coordinates are pixel units; a pixel (x, y) is covered when its centre is inside.
void fillRect(Image& img, int x, int y, int w, int h, Rgba c);
void blendRect(Image& img, int x, int y, int w, int h, Rgba c);
void strokeRect(Image& img, int x, int y, int w, int h, Rgba c);
void fillCircle(Image& img, float cx, float cy, float r, Rgba c);
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
void fillRing(Image& img, float cx, float cy, float r0, float r1, Rgba c);
void fillPoly(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c);
void line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
void thickLine(Image& img, float x0, float y0, float x1, float y1, float radius, Rgba c);

// Compositing.
void blit(Image& dst, const Image& src, int dx, int dy, bool flip = false);
void blitScaled(Image& dst, const Image& src, int dx, int dy, int scale);
void blitRotated(Image& dst, const Image& src, float cx, float cy, float angle, float scale,
                 bool flip = false);
Image scaledDown(const Image& src, int factor);
void multiplyAlpha(Image& img, float f);
void tint(Image& img, Rgba c, float t);

// Pixel-art finishing passes.
void outline(Image& img, Rgba c, bool diagonals = false);
// Light from the top left: edges facing it brighten, edges facing away darken.
void bevel(Image& img, float light, float dark, int depth = 1);

// Hand-authored pixel maps: one string per row, one palette entry per character; '.' is clear.
struct Palette {
    Rgba c[128] = {};
    Palette& operator()(char k, Rgba v) {
        c[uint8_t(k) & 127] = v;
        return *this;
    }
};
void drawPixmap(Image& img, int x, int y, const std::vector<std::string>& rows, const Palette& pal,
                bool flip = false);

// Deterministic randomness and periodic noise.
uint32_t hash32(uint32_t x);
float hashUnit(int x, int y, int seed);  // 0..1
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float unit() { return float(next() >> 8) / float(1u << 24); }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};
// Smooth value noise whose pattern repeats every `period` cells horizontally (0 = no wrap).
float valueNoise(float x, float y, int seed, int period = 0);
float fbm(float x, float y, int seed, int octaves, int period = 0);
bool bayer(int x, int y, float level);  // ordered dither: true with density `level`
