// bomb.cpp -- the bomb's launch, fall, wall bounce and landing; it always lies in thrown slot 0.
#include "weapons/thrown_weapons.h"
#include "weapons/weapon_throw.h"

namespace {

// Moves the bomb in thrown slot 0 while it is the current weapon. updateBombArc handles launch and
// vertical flight, and bombVersusTiles turns it at walls and stops it on floors. Vertical speed is
// not stored but is the gap between b.y and bombPrevY, so changing either one alters the motion.
const float kBombGravity = 0.5f;
const float kBombLaunch = 8.0f;
const int kBombCell = 32;

bool solid(const StageMap& map, int band, int px, int py) { return tileAt(map, band, px, py) != 0; }

}  // namespace

void updateBombArc(Actor (&thrownWeapons)[kThrownSlots], int32_t input, int32_t prevInput) {
    WeaponSystem& ws = *weaponSystem;
    if (ws.currentKind != Bomb) return;
    Actor& b = thrownWeapons[0];
    if (ws.bombAirborne) {
        float t = b.y;
        // After launch the gap is -8, so the first step is -7.5 and the rise shrinks by 0.5 a
        // frame until the sixteenth step is 0.
        float d = (b.y - ws.bombPrevY) + kBombGravity;
        b.y = b.y + d;
        ws.bombPrevY = t;
    }
    bool trigger = false;
    for (int32_t bit : kThrowButtons) {
        bool pressed = !ws.charged && (input & bit) && !(prevInput & bit);
        bool released = (prevInput & bit) && !(input & bit);
        if (pressed || released) trigger = true;
    }
    if (trigger && !ws.bombAirborne && !ws.bombLaunched) {
        ws.bombAirborne = 1;
        ws.bombLaunched = 1;
        ws.bombPrevY = b.y;
        b.y = b.y - kBombLaunch;
    }
}

void bombVersusTiles(const StageMap& map, Actor (&thrownWeapons)[kThrownSlots], int band) {
    WeaponSystem& ws = *weaponSystem;
    if (ws.currentKind != Bomb) return;
    Actor& b = thrownWeapons[0];
    const int bx = (int)b.x, by = (int)b.y;
    const int bottom = by + kBombCell - 1;
    if (solid(map, band, bx, by) || solid(map, band, bx, bottom)) b.vx = -b.vx;
    if (solid(map, band, bx + kBombCell, by) || solid(map, band, bx + kBombCell, bottom))
        b.vx = -b.vx;
    // Placing the previous y one pixel above cancels the rise, so the next airborne step moves
    // down by 1.5.
    if (solid(map, band, bx, by) || solid(map, band, bx + kBombCell, by)) ws.bombPrevY = b.y - 1.0f;
    if (solid(map, band, bx + 5, by + kBombCell) || solid(map, band, bx + 27, by + kBombCell)) {
        ws.bombAirborne = 0;
        b.vx = b.vy = 0.0f;
        if (b.y != 0.0f) b.y -= (float)((int)b.y % kTile);
    }
    // Landing leaves bombLaunched set, so another launch has to wait until the slot is empty.
    if (!b.sheet) {
        ws.bombAirborne = 0;
        ws.bombLaunched = 0;
    }
}
