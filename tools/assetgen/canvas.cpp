// RGBA pixel canvas and the drawing primitives every picture generator builds on.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Shapes and blits reach pixels through Image::set, which overwrites, or Image::blend, which
// composites; both ignore coordinates outside the image, so the primitives do no clipping of their
// own. Colours carry unmultiplied alpha, and float results return to bytes through clamp8, which
// limits them before rounding. Passes that inspect neighbours read a copy while writing the
// original. The noise functions keep no state: hashUnit turns coordinates and a seed into a fixed
// value, valueNoise interpolates it and fbm sums octaves of that, so equal arguments repeat the
// same pattern.
static uint8_t clamp8(float v) { return uint8_t(std::lround(std::min(255.0f, std::max(0.0f, v)))); }

// A t outside 0..1 extrapolates past a or b until clamp8 stops it.
Rgba mix(Rgba a, Rgba b, float t) {
    return Rgba{clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t),
                clamp8(a.b + (b.b - a.b) * t), clamp8(a.a + (b.a - a.a) * t)};
}
Rgba withAlpha(Rgba c, int a) {
    c.a = uint8_t(std::min(255, std::max(0, a)));
    return c;
}
Rgba lighten(Rgba c, float t) {
    Rgba m = mix(c, rgb(255, 248, 220, c.a), t);
    m.a = c.a;
    return m;
}
Rgba darken(Rgba c, float t) {
    Rgba m = mix(c, rgb(18, 12, 40, c.a), t);
    m.a = c.a;
    return m;
}

void Image::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0) return;
    Rgba& d = px[size_t(y) * w + x];
    // A clear destination has no colour worth mixing, so the source replaces it, alpha included.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    float sa = c.a / 255.0f, da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    // Dividing by oa undoes the alpha weighting. Alpha 128 over alpha 128 gives oa of about 0.752,
    // stored as 192; a channel of 200 over 100 becomes 167.
    auto ch = [&](uint8_t s, uint8_t dd) { return clamp8((s * sa + dd * da * (1 - sa)) / oa); };
    d = Rgba{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp8(oa * 255)};
}

// A crop reaching past the edge is padded with clear pixels, because get returns kClear there.
Image Image::crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) out.set(i, j, get(x + i, y + j));
    return out;
}

// Overwrites alpha as well, so a clear colour erases; blendRect composites instead.
void fillRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.set(i, j, c);
}
void blendRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.blend(i, j, c);
}
// The border lies inside the w by h box. Corners are written twice, which is harmless with set but
// would double up a translucent colour with blend.
void strokeRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int i = x; i < x + w; ++i) {
        img.set(i, y, c);
        img.set(i, y + h - 1, c);
    }
    for (int j = y; j < y + h; ++j) {
        img.set(x, j, c);
        img.set(x + w - 1, j, c);
    }
}

void fillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Offsets are measured from the pixel centre in units of the radius, so the edge lies
            // at 1. A radius of 1 around (5, 5) covers the 2 by 2 pixels from 4 to 5.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) img.blend(x, y, c);
        }
}
void fillCircle(Image& img, float cx, float cy, float r, Rgba c) {
    fillEllipse(img, cx, cy, r, r, c);
}

void fillRing(Image& img, float cx, float cy, float r0, float r1, Rgba c) {
    int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
    int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            // Both radii are inclusive, and an r0 of 0 or less gives a full disc.
            if (d >= r0 && d <= r1) img.blend(x, y, c);
        }
}

// Even-odd scanline fill. The outline closes itself from the last point to the first, and
// overlapping parts of a self-crossing outline can become holes.
void fillPoly(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c) {
    if (pts.size() < 3) return;
    float miny = pts[0].second, maxy = miny;
    for (auto& p : pts) {
        miny = std::min(miny, p.second);
        maxy = std::max(maxy, p.second);
    }
    std::vector<float> xs;
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
        float sy = y + 0.5f;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a vertex lying on the scanline once per crossing, and
            // skips horizontal edges, so the division below never meets a zero height.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                float t = (sy - a.second) / (b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as spans. A span from 2.0 to 5.0 fills pixels 2, 3 and 4, whose
        // centres lie inside it.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5f)); x + 0.5f <= xs[i + 1]; ++x)
                img.blend(x, y, c);
    }
}

// Bresenham's line, with dy held negative so one error term serves all directions. Both ends are
// drawn: (0,0) to (3,1) visits (0,0), (1,0), (2,1), (3,1).
void line(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this saved value, so one pass may step in x and y together, making a
        // diagonal move.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void thickLine(Image& img, float x0, float y0, float x1, float y1, float radius, Rgba c) {
    int minx = int(std::floor(std::min(x0, x1) - radius)),
        maxx = int(std::ceil(std::max(x0, x1) + radius));
    int miny = int(std::floor(std::min(y0, y1) - radius)),
        maxy = int(std::ceil(std::max(y0, y1) + radius));
    float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Clamping t to the segment gives round caps; a zero-length segment keeps t at 0 and
            // draws a disc.
            float t = len2 > 0 ? std::min(1.0f, std::max(0.0f, (px * vx + py * vy) / len2)) : 0.0f;
            float ex = px - t * vx, ey = py - t * vy;
            if (ex * ex + ey * ey <= radius * radius) img.blend(x, y, c);
        }
}

void blit(Image& dst, const Image& src, int dx, int dy, bool flip) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            dst.blend(dx + x, dy + y, src.get(flip ? src.w - 1 - x : x, y));
}

// Integer division repeats each source pixel as a scale by scale block.
void blitScaled(Image& dst, const Image& src, int dx, int dy, int scale) {
    for (int y = 0; y < src.h * scale; ++y)
        for (int x = 0; x < src.w * scale; ++x)
            dst.blend(dx + x, dy + y, src.get(x / scale, y / scale));
}

// Walks destination pixels and maps each back into the source, so enlarging or turning leaves no
// gaps. The source centre lands on (cx, cy), and scale must not be zero.
void blitRotated(Image& dst, const Image& src, float cx, float cy, float angle, float scale,
                 bool flip) {
    float ca = std::cos(angle), sa = std::sin(angle);
    // Half the diagonal bounds the sprite at any angle.
    float half = 0.5f * std::sqrt(float(src.w * src.w + src.h * src.h)) * scale + 2;
    for (int y = int(cy - half); y <= int(cy + half); ++y)
        for (int x = int(cx - half); x <= int(cx + half); ++x) {
            float px = x + 0.5f - cx, py = y + 0.5f - cy;
            float sx = (px * ca + py * sa) / scale + src.w * 0.5f;
            float sy = (-px * sa + py * ca) / scale + src.h * 0.5f;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            // Mirroring the source index after undoing the rotation means the sprite is flipped
            // first, then turned, so the angle keeps its direction.
            if (flip) ix = src.w - 1 - ix;
            if (ix >= 0 && iy >= 0 && ix < src.w && iy < src.h) dst.blend(x, y, src.get(ix, iy));
        }
}

Image scaledDown(const Image& src, int f) {
    // Rounds up so a partial block keeps its own pixel: width 10 with f = 4 gives 3.
    Image out((src.w + f - 1) / f, (src.h + f - 1) / f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    Rgba c = src.get(x * f + i, y * f + j);
                    // Weighting by alpha keeps clear pixels from darkening the average. One opaque
                    // pixel of red 200 among three clear ones yields red 200 at alpha 64.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    // Counts samples beyond the source edge too, so partial blocks come out
                    // fainter.
                    ++n;
                }
            if (a > 0)
                out.set(x, y, Rgba{clamp8(r / a), clamp8(g / a), clamp8(b / a), clamp8(a / n)});
        }
    return out;
}

void multiplyAlpha(Image& img, float f) {
    for (auto& p : img.px) p.a = clamp8(p.a * f);
}

void tint(Image& img, Rgba c, float t) {
    for (auto& p : img.px)
        if (p.a) {
            // mix would pull alpha toward c.a, so the original is put back to preserve the
            // silhouette.
            uint8_t a = p.a;
            p = mix(p, c, t);
            p.a = a;
        }
}

void outline(Image& img, Rgba c, bool diagonals) {
    // Without the copy, fresh outline pixels would count as solid and spread right and down.
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (src.get(x, y).a >= 128) continue;
            bool edge = src.get(x - 1, y).a >= 128 || src.get(x + 1, y).a >= 128 ||
                        src.get(x, y - 1).a >= 128 || src.get(x, y + 1).a >= 128;
            if (!edge && diagonals)
                edge = src.get(x - 1, y - 1).a >= 128 || src.get(x + 1, y - 1).a >= 128 ||
                       src.get(x - 1, y + 1).a >= 128 || src.get(x + 1, y + 1).a >= 128;
            if (edge) img.set(x, y, c);
        }
}

void bevel(Image& img, float light, float dark, int depth) {
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Rgba c = src.get(x, y);
            if (c.a < 128) continue;
            bool lit = false, shaded = false;
            for (int d = 1; d <= depth; ++d) {
                // Reads outside the image are clear, so a shape touching the border still gets an
                // edge there.
                if (src.get(x - d, y).a < 128 || src.get(x, y - d).a < 128) lit = true;
                if (src.get(x + d, y).a < 128 || src.get(x, y + d).a < 128) shaded = true;
            }
            // Pixels near both kinds of edge stay unchanged, as in a strip one pixel wide.
            if (lit && !shaded)
                img.set(x, y, lighten(c, light));
            else if (shaded && !lit)
                img.set(x, y, darken(c, dark));
        }
}

void drawPixmap(Image& img, int x, int y, const std::vector<std::string>& rows, const Palette& pal,
                bool flip) {
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::string& r = rows[j];
        int n = int(r.size());
        for (int i = 0; i < n; ++i) {
            char k = r[size_t(i)];
            if (k == '.' || k == ' ') continue;
            // The mask keeps the index within the 128 entries; characters without a palette colour
            // have alpha 0 and are skipped.
            Rgba c = pal.c[uint8_t(k) & 127];
            if (c.a == 0) continue;
            img.blend(x + (flip ? n - 1 - i : i), y + int(j), c);
        }
    }
}

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float hashUnit(int x, int y, int seed) {
    uint32_t h = hash32(uint32_t(x) * 73856093u ^
                        hash32(uint32_t(y) * 19349663u ^ uint32_t(seed) * 83492791u));
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(h >> 8) / float(1u << 24);
}

float valueNoise(float x, float y, int seed, int period) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The second modulo handles negatives: -1 with period 10 becomes 9. Only x wraps.
    auto wrap = [&](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    // Smoothstep flattens the slope at lattice points, hiding creases between cells.
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    float a = hashUnit(wrap(x0), y0, seed), b = hashUnit(wrap(x0 + 1), y0, seed);
    float c = hashUnit(wrap(x0), y0 + 1, seed), d = hashUnit(wrap(x0 + 1), y0 + 1, seed);
    float u = s(fx), v = s(fy);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

// Needs at least one octave, or norm stays 0. Dividing by norm keeps the sum within the range of a
// single octave.
float fbm(float x, float y, int seed, int octaves, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + o * 101, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles along with x, so every octave repeats over the same width and the
        // seam stays closed.
        if (period) period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

bool bayer(int x, int y, float level) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 1/32 to 31/32: level 0 is never true, 1 is always true, and 0.5 passes 8
    // of 16 cells.
    return (m[y & 3][x & 3] + 0.5f) / 16.0f < level;
}
