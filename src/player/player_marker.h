// player_marker.h -- the arrow at the screen's bottom edge that shows where a hero below it is.
#pragma once

#include "core/screen.h"
#include "sprite/actor.h"

// Draws a small arrow on the bottom edge, at the hero's x, while the hero is wholly below the
// visible area; draws nothing otherwise. Drawing only: no state changes.
void drawPlayerMarker(const Actor& player);
