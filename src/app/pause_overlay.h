// pause_overlay.h -- what a paused game shows: the last picture dimmed, "PAUSED" and its keys.
#pragma once

// Dims the back buffer, writes "PAUSED" across its middle in block letters and under it the keys
// that resume and quit. Drawn once when the pause begins: the back buffer keeps it for every
// later present. Leaves the blend mode off.
void drawPauseOverlay();
