// web_state.cpp -- the running game as the page's test reads it: scene, frame, hero, weapons thrown.
#include <cstdio>

#include "app/frame_loop.h"
#include "app/game_scene.h"
#include "app/tool_hooks.h"
#include "core/globals.h"

namespace {

int thrownNow = 0;  // weapons in flight after the last frame body
int throwsSeen = 0; // weapons that started flying since the page opened

int weaponsInFlight() {
    const GameSceneState* s = activeGameScene;
    int n = 0;
    if (s)
        for (const Actor& a : s->thrownWeapons) n += a.sheet != nullptr;
    return n;
}

// Every frame body, so a throw that hits a wall at once is counted too.
void watchFrame() {
    const int n = weaponsInFlight();
    if (n > thrownNow) throwsSeen += n - thrownNow;
    thrownNow = n;
}

// The game's own hook is taken only by --record, --play and --trace, which the page never passes.
const bool watching = (afterFrameBody = watchFrame, true);

}  // namespace

// One JSON object, rewritten on each call; the page calls it between frames.
extern "C" const char* sevenarmsWebState() {
    static char text[200];
    const GameSceneState* s = activeGameScene;
    std::snprintf(text, sizeof text,
                  "{\"scene\":\"%s\",\"frame\":%d,\"heroX\":%.3f,\"thrown\":%d,\"throws\":%d,"
                  "\"watching\":%d}",
                  runningSceneName ? runningSceneName : "", (int)FrameCounter,
                  s ? (double)s->playerActors[0].x : 0.0, weaponsInFlight(), throwsSeen,
                  watching ? 1 : 0);
    return text;
}
