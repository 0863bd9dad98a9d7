// offscreen_sdl.h -- the SDL backend as the tests run it: offscreen on a virtual clock, or in a
// window of the dummy video driver; never paced, on the dummy audio device.
#pragma once

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl_options.h"

// Makes the SDL backend the active one and starts it; true when it started.
inline bool startOffscreenSdl() {
    PlatSdlOptions o;
    o.offscreen = true;
    o.pace = false;
    o.virtualClock = true;
    o.dummyAudio = true;
    PlatSdlConfigure(o);
    PlatUseBackend(PlatSdlBackend());
    return PlatInit() == 0;
}

// A real window on SDL's dummy video driver (set SDL_VIDEODRIVER=dummy first), so that events
// and controllers are real; true when it started.
inline bool startDummyWindowSdl(bool pauseRequests = true) {
    PlatSdlOptions o;
    o.pace = false;
    o.dummyAudio = true;
    o.pauseRequests = pauseRequests;
    PlatSdlConfigure(o);
    PlatUseBackend(PlatSdlBackend());
    return PlatInit() == 0;
}
