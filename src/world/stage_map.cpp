// stage_map.cpp -- filling, looking up and drawing the stage map.
#include "world/stage_map.h"

#include <cstring>

#include "core/globals.h"
#include "core/picture_manifest.h"
#include "core/screen.h"
#include "platform/platform.h"

namespace {

// Division rounding toward minus infinity, for camera positions left of or above the band.
int floorDiv(int a, int b) {
    int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void fillStageMap(StageMap& map) { std::memcpy(map.cells, kStageLayout, sizeof map.cells); }

Tileset loadTileset() {
    Tileset t;
    t.image = PlatLoadImage(pictureFile(PIC_ZATU0001));
    int w = 0, h = 0;
    PlatImageSize(t.image, &w, &h);
    t.columns = w / 32;
    t.cellWidth = 32;
    t.cellHeight = 32;
    return t;
}

TileCode cellCode(const StageMap& map, int band, int row, int column) {
    int64_t index = (int64_t(kBandRows) * band + row) * kMapColumns + column;
    if (index < 0 || index >= kMapCells) return 0;
    return map.cells[index];
}

TileCode tileAt(const StageMap& map, int band, int px, int py) {
    return cellCode(map, band, py / kTile, px / kTile);
}

bool isMarkerCode(TileCode code) {
    switch (code) {
        case TILE_MOAI:
        case TILE_CUBE:
        case TILE_IRON_BOSS:
        case TILE_HEART_ITEM:
        case TILE_PASS_THROUGH_BLOCK:
        case TILE_WHEEL_BOSS:
        case TILE_HIDDEN_WEAPON_ITEM:
        case TILE_KNIFE_ITEM:
        case TILE_GAMMA:
        case TILE_MALPHAS:
        case TILE_GRENADE:
            return true;
        default:
            return false;
    }
}

VisibleCells visibleCells(int cx, int cy) {
    // A cell is on screen when its square overlaps the 800 x 600 screen by at least one pixel.
    VisibleCells v;
    v.firstColumn = clampInt(floorDiv(cx - kTile, kTile) + 1, 0, kMapColumns);
    v.lastColumn = clampInt(floorDiv(cx + kScreenWidth - 1, kTile), -1, kMapColumns - 1);
    v.firstRow = clampInt(floorDiv(cy - kTile, kTile) + 1, 0, kBandRows);
    v.lastRow = clampInt(floorDiv(cy + kScreenHeight - 1, kTile), -1, kBandRows - 1);
    return v;
}

void drawStageBand(const StageMap& map, int band, const Tileset& tileset) {
    if (band < 0 || band >= kBandCount || tileset.columns <= 0) return;
    const int cx = static_cast<int>(cameraX);
    const int cy = static_cast<int>(cameraY);
    const VisibleCells v = visibleCells(cx, cy);
    const int32_t* cells = map.cells + band * kBandCells;
    for (int r = v.firstRow; r <= v.lastRow; ++r) {
        for (int c = v.firstColumn; c <= v.lastColumn; ++c) {
            const TileCode k = cells[r * kMapColumns + c];
            // Markers are instructions to the spawners, never scenery, even in the band's first
            // frame before they are cleared.
            if (k == 0 || isMarkerCode(k)) continue;
            const int srcX = 32 * ((k - 1) % tileset.columns);
            const int srcY = 32 * ((k - 1) / tileset.columns);
            PlatDrawImageRegion(32 * c - cx, 32 * r - cy, srcX, srcY, 32, 32, tileset.image, 1, 0);
        }
    }
}
