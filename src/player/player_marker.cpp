// player_marker.cpp -- the arrow at the screen's bottom edge that shows where a hero below it is.
#include "player/player_marker.h"

#include "core/globals.h"
#include "platform/platform.h"

namespace {

const int kHeroSize = 32;   // the hero's cell, whose centre the arrow points at
const int kArrowRows = 10;  // rows of the arrow, each kRowHeight tall, narrowing to the tip
const int kRowHeight = 2;
const int kBorder = 2;  // dark rim that keeps the arrow readable on any background

// A downward arrow whose tip touches the bottom edge, drawn as stacked boxes.
void drawArrow(int cx, int32_t colour, int grow) {
    const int top = kScreenHeight - kArrowRows * kRowHeight - grow;
    for (int row = 0; row < kArrowRows; ++row) {
        int half = kArrowRows - 1 - row + grow;
        int y = top + row * kRowHeight;
        int bottom = row == kArrowRows - 1 ? kScreenHeight : y + kRowHeight;
        PlatDrawBox(cx - half, y, cx + half + 1, bottom, colour, 1);
    }
}

}  // namespace

void drawPlayerMarker(const Actor& player) {
    if (!isActorLive(player)) return;
    if (player.y - cameraY < (float)kScreenHeight) return;
    int cx = (int)(player.x - cameraX) + kHeroSize / 2;
    // Kept whole on screen even when the hero is past a side edge.
    const int margin = kArrowRows + kBorder;
    if (cx < margin) cx = margin;
    if (cx > kScreenWidth - 1 - margin) cx = kScreenWidth - 1 - margin;
    drawArrow(cx, PlatColor(16, 12, 28), kBorder);
    drawArrow(cx, PlatColor(255, 220, 64), 0);
}
