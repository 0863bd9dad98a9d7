// hud_clock.cpp -- the clock on screen: the band's time and the game's, top right.
#include "app/hud_clock.h"

#include <cstdio>

#include "app/game_clock.h"
#include "app/menu_text.h"
#include "platform/platform.h"
#include "platform/player_settings.h"

void drawHudClock() {
    if (!PlatSettings().value[SET_HUD_CLOCK] || gameClock.band < 0) return;
    char band[24], game[24];
    formatClock(gameClock.bandFrames, band, sizeof band);
    formatClock(gameClock.gameFrames, game, sizeof game);
    const int cell = 2;
    // A panel of the HUD's own kind, so the digits read over any backdrop.
    const int x1 = 628, y1 = 6, x2 = 794, y2 = 46;
    PlatSetBlend(1, 170);
    PlatDrawBox(x1, y1, x2, y2, PlatColor(12, 16, 40), 1);
    PlatSetBlend(0, 0);
    PlatDrawBox(x1, y1, x2, y2, PlatColor(90, 100, 160), 0);
    menuDrawShadowed("STAGE", x1 + 8, y1 + 6, cell, 1, PlatColor(180, 180, 220));
    menuDrawShadowed(band, x2 - 8 - menuTextWidth(band, cell), y1 + 6, cell, 1,
                     PlatColor(255, 240, 176));
    menuDrawShadowed("TOTAL", x1 + 8, y1 + 22, cell, 1, PlatColor(180, 180, 220));
    menuDrawShadowed(game, x2 - 8 - menuTextWidth(game, cell), y1 + 22, cell, 1,
                     PlatColor(200, 200, 230));
}
