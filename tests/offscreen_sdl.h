// offscreen_sdl.h -- the SDL backend as the tests run it: offscreen, virtual clock, no pacing,
// the dummy audio device.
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
    platSdlConfigure(o);
    platUseBackend(platSdlBackend());
    return PlatInit() == 0;
}
