// mapview -- pictures and tile counts of the compiled stage layout, for checking the bands by eye.
//
// usage: mapview --png DIR   writes DIR/band0.png .. DIR/band5.png (4,960 x 800 each), creating
//                            DIR when needed
//        mapview --counts    prints the tile code counts per band as one JSON object
//
// Tiles are drawn from map/Zatu0001.png in the game's asset folder; without it each code gets
// a colour of its own. Markers are drawn as labelled boxes.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "core/picture_manifest.h"
#include "platform/asset_folder.h"
#include "platform/image_file_checks.h"
#include "png_writer.h"
#include "tool_options.h"
#include "world/stage_map.h"

namespace {

const char* const kUsage =
    "usage: mapview --png DIR   writes DIR/band0.png .. DIR/band5.png (4,960 x 800 each),\n"
    "                           creating DIR when needed\n"
    "       mapview --counts    prints the tile code counts per band as one JSON object\n";

// Picture size in pixels, one kTile square per cell; writePngs makes its surface this big and
// drawBand fills all of it.
const int kBandWidth = kMapColumns * kTile;
const int kBandHeight = kBandRows * kTile;

// 3 x 5 glyphs, one row per 3-bit number, top row first.
struct Glyph {
    char ch;
    // The bit of value 4 is the left pixel, 2 the middle, 1 the right: the 6 in the glyph '1' is
    // 110, two pixels on the left and a gap.
    unsigned char rows[5];
};
// Holds the ten digits, for tile codes, and the letters and signs used as labels in kMarkers. A
// new marker label needs a glyph here, or its box shows only the number.
const Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'M', {5, 7, 7, 5, 5}}, {'C', {7, 4, 4, 4, 7}},
    {'I', {7, 2, 2, 2, 7}}, {'W', {5, 5, 7, 7, 5}}, {'G', {7, 4, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}},
    {'N', {6, 5, 5, 5, 5}}, {'H', {5, 5, 7, 5, 5}}, {'K', {5, 6, 4, 6, 5}}, {'?', {7, 1, 3, 0, 2}},
    {'+', {0, 2, 7, 2, 0}},
};

struct MarkerStyle {
    TileCode code;
    char label;
    Uint8 r, g, b;
};
// A code listed here is drawn as a box even when the tileset is loaded, since drawBand looks here
// first.
const MarkerStyle kMarkers[] = {
    {141, 'M', 230, 60, 60},  {267, 'C', 230, 130, 40},  {45, 'I', 200, 0, 200},
    {46, 'W', 200, 0, 200},   {173, 'G', 230, 60, 160},  {174, 'P', 160, 40, 40},
    {175, 'N', 240, 200, 0},  {425, 'H', 255, 90, 120},  {48, 'K', 60, 200, 255},
    {47, '?', 255, 255, 255}, {266, '+', 120, 220, 120},
};

// Returns null for a code that is no marker, which sends drawBand on to the tileset or the plain
// square.
const MarkerStyle* markerStyle(TileCode code) {
    for (const MarkerStyle& m : kMarkers)
        if (m.code == code) return &m;
    return nullptr;
}

// Overwrites pixels with full alpha instead of blending, so what lay below is gone. SDL clips the
// rectangle to the surface.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

// x, y is the top left corner of the first glyph, and scale is the side in pixels of one glyph
// dot.
void drawText(SDL_Surface* s, int x, int y, const std::string& text, int scale, Uint8 r, Uint8 g,
              Uint8 b) {
    for (char ch : text) {
        for (const Glyph& glyph : kFont) {
            if (glyph.ch != ch) continue;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph.rows[row] >> (2 - col) & 1)
                        fillRect(s, x + col * scale, y + row * scale, scale, scale, r, g, b);
        }
        // Three dots of glyph and one of gap; a character without a glyph still takes this space.
        x += 4 * scale;
    }
}

// A colour of its own for each code when there is no tileset.
void codeColour(TileCode code, Uint8& r, Uint8& g, Uint8& b) {
    // Unsigned multiplication wraps, and the spread of the product sets neighbouring codes far
    // apart in colour. Code 1 gives h = 0x9E3779B1, hence r = 64 + 158 = 222, g = 64 + 23 = 87, b
    // = 64 + 89 = 153. Each channel stays in 64..223, light enough for the black digits drawn on
    // top.
    uint32_t h = static_cast<uint32_t>(code) * 2654435761u;
    r = static_cast<Uint8>(64 + (h >> 24) % 160);
    g = static_cast<Uint8>(64 + (h >> 16) % 160);
    b = static_cast<Uint8>(64 + (h >> 8) % 160);
}

// Moves into the asset folder: DIR must have been made absolute before.
SDL_Surface* loadTileset() {
    if (!PlatEnterAssetFolder()) return nullptr;
    SDL_Surface* img = PlatLoadPicture(pictureFile(PIC_ZATU0001));
    if (!img) return nullptr;
    // The RGBA copy keeps an alpha channel for the blending that writePngs turns on. The caller
    // frees it; null here too means drawing without a tileset.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    return rgba;
}

void drawBand(SDL_Surface* out, int band, SDL_Surface* tileset) {
    // The surface is reused from band to band, and empty cells draw nothing, so this fill is what
    // removes the previous band.
    fillRect(out, 0, 0, kBandWidth, kBandHeight, 24, 24, 40);
    // The rows the camera never shows are shaded.
    fillRect(out, 0, 600, kBandWidth, kBandHeight - 600, 12, 12, 20);
    // Zero without a tileset or with one narrower than a cell; the test below then picks coloured
    // squares and never divides by zero.
    const int columns = tileset ? tileset->w / 32 : 0;
    for (int row = 0; row < kBandRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            // The table runs band by band, then row by row, as layoutc writes it.
            const TileCode k = kStageLayout[band * kBandCells + row * kMapColumns + col];
            if (k == 0) continue;
            const int x = col * kTile, y = row * kTile;
            if (const MarkerStyle* m = markerStyle(k)) {
                fillRect(out, x, y, 32, 32, m->r / 3, m->g / 3, m->b / 3);
                fillRect(out, x, y, 32, 2, m->r, m->g, m->b);
                fillRect(out, x, y + 30, 32, 2, m->r, m->g, m->b);
                fillRect(out, x, y, 2, 32, m->r, m->g, m->b);
                fillRect(out, x + 30, y, 2, 32, m->r, m->g, m->b);
                // At scale 3 the label is 9 x 15 pixels and ends above the code at y + 22, which
                // in turn ends above the bottom border at y + 30.
                drawText(out, x + 10, y + 4, std::string(1, m->label), 3, 255, 255, 255);
                drawText(out, x + 4, y + 22, std::to_string(k), 1, 255, 255, 255);
                continue;
            }
            if (columns > 0) {
                // Code 1 is the first cell, hence k - 1. With 32 columns, code 33 gives column 0,
                // row 1, so the source starts at (0, 32).
                SDL_Rect src{32 * ((k - 1) % columns), 32 * ((k - 1) / columns), 32, 32};
                SDL_Rect dst{x, y, 32, 32};
                SDL_BlitSurface(tileset, &src, out, &dst);
            } else {
                Uint8 r, g, b;
                codeColour(k, r, g, b);
                fillRect(out, x, y, 32, 32, r, g, b);
                drawText(out, x + 4, y + 13, std::to_string(k), 1, 0, 0, 0);
            }
        }
    }
}

int writePngs(const char* dirArg) {
    std::error_code ec;
    std::filesystem::create_directories(dirArg, ec);
    // An existing folder is no error. When ec is clear but the path is no folder, the message has
    // to supply its own reason.
    if (ec || !std::filesystem::is_directory(dirArg)) {
        std::fprintf(stderr, "mapview: cannot create %s: %s\n", dirArg,
                     ec ? ec.message().c_str() : "not a directory");
        return 1;
    }
    // Must come before loadTileset, which changes folder; a relative DIR would afterwards point
    // somewhere else.
    const std::string dir = std::filesystem::absolute(dirArg, ec).string();
    SDL_Surface* tileset = loadTileset();
    if (!tileset) std::fprintf(stderr, "mapview: no map/Zatu0001.png, drawing coloured squares\n");
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, kBandWidth, kBandHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return 1;
    // Lets the background show through the transparent parts of a tile.
    if (tileset) SDL_SetSurfaceBlendMode(tileset, SDL_BLENDMODE_BLEND);
    int rc = 0;
    for (int band = 0; band < kBandCount; ++band) {
        drawBand(out, band, tileset);
        std::string path = dir + "/band" + std::to_string(band) + ".png";
        if (!PlatSavePng(out, path.c_str())) {
            std::fprintf(stderr, "mapview: cannot write %s\n", path.c_str());
            // A failed file does not stop the remaining bands, but the exit status reports it.
            rc = 1;
        }
    }
    SDL_FreeSurface(out);
    if (tileset) SDL_FreeSurface(tileset);
    return rc;
}

void printCounts() {
    std::printf("{");
    for (int band = 0; band < kBandCount; ++band) {
        // The map keeps codes in ascending order, so the output is stable. Only codes that occur
        // are listed, empty cells count under "0", and a band's counts add up to kBandCells.
        std::map<TileCode, int> counts;
        for (int i = 0; i < kBandCells; ++i) ++counts[kStageLayout[band * kBandCells + i]];
        std::printf("%s\"%d\": {", band ? ", " : "", band);
        bool first = true;
        for (const auto& [code, n] : counts) {
            std::printf("%s\"%d\": %d", first ? "" : ", ", code, n);
            first = false;
        }
        std::printf("}");
    }
    std::printf("}\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string pngDir;
    bool counts = false;
    ToolOptions options("mapview", kUsage);
    options.text("--png", pngDir, "a folder");
    options.flag("--counts", counts);
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    // True when both or neither were given: the two sides are then equal. An empty pngDir can only
    // mean no --png, because text() refuses an empty value.
    if (counts == !pngDir.empty()) return options.refuse("give one of --png DIR and --counts");
    if (counts) {
        printCounts();
        return 0;
    }
    return writePngs(pngDir.c_str());
}
