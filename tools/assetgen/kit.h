// Helpers shared by the sprite generators: the common outline ink, sheet assembly, quarter turns.
#pragma once

#include <functional>

#include "canvas.h"

constexpr Rgba kInk = rgb(22, 14, 34);  // the one outline colour of every sprite

// Lays n cells of cw x ch out in rows of `cols`, cell i drawn by make(i).
inline Image sheet(int cw, int ch, int cols, int n, const std::function<Image(int)>& make) {
    int rows = (n + cols - 1) / cols;
    Image out(cw * cols, ch * rows);
    for (int i = 0; i < n; ++i) {
        Image c = make(i);
        blit(out, c, (i % cols) * cw, (i / cols) * ch);
    }
    return out;
}

// Quarter turn counter-clockwise (top goes to the left), exact for pixel art.
inline Image rotateLeft(const Image& src) {
    Image out(src.h, src.w);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.set(y, src.w - 1 - x, src.get(x, y));
    return out;
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// A cell of dithered light: a disc whose density falls from the centre to the rim.
inline void glow(Image& img, float cx, float cy, float r, Rgba c, float strength = 1.0f) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = dx * dx + dy * dy;
            if (d > r * r) continue;
            float t = 1.0f - d / (r * r);
            img.blend(x, y, withAlpha(c, int(c.a * clamp01(t * strength))));
        }
}

// A soft light rim around the ink outline, so a dark figure still stands off a dark background.
// Only clear pixels touching the figure take it; the cell keeps its size.
inline void rim(Image& img, Rgba c) {
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (src.get(x, y).a >= 128) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) edge = src.get(x + dx, y + dy).a >= 128;
            if (edge) img.blend(x, y, c);
        }
}

// The same figure in flat white, alpha kept: the frame of a flash.
inline Image whiteCopy(const Image& src) {
    Image out = src;
    for (Rgba& p : out.px)
        if (p.a) p = rgb(255, 255, 255, p.a);
    return out;
}

constexpr Rgba kRimLight = rgb(255, 248, 225, 150);
