// Typography for the text pictures: TrueType glyphs turned into outlined, shaded pixel-art
// lettering.
#include "text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#ifndef ASSETGEN_FONT_DIR
// Renders lines of text to alpha masks and builds outlined lettering, key caps and sign text from
// them. Fonts are opened on first use and kept in a cache that all the functions share, from
// textInit until textQuit closes them. lineMask keeps the font's full line height, which richText
// needs to line up its words, while textMask trims the result to the ink for text that is placed
// by its visible size. A build can define this folder itself to read the fonts from elsewhere.
#define ASSETGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

const char* faceFile(Face f) {
    switch (f) {
        case Face::SansBold:
            return "DejaVuSans-Bold.ttf";
        case Face::CondBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case Face::SerifBold:
            return "DejaVuSerif-Bold.ttf";
        case Face::Sans:
            return "DejaVuSans.ttf";
        case Face::MonoBold:
            return "DejaVuSansMono-Bold.ttf";
    }
    return "DejaVuSans-Bold.ttf";
}

std::map<std::pair<int, int>, TTF_Font*>& fonts() {
    static std::map<std::pair<int, int>, TTF_Font*> m;
    return m;
}

// The cache owns the font, so callers must not close it, and no pointer may be used after
// textQuit.
TTF_Font* font(Face f, int size) {
    auto key = std::make_pair(int(f), size);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    std::string path = std::string(ASSETGEN_FONT_DIR) + "/" + faceFile(f);
    TTF_Font* ft = TTF_OpenFont(path.c_str(), size);
    if (ft) TTF_SetFontHinting(ft, TTF_HINTING_NORMAL);
    // A failed open is stored as null too, so the same missing file is not tried again. Callers
    // have to test for null.
    fonts()[key] = ft;
    return ft;
}

Image trimmed(const Image& img) {
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.get(x, y).a) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 stays at -1 when no pixel has any alpha. One clear pixel is returned then, so callers
    // never get an image of size zero.
    if (x1 < 0) return Image(1, 1);
    return img.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Alpha mask of a rendered line, kept at the font's full line height so baselines agree.
Image lineMask(const std::string& s, Face face, int size, bool crisp) {
    TTF_Font* f = font(face, size);
    // Empty text still takes up the line height; without a font, the point size stands in for it.
    if (!f || s.empty()) return Image(1, std::max(1, f ? TTF_FontLineSkip(f) : size));
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), white);
    if (!raw) return Image(1, TTF_FontLineSkip(f));
    // RGBA32 fixes the byte order in memory on every platform, which is why alpha can be read at x
    // * 4 + 3 below.
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Image out(surf->w, surf->h);
    SDL_LockSurface(surf);
    for (int y = 0; y < surf->h; ++y) {
        // Rows may be padded, so the step is pitch and not w * 4.
        const uint8_t* row = static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch;
        for (int x = 0; x < surf->w; ++x) {
            int a = row[x * 4 + 3];
            if (crisp) a = a >= 110 ? 255 : 0;
            out.set(x, y, rgb(255, 255, 255, a));
        }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
    return out;
}

}  // namespace

bool textInit() {
    if (TTF_Init() != 0) return false;
    // One font is opened as a probe and stays in the cache; the other faces wait until they are
    // first used.
    return font(Face::SansBold, 16) != nullptr;
}

void textQuit() {
    for (auto& kv : fonts())
        if (kv.second) TTF_CloseFont(kv.second);
    // The fonts must be closed before TTF_Quit, and the emptied map leaves no stale pointers for a
    // later textInit.
    fonts().clear();
    TTF_Quit();
}

Image textMask(const std::string& s, Face face, int size, bool crisp) {
    return trimmed(lineMask(s, face, size, crisp));
}

int textLineSkip(Face face, int size) {
    TTF_Font* f = font(face, size);
    return f ? TTF_FontLineSkip(f) : size;
}

Image styledText(const std::string& s, const TextStyle& st) {
    Image mask = textMask(s, st.face, st.size, st.crisp);
    int ow = st.outlineWidth, so = st.shadow.a ? st.shadowOffset : 0;
    // The margin holds outline and shadow on each side: an outline of 4 and a shadow offset of 6
    // give 11, so the picture grows by 22 each way. It also keeps the unchecked index into ring.px
    // within the image.
    int m = ow + so + 1;
    Image out(mask.w + 2 * m, mask.h + 2 * m);
    // Dilated mask for the outline (round pen).
    Image ring(out.w, out.h);
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) {
            int a = mask.get(x, y).a;
            if (a < 40) continue;
            // The pen takes offsets up to ow * ow + ow, slightly more than a true circle. For ow =
            // 2 the limit is 6: (2, 1) gives 5 and is inked, (2, 2) gives 8 and is left out, which
            // rounds the corners.
            for (int j = -ow; j <= ow; ++j)
                for (int i = -ow; i <= ow; ++i)
                    if (i * i + j * j <= ow * ow + ow) {
                        Rgba& d = ring.px[size_t(y + m + j) * ring.w + (x + m + i)];
                        // Doubling makes the outline firmer than the glyph's soft edge: coverage
                        // 100 becomes 200, and 128 or more becomes 255. Taking the maximum keeps
                        // overlapping pen marks from weakening each other.
                        d.a = std::max<uint8_t>(d.a, uint8_t(std::min(255, a * 2)));
                    }
        }
    if (so) {
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                // Sampling up and to the left moves the shadow down and to the right.
                int a = ring.get(x - so, y - so).a;
                if (a) out.set(x, y, withAlpha(st.shadow, a * st.shadow.a / 255));
            }
    }
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int a = ring.get(x, y).a;
            if (a) out.blend(x, y, withAlpha(st.outline, a * st.outline.a / 255));
        }
    for (int y = 0; y < mask.h; ++y) {
        float t = mask.h > 1 ? float(y) / float(mask.h - 1) : 0.0f;
        // Two-step banding reads as pixel-art shading rather than a smooth airbrush.
        float q = std::floor(t * 5.0f) / 4.0f;
        // q steps through 0, 0.25, 0.5, 0.75 and 1, giving five bands; the last row, where t is 1,
        // reaches 1.25 and is capped.
        Rgba c = mix(st.top, st.bottom, std::min(1.0f, q));
        for (int x = 0; x < mask.w; ++x) {
            int a = mask.get(x, y).a;
            if (a) out.blend(x + m, y + m, withAlpha(c, a));
        }
    }
    return out;
}

Image keyCap(const std::string& label, int size) {
    Image t = textMask(label, Face::SansBold, size);
    int h = size + 10;
    // The width is at least h, so a short label gets a square cap: at size 14, any label up to 12
    // wide gives 24.
    int w = std::max(h, t.w + 12);
    Image out(w, h + 2);
    Rgba edge = rgb(28, 24, 40), face = rgb(236, 232, 220), side = rgb(168, 160, 150);
    fillRect(out, 1, 0, w - 2, h + 2, edge);
    fillRect(out, 0, 1, w, h, edge);
    fillRect(out, 1, 1, w - 2, h, side);
    // The face stops three rows above the bottom of the side colour, which shows below it as the
    // front of the key.
    fillRect(out, 2, 1, w - 4, h - 3, face);
    fillRect(out, 2, 1, w - 4, 1, rgb(255, 255, 250));
    int tx = (w - t.w) / 2, ty = (h - 3 - t.h) / 2 + 1;
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            int a = t.get(x, y).a;
            if (a) out.blend(tx + x, ty + y, withAlpha(rgb(30, 26, 48), a));
        }
    return out;
}

// Works in two passes, because the canvas size is known only once every piece has its place. Each
// opening bracket needs its closing one later in the same line, and brackets do not nest.
Image richText(const std::vector<std::string>& lines, Face face, int size, Rgba ink, Rgba accent,
               int lineGap) {
    struct Piece {
        Image img;
        int x, y;
        bool rim;
    };
    std::vector<Piece> pieces;
    int skip = textLineSkip(face, size) + lineGap;
    int maxw = 1, y = 0;
    for (const std::string& ln : lines) {
        int x = 0;
        size_t i = 0;
        while (i < ln.size()) {
            char c = ln[i];
            if (c == '[' || c == '{') {
                char close = c == '[' ? ']' : '}';
                size_t e = ln.find(close, i);
                std::string inner = ln.substr(i + 1, e - i - 1);
                if (c == '[') {
                    Image k = keyCap(inner, size - 6);
                    // skip - lineGap is the bare line height, so the cap is centred on the text
                    // and not on the gap below it.
                    pieces.push_back({k, x + 1, y + (skip - lineGap - k.h) / 2, false});
                    x += k.w + 3;
                } else {
                    Image m = lineMask(inner, face, size, false);
                    tint(m, accent, 1.0f);
                    pieces.push_back({m, x, y, true});
                    x += m.w;
                }
                i = e + 1;
            } else {
                size_t e = ln.find_first_of("[{", i);
                if (e == std::string::npos) e = ln.size();
                Image m = lineMask(ln.substr(i, e - i), face, size, false);
                tint(m, ink, 1.0f);
                pieces.push_back({m, x, y, true});
                x += m.w;
                i = e;
            }
        }
        maxw = std::max(maxw, x);
        // An empty line adds no piece but still moves down, so it works as a blank row.
        y += skip;
    }
    Image out(maxw + 2, std::max(1, y + 2));
    // A one-pixel dark rim under the letters keeps them legible on any panel colour.
    for (auto& p : pieces) {
        if (p.rim)
            for (int j = 0; j < p.img.h; ++j)
                for (int i = 0; i < p.img.w; ++i) {
                    Rgba c = p.img.get(i, j);
                    if (c.a)
                        out.blend(p.x + i + 1, p.y + j + 1, withAlpha(rgb(10, 8, 20), c.a * 3 / 4));
                }
    }
    // Pieces go on after all the rims; in a single pass, a rim could darken the edge of the piece
    // before it.
    for (auto& p : pieces) blit(out, p.img, p.x, p.y);
    return trimmed(out);
}
