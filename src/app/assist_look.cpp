// assist_look.cpp -- high contrast outlines and the large HUD.
#include "app/assist_look.h"

#include "app/game_scene.h"
#include "app/player_game.h"
#include "core/globals.h"
#include "platform/platform.h"
#include "platform/player_settings.h"
#include "platform/settings.h"
#include "player/player_graphics.h"

namespace {

// The ring: the sprite's dark silhouette this far out in eight directions.
const int kRing = 2;
const int kRingOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
const int kFrameGap = 3;  // the enemy shot's frame stands this far outside its cell

// One zoom for the whole HUD: about this point the life panel (left) and the arms panel (right)
// both grow and still fit the 800-pixel screen.
const float kHudZoom = 4.0f / 3.0f;
const int kHudOriginX = 88, kHudOriginY = 0;

bool settingOn(int id) { return playerGame && PlatSettings().value[id] != 0; }

// Whether the actor's cell is drawn this frame, without the drawing pass's own bookkeeping.
bool showsCell(const Actor& a) {
    if (!isActorLive(a)) return false;
    const int32_t age = actorAge(a);
    return !isAnimationFinished(*a.sheet, age) && !isEmptyCell(cellAt(*a.sheet, age));
}

template <int N>
void drawRings(const Actor (&actors)[N]) {
    PlatSetBrightness(0, 0, 0);
    for (const Actor& a : actors) {
        if (!showsCell(a)) continue;
        const float x = a.x - cameraX, y = a.y - cameraY;
        for (const auto& o : kRingOffsets)
            drawCell(*a.sheet, actorAge(a), x + (float)(o[0] * kRing), y + (float)(o[1] * kRing),
                     a.angle, a.scale, a.flip);
    }
    PlatSetBrightness(255, 255, 255);
}

template <int N>
void drawFrames(const Actor (&actors)[N], int32_t colour) {
    for (const Actor& a : actors) {
        if (!showsCell(a)) continue;
        const int x = (int)(a.x - cameraX), y = (int)(a.y - cameraY);
        const int w = (int)(a.sheet->cellWidth * a.scale), h = (int)(a.sheet->cellHeight * a.scale);
        const int cx = x + a.sheet->cellWidth / 2, cy = y + a.sheet->cellHeight / 2;
        for (int t = 0; t < 2; ++t)
            PlatDrawBox(cx - w / 2 - kFrameGap - t, cy - h / 2 - kFrameGap - t,
                        cx + w / 2 + kFrameGap + t, cy + h / 2 + kFrameGap + t, colour, 0);
    }
}

}  // namespace

bool highContrastOn() { return settingOn(SET_HIGH_CONTRAST); }
bool largeHudOn() { return settingOn(SET_LARGE_HUD); }

void drawShotOutlines(const GameSceneState& s) {
    if (!highContrastOn()) return;
    drawRings(s.enemyShots);
    drawRings(s.thrownWeapons);
    drawFrames(s.enemyShots, PlatColor(255, 255, 0));
}

void drawHeroOutline(const GameSceneState& s) {
    if (!highContrastOn() || playerGraphics->invulnerableTimer % 2 == 0) return;
    drawRings(s.playerActors);
}

void beginLargeHud() {
    if (largeHudOn()) PlatSetDrawZoom(kHudZoom, kHudOriginX, kHudOriginY);
}

void endLargeHud() { PlatSetDrawZoom(1.0f, 0, 0); }

void largeHudRect(int& x, int& y, int& w, int& h) {
    if (!largeHudOn()) return;
    x = kHudOriginX + (int)((float)(x - kHudOriginX) * kHudZoom);
    y = kHudOriginY + (int)((float)(y - kHudOriginY) * kHudZoom);
    w = (int)((float)w * kHudZoom + 0.5f);
    h = (int)((float)h * kHudZoom + 0.5f);
}
