// sprite_sheet.cpp -- building sheets, turning an age into a cell, drawing one cell.
#include "sprite/sprite_sheet.h"

#include "platform/platform.h"

// Builds sheets from manifest pictures and turns an actor's age into the cell to show. buildSheet
// picks between a full grid and a one-row strip; afterwards cellAt, isAnimationFinished and
// drawCell only read the sheet. The first two share the same loop limit, so cells turn empty at
// the very age the animation counts as finished.
CellRect makeCellRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    CellRect r;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    r.colour = PlatColor(255, 255, 255);
    r.flag = 0;
    return r;
}

bool isEmptyCell(const CellRect& r) { return r.w == 0 && r.h == 0; }

SpriteSheet loadSheet(const char* imageFile, const char* soundFile, int cellWidth, int cellHeight,
                      int columns, int frameCount, int frameTime, int hitX, int hitY, int hitW,
                      int hitH, int loopCount) {
    SpriteSheet s;
    s.sound = soundFile ? PlatLoadSound(soundFile, 1) : 0;
    s.image = PlatLoadImage(imageFile);
    s.cellWidth = cellWidth;
    s.cellHeight = cellHeight;
    s.columns = columns;
    s.frameCount = frameCount;
    s.frameTime = frameTime;
    s.loopCount = loopCount;
    s.hitBox = makeCellRect(hitX, hitY, hitW, hitH);
    return s;
}

SpriteSheet loadStrip(const char* imageFile, int n, int frameTime) {
    SpriteSheet s;
    s.image = PlatLoadImage(imageFile);
    int w = 0, h = 0;
    PlatImageSize(s.image, &w, &h);
    // Whole-pixel division: a 130-pixel image of 4 frames gives 32-pixel cells, and the last 2
    // columns are never shown.
    s.cellWidth = n > 0 ? w / n : 0;
    s.cellHeight = h;
    s.columns = n;
    s.frameCount = n;
    s.frameTime = frameTime;
    s.hitBox = makeCellRect(0, 0, s.cellWidth, h);
    return s;
}

SpriteSheet buildSheet(const SheetParams& params) {
    const PictureInfo& p = pictureInfo(params.picture);
    // A manifest cell width above 0 selects the grid; otherwise the strip measures its cells from
    // the image and takes neither sound nor loopCount from params.
    if (p.cellWidth > 0)
        return loadSheet(p.file, params.sound, p.cellWidth, p.cellHeight, p.columns, p.frameCount,
                         params.frameTime, params.hitX, params.hitY, params.hitW, params.hitH,
                         params.loopCount);
    SpriteSheet s = loadStrip(p.file, p.frameCount, params.frameTime);
    if (params.hitW > 0)
        s.hitBox = makeCellRect(params.hitX, params.hitY, params.hitW, params.hitH);
    return s;
}

CellRect cellAt(const SpriteSheet& sheet, int32_t age) {
    // An empty or malformed sheet has nothing to show rather than a division by zero.
    if (sheet.frameTime <= 0 || sheet.frameCount <= 0 || sheet.columns <= 0 || age < 0)
        return makeCellRect(0, 0, 0, 0);
    // With frameTime 5, 6 frames and 4 columns, age 27 is frame 5: column 1, row 1. Age 30 wraps
    // to frame 0, or is empty if loopCount is 1.
    int32_t f = age / sheet.frameTime;
    if (sheet.loopCount > 0 && (int64_t)f >= (int64_t)sheet.frameCount * sheet.loopCount)
        return makeCellRect(0, 0, 0, 0);
    int32_t i = f % sheet.frameCount;
    int32_t column = i % sheet.columns;
    int32_t row = i / sheet.columns;
    return makeCellRect(sheet.originX + column * sheet.cellWidth,
                        sheet.originY + row * sheet.cellHeight, sheet.cellWidth, sheet.cellHeight);
}

bool isAnimationFinished(const SpriteSheet& sheet, int32_t age) {
    // Tested before the timing check, so an endless sheet never finishes even with zero frames,
    // while a counted one without valid timing finishes at once.
    if (sheet.loopCount <= 0) return false;
    if (sheet.frameTime <= 0 || sheet.frameCount <= 0) return true;
    return (int64_t)(age / sheet.frameTime) >= (int64_t)sheet.frameCount * sheet.loopCount;
}

void drawCell(const SpriteSheet& sheet, int32_t age, float screenX, float screenY, double angle,
              double scale, int flip) {
    // Only the position is used from this cell. The full cell size is drawn below even when it is
    // empty, so callers must test isEmptyCell first, as drawActorRange does.
    CellRect r = cellAt(sheet, age);
    // Moves from the cell's top-left corner to its centre, truncating first: screenX 100.7 with a
    // 64-pixel cell gives 132.
    int cx = (int)screenX + sheet.cellWidth / 2;
    int cy = (int)screenY + sheet.cellHeight / 2;
    PlatDrawRegionRotated(cx, cy, r.x, r.y, sheet.cellWidth, sheet.cellHeight, scale, angle,
                          sheet.image, 1, flip);
}
