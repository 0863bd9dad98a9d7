// pause_overlay.h -- what a paused game shows: the last picture dimmed, with "PAUSED" over it.
#pragma once

// Dims the back buffer and writes "PAUSED" across its middle in block letters. Drawn once when
// the pause begins: the back buffer keeps it for every later present. Leaves the blend mode off.
void drawPauseOverlay();
