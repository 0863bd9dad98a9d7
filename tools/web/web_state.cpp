// web_state.cpp -- what the page and its test ask of the running game: its state (scene, frame,
// hero, weapons in flight, charge), the touch controls, and a new game after the last one ended.
#include <emscripten.h>

#include <cstdio>

#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/game_state.h"
#include "app/tool_hooks.h"
#include "core/globals.h"
#include "platform/player_settings.h"
#include "platform/settings.h"
#include "platform/touch_input.h"
#include "weapons/weapon_system.h"

// One JSON object, rewritten on each call; the page calls it between frames.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sevenarmsWebState() {
    static char text[256];
    const GameSceneState* s = activeGameScene;
    int thrown = 0;
    if (s)
        for (const Actor& a : s->thrownWeapons) thrown += a.sheet != nullptr;
    const WeaponSystem* w = weaponSystem;
    std::snprintf(text, sizeof text,
                  "{\"scene\":\"%s\",\"frame\":%d,\"heroX\":%.3f,\"heroY\":%.3f,\"airborne\":%d,"
                  "\"thrown\":%d,\"charge\":%d,\"charged\":%d,\"touch\":%d}",
                  runningSceneName ? runningSceneName : "", (int)FrameCounter,
                  s ? (double)s->playerActors[0].x : 0.0, s ? (double)s->playerActors[0].y : 0.0,
                  s ? (int)s->playerState.playerAirborne : 0, thrown,
                  w ? (int)w->chargeCounters[0] : 0, w ? (int)w->charged : 0,
                  PlatTouchInUse() ? 1 : 0);
    return text;
}

// A touch control of the page: action is a BindAction (0 left .. 6 pause).
extern "C" EMSCRIPTEN_KEEPALIVE void sevenarmsWebTouch(int action, int down) {
    PlatTouchAction(action, down != 0);
}

// The page saw a touch (1) or knows the device has no touch screen (0).
extern "C" EMSCRIPTEN_KEEPALIVE void sevenarmsWebTouchUse(int on) { PlatTouchSetInUse(on != 0); }

// Whether the controls should show, and at what size (percent): bit 0 in use, the rest the size.
extern "C" EMSCRIPTEN_KEEPALIVE int sevenarmsWebTouchLook() {
    return (PlatSettings().value[SET_TOUCH_SIZE] << 1) | (PlatTouchInUse() ? 1 : 0);
}

// Before the page starts the game again: the last game's levels, points and band are forgotten,
// as on quitting to the title.
extern "C" EMSCRIPTEN_KEEPALIVE int sevenarmsWebPlayAgain() {
    PlatTouchReleaseAll();
    return resetGameState() ? 1 : 0;
}
