// invariants.cpp -- what must hold of the game scene after every frame body.
#include "app/invariants.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "enemies/enemy_system.h"
#include "player/player_graphics.h"
#include "weapons/weapon_system.h"

namespace {

// A count rather than a flag, so records may nest: with two alive, ending one leaves the check off
// until the other ends too.
int checksOff = 0;  // live InvariantChecksOff records

// Positions beyond this are far outside any band.
const float kWorldLimit = 1e6f;

// Always returns false, so a failed rule can write its message and leave in one return statement.
// A null why or a size of 0 skips the text but still reports the failure; a message that is too
// long is cut and still terminated.
bool broken(char* why, int size, const char* fmt, ...) {
    if (why && size > 0) {
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(why, (size_t)size, fmt, ap);
        va_end(ap);
    }
    return false;
}

bool finiteActor(const Actor& a) {
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.vx) && std::isfinite(a.vy) &&
           std::isfinite(a.angle) && std::isfinite(a.spin) && std::isfinite(a.scale);
}

template <int N>
bool actorsSound(const Actor (&actors)[N], const char* what, char* why, int size) {
    for (int i = 0; i < N; ++i) {
        const Actor& a = actors[i];
        // A null sheet marks an empty slot, so whatever position or speed is left in it is not
        // judged.
        if (!a.sheet) continue;
        // This has to come before the distance test: a comparison with NaN is false, so a NaN
        // position would pass the limit unnoticed.
        if (!finiteActor(a))
            return broken(why, size, "%s[%d] has a position or speed that is not finite", what, i);
        if (a.sheet->frameCount <= 0 || a.sheet->columns <= 0)
            return broken(why, size, "%s[%d] shows a sheet with no frames (image %d)", what, i,
                          a.sheet->image);
        if (std::fabs(a.x) > kWorldLimit || std::fabs(a.y) > kWorldLimit)
            return broken(why, size, "%s[%d] is far out of the world at %g,%g", what, i,
                          (double)a.x, (double)a.y);
    }
    return true;
}

// Heart is refused separately from the range, so it can lie in an item slot yet never count as the
// weapon in hand.
bool heldKind(int32_t k) { return k >= Knife && k <= Secret && k != Heart; }

}  // namespace

// Tries the rules in order and stops at the first broken one, so why describes a single failure
// even when several hold. The singletons are dereferenced without a test and must have been
// created first.
bool checkInvariants(const GameSceneState& s, char* why, int size) {
    const PlayerState& ps = s.playerState;
    const WeaponSystem& ws = *weaponSystem;
    if (s.band < 0 || s.band >= kBandCount) return broken(why, size, "band %d", s.band);
    if (endSequence->savedBand < 0 || endSequence->savedBand >= kBandCount)
        return broken(why, size, "savedBand %d", endSequence->savedBand);
    // A fall sets the hearts to 0 and the damage pending from it takes one more: -1 is a dead
    // hero's count, and only his.
    if (ps.hearts < -1 || ps.hearts > 12) return broken(why, size, "hearts %d", ps.hearts);
    if (ps.hearts == -1 && !ps.dead) return broken(why, size, "hearts -1 while alive");
    if (!s.playerActors[0].sheet) return broken(why, size, "the player actor has no sheet");
    // The hero is drawn on odd invulnerability counts: at rest the count must leave him shown.
    if (!ps.invulnerable && playerGraphics->invulnerableTimer % 2 == 0)
        return broken(why, size, "the hero is invisible (invulnerability count %d at rest)",
                      playerGraphics->invulnerableTimer);
    // The chain stops at the first array that fails, which leaves that array's message in why; the
    // plain false below needs no text of its own.
    if (!actorsSound(s.playerActors, "playerActors", why, size) ||
        !actorsSound(s.thrownWeapons, "thrownWeapons", why, size) ||
        !actorsSound(s.enemies, "enemies", why, size) ||
        !actorsSound(s.enemyShots, "enemyShots", why, size) ||
        !actorsSound(s.effects, "effects", why, size) ||
        !actorsSound(s.explosions, "explosions", why, size) ||
        !actorsSound(s.items, "items", why, size) ||
        !actorsSound(s.blockActors, "blockActors", why, size))
        return false;
    for (int i = 0; i < kEnemySlots; ++i) {
        if (!s.enemies[i].sheet) continue;
        int k = enemySystem->kind[i];
        // The range test must precede the next rule, which uses k as an index into kEnemyKinds.
        if (k < 0 || k >= kEnemyKindCount) return broken(why, size, "enemy %d has kind %d", i, k);
        // Checked one way only: a flagged enemy must be of a boss kind, but a boss kind without
        // the flag passes.
        if (s.bossFlags[i] && !kEnemyKinds[k].boss)
            return broken(why, size, "enemy %d kind %d flagged boss", i, k);
    }
    for (int i = 0; i < kItemSlots; ++i)
        if (s.items[i].sheet && (s.itemKinds[i] < 0 || s.itemKinds[i] > Secret))
            return broken(why, size, "item %d has kind %d", i, s.itemKinds[i]);
    if (!heldKind(ws.currentKind))
        return broken(why, size, "weapon in hand is kind %d", ws.currentKind);
    // Both ends are allowed, so 0 and 99 pass and 100 fails; the proficiency levels below share
    // this range.
    if (ws.currentLevel < 0 || ws.currentLevel > 99)
        return broken(why, size, "weapon level %d", ws.currentLevel);
    for (int i = 0; i < 7; ++i)
        if (ws.proficiencyLevels[i] < 0 || ws.proficiencyLevels[i] > 99)
            return broken(why, size, "proficiency level %d of slot %d", ws.proficiencyLevels[i], i);
    if (ws.proficiencyPoints < 0)
        return broken(why, size, "proficiency points %d", ws.proficiencyPoints);
    // The bomb's flight, fuse and blast are all kept for slot 0.
    for (int k = 1; k < kThrownSlots; ++k)
        if (s.thrownWeapons[k].sheet == &ws.bombSheet)
            return broken(why, size, "a bomb in thrown slot %d", k);

    // Both endings count on this one step. Taken together, the next rules demand that at step 0
    // there is neither a clear nor a death, and that at a positive step there is exactly one of
    // them.
    const int seq = endSequence->sequenceStep;
    if (seq > 0 && !s.stageCleared && !ps.dead)
        return broken(why, size, "the sequence runs (step %d) with neither a clear nor a death",
                      seq);
    if (ps.dead && seq == 0) return broken(why, size, "dead, but the game over did not start");
    if (s.stageCleared && seq == 0)
        return broken(why, size, "cleared, but the stage clear did not start");
    if (s.stageCleared && ps.dead) return broken(why, size, "a stage clear while dead");
    // The margin of 2 is one frame's worth of steps past the last: 1322 still passes for a clear
    // and 1323 is reported as stuck. A game over likewise passes up to 842.
    if (s.stageCleared && seq > kClearLastStep + 2)
        return broken(why, size, "stage clear stuck at %d", seq);
    if (ps.dead && seq > kGameOverLastStep + 2)
        return broken(why, size, "game over stuck at %d", seq);
    return true;
}

InvariantChecksOff::InvariantChecksOff() { ++checksOff; }
InvariantChecksOff::~InvariantChecksOff() { --checksOff; }

// With NDEBUG defined the whole check is compiled out, so nothing in play may depend on it having
// run.
void assertInvariants(const GameSceneState& s) {
#ifndef NDEBUG
    // Tested before the scene is read, so a state built on purpose by a test is not examined at
    // all.
    if (checksOff > 0) return;
    char why[256];
    if (checkInvariants(s, why, (int)sizeof why)) return;
    std::fprintf(stderr, "game scene invariant broken: %s\n", why);
    std::abort();
#else
    (void)s;
#endif
}
