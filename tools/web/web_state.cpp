// web_state.cpp -- the running game as the page's test reads it: scene, frame, hero, weapons in
// flight.
#include <cstdio>

#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/tool_hooks.h"
#include "core/globals.h"

// One JSON object, rewritten on each call; the page calls it between frames.
extern "C" const char* sevenarmsWebState() {
    static char text[160];
    const GameSceneState* s = activeGameScene;
    int thrown = 0;
    if (s)
        for (const Actor& a : s->thrownWeapons) thrown += a.sheet != nullptr;
    std::snprintf(text, sizeof text, "{\"scene\":\"%s\",\"frame\":%d,\"heroX\":%.3f,\"thrown\":%d}",
                  runningSceneName ? runningSceneName : "", (int)FrameCounter,
                  s ? (double)s->playerActors[0].x : 0.0, thrown);
    return text;
}
