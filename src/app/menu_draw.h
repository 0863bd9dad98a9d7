// menu_draw.h -- draws the menu on top of its stack over whatever the back buffer holds.
#pragma once

#include "app/menu.h"

// An opaque panel with the screen's title, its items and their values, the chosen item lit, and
// at the foot the keys that move, change and go back, named for the device in use. The same
// panel for every screen, so a screen drawn over another hides it. Leaves the blend mode off.
void menuDraw(const Menu& m);

// The names of what `action` is on the device in use ("Z / C / SPACE"), for prompts.
void menuActionNames(int action, bool pad, char* out, int cap);
