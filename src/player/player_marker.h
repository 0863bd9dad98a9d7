// player_marker.h -- the arrow at the screen's bottom edge that shows where a hero below it is.
#pragma once

#include "sprite/actor.h"

// Screen size the marker is placed in.
const int kMarkerScreenW = 800;
const int kMarkerScreenH = 600;

// Draws a small arrow on the bottom edge, at the hero's x, while the hero is wholly below the
// visible area; draws nothing otherwise. Drawing only: no state changes.
void drawPlayerMarker(const Actor& player);
