// actor.cpp -- actor initialisers, the update and drawing passes, hit boxes and the overlap test.
#include "sprite/actor.h"

#include <cassert>

#include "core/globals.h"
#include "platform/platform.h"

namespace {

// Runs fixed arrays of actors in which a null sheet marks a free slot. Starting an actor stamps
// birthFrame with the global FrameCounter, and age, liveness, loop sounds and the cell drawn are
// all worked out from that stamp, so no animation position is stored. The update pass moves live
// actors; the drawing pass subtracts the camera and also ends or chains finished animations.
void initActor(Actor& a, SpriteSheet* sheet, float x, float y, float vx, float vy, double angle,
               double spin) {
    a.x = x;
    a.y = y;
    a.angle = angle;
    a.spin = spin;
    a.scale = 1.0;
    a.vx = vx;
    a.vy = vy;
    a.sheet = sheet;
    a.tag = 1;
    a.flip = 0;
    a.birthFrame = FrameCounter;
}

}  // namespace

void resetActor(Actor& actor) { initActor(actor, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0, 0.0); }

void placeActor(Actor& actor, SpriteSheet* sheet, int x, int y) {
    initActor(actor, sheet, (float)x, (float)y, 0.0f, 0.0f, 0.0, 0.0);
}

void launchActor(Actor& actor, SpriteSheet* sheet, int x, int y, float vx, float vy) {
    initActor(actor, sheet, (float)x, (float)y, vx, vy, 0.0, 0.0);
}

void launchSpinningActor(Actor& actor, SpriteSheet* sheet, int x, int y, float vx, float vy,
                         double angle, double spin) {
    initActor(actor, sheet, (float)x, (float)y, vx, vy, angle, spin);
}

// Lines up the cell centres and keeps the source's velocity but not its angle or spin. A 64-pixel
// cell on a 32-pixel one starts 16 pixels further left; with no source sheet the top-left corners
// coincide instead.
void spawnActorCentredOn(Actor& actor, SpriteSheet* sheet, const Actor& source) {
    assert(sheet);
    // Read the source first: it may be the very slot being written.
    const SpriteSheet* from = source.sheet;
    float dx = from ? (float)((sheet->cellWidth - from->cellWidth) * 0.5) : 0.0f;
    float dy = from ? (float)((sheet->cellHeight - from->cellHeight) * 0.5) : 0.0f;
    float x = source.x - dx, y = source.y - dy, vx = source.vx, vy = source.vy;
    initActor(actor, sheet, x, y, vx, vy, 0.0, 0.0);
}

int32_t actorAge(const Actor& actor) { return FrameCounter - actor.birthFrame; }

// A birthFrame ahead of FrameCounter gives a negative age: the slot is taken, but the actor is not
// moved, drawn or hit until that frame comes.
bool isActorLive(const Actor& actor) { return actor.sheet && actorAge(actor) >= 0; }

CellRect actorHitBox(const Actor& actor) {
    if (!isActorLive(actor)) return makeCellRect(0, 0, 0, 0);
    const CellRect& h = actor.sheet->hitBox;
    return makeCellRect((int32_t)actor.x + h.x, (int32_t)actor.y + h.y, h.w, h.h);
}

bool actorsOverlap(const Actor& a, const Actor& b) {
    if (!b.sheet || b.sheet->hitBox.w == 0 || b.sheet->hitBox.h == 0) return false;
    CellRect A = actorHitBox(a), B = actorHitBox(b);
    if (A.w == 0 || A.h == 0 || B.w == 0 || B.h == 0) return false;
    // The -1 and strict comparisons make a one-pixel overlap a miss: 32-wide boxes at x 0 and 31
    // do not touch, at 30 they do.
    return B.x < A.x + A.w - 1 && B.x + B.w - 1 > A.x && B.y < A.y + A.h - 1 && B.y + B.h - 1 > A.y;
}

void updateActorRange(Actor* actors, int n) {
    assert(actors && n > 0);
    for (int i = 0; i < n; ++i) {
        Actor& a = actors[i];
        if (!isActorLive(a)) continue;
        a.x += a.vx;
        a.y += a.vy;
        a.angle += a.spin;
        const SpriteSheet& s = *a.sheet;
        if (s.sound == 0) continue;
        int32_t loop = s.frameTime * s.frameCount;
        if (loop <= 0) continue;
        int32_t age = actorAge(a);
        // Ages that start a loop: with 4 frames of 5 ticks, 0, 20, 40. A loopCount of 2 plays at 0
        // and 20, then stops since 40 / 20 is 2.
        if (age % loop != 0) continue;
        if (s.loopCount != 0 && age / loop >= s.loopCount) continue;
        int32_t handle = s.soundInPlace ? s.sound : PlatDuplicateSound(s.sound, 3);
        PlatPlaySound(handle, PLAY_ONCE);
    }
}

void drawActorRange(Actor* actors, int n) {
    assert(actors && n > 0);
    for (int i = 0; i < n; ++i) {
        Actor& a = actors[i];
        if (!isActorLive(a)) continue;
        int32_t age = actorAge(a);
        if (isAnimationFinished(*a.sheet, age)) {
            // A sheet that names itself as nextSheet takes neither branch: the actor keeps its
            // slot, still moving and hittable but no longer drawn.
            if (!a.sheet->nextSheet) {
                a.sheet = nullptr;
            } else if (a.sheet->nextSheet != a.sheet) {
                a.birthFrame = FrameCounter;
                a.sheet = a.sheet->nextSheet;
            }
            continue;
        }
        if (isEmptyCell(cellAt(*a.sheet, age))) continue;
        drawCell(*a.sheet, age, a.x - cameraX, a.y - cameraY, a.angle, a.scale, a.flip);
    }
}
