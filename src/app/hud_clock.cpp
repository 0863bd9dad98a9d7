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
    menuDrawShadowed(band, 790 - menuTextWidth(band, cell), 8, cell, 1, PlatColor(255, 240, 176));
    menuDrawShadowed(game, 790 - menuTextWidth(game, cell), 26, cell, 1, PlatColor(180, 180, 220));
}
