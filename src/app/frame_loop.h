// frame_loop.h -- the loop every scene runs: present, pump, clear, Escape check, body, count, present.
#pragma once

// The body returns false to end the loop after choosing what comes next.
using FrameBody = bool (*)(void* scene);

// Runs frames until the body, the window, Escape or the display ends them.
void runFrameLoop(FrameBody body, void* scene);
