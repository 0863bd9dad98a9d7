// hud_clock.h -- the band's time, small in the HUD's corner, when the player asks for it.
#pragma once

// Drawing only; nothing unless the clock-on-screen option is on.
void drawHudClock();
