// sprite_sheet.h -- images cut into a grid of equal cells, with frame timing, loops, loop sound and
// hit box.
#pragma once

#include <cstdint>

#include "core/picture_manifest.h"

struct CellRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t colour = 0;
    int32_t flag = 0;
};

struct SpriteSheet {
    int32_t image = 0;
    int32_t sound = 0;  // 0 = no loop sound
    bool soundInPlace = false;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t columns = 0;
    int32_t frameCount = 0;
    int32_t frameTime = 0;
    int32_t loopCount = 0;  // 0 = forever
    SpriteSheet* nextSheet = nullptr;
    CellRect hitBox;
};

// The rectangle every CellRect of the game carries: white, flag 0.
CellRect makeCellRect(int32_t x, int32_t y, int32_t w, int32_t h);
bool isEmptyCell(const CellRect& r);

// soundFile may be null for a sheet without loop sound.
SpriteSheet loadSheet(const char* imageFile, const char* soundFile, int cellWidth, int cellHeight,
                      int columns, int frameCount, int frameTime, int hitX, int hitY, int hitW,
                      int hitH, int loopCount);
SpriteSheet loadStrip(const char* imageFile, int n, int frameTime);

// One sheet as its owner's table lists it: the picture, whose file and cell grid the manifest
// holds, and what is the owner's own. A strip's hit box, when w is 0, is the whole cell; a strip
// plays forever.
struct SheetParams {
    PictureId picture;
    const char* sound;  // loop sound, null for none
    int32_t frameTime;
    int32_t hitX, hitY, hitW, hitH;
    int32_t loopCount;  // 0 = forever
};

SpriteSheet buildSheet(const SheetParams& params);

// One row of an owner's sheet table: which of its sheets, built from what.
template <class Owner>
struct SheetRow {
    SpriteSheet Owner::*sheet;
    SheetParams params;
};

// Builds every sheet of an owner's table, in the table's order.
template <class Owner, int N>
void buildSheets(Owner& owner, const SheetRow<Owner> (&rows)[N]) {
    for (const SheetRow<Owner>& row : rows) owner.*row.sheet = buildSheet(row.params);
}

CellRect cellAt(const SpriteSheet& sheet, int32_t age);
// True once a sheet with a loop count has played all its loops. A sheet whose picture failed to
// load has empty cells but never finishes: a missing file must not free the actor showing it.
bool isAnimationFinished(const SpriteSheet& sheet, int32_t age);
void drawCell(const SpriteSheet& sheet, int32_t age, float screenX, float screenY, double angle,
              double scale, int flip);

// The three sheets that begin PlayerGraphics, TutorialPrompt and the EnemySystem.
struct PlayerSheets {
    SpriteSheet standSheet;
    SpriteSheet jumpSheet;
    SpriteSheet damageSheet;
};
