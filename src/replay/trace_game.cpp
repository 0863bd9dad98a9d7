// trace_game.cpp -- the game scene's keys in a trace line.
#include "replay/trace_game.h"

#include "app/end_sequence.h"
#include "app/game_scene.h"
#include "app/tool_hooks.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "player/player_graphics.h"
#include "weapons/weapon_system.h"

namespace {

// Writes the running game scene's state as JSON members, each led by a comma, into an object the
// caller has opened and will close. traceGameKeys reads the scene, the player, the weapon system
// and the end sequence through their global pointers and changes none of them. A pose is named by
// comparing the address of the player's sheet with the known sheets; no match gives null.
const char* poseName(const GameSceneState& s, const SpriteSheet* sheet) {
    if (!sheet) return nullptr;
    if (sheet == &playerGraphics->standSheet) return "stand";
    if (sheet == &s.runSheet) return "run";
    if (sheet == &playerGraphics->jumpSheet) return "jump";
    if (sheet == &playerGraphics->damageSheet) return "damage";
    if (sheet == &s.deathSheet) return "death";
    if (sheet == &s.deadSheet) return "dead";
    return nullptr;
}

// A slot counts as in use when its sheet is set. N comes from the array itself, so the whole pool
// is scanned.
template <int N>
int occupied(const Actor (&actors)[N]) {
    int count = 0;
    for (const Actor& a : actors) count += a.sheet != nullptr;
    return count;
}

// The value goes out unescaped, so it must hold no quotes or backslashes.
void quoted(std::FILE* out, const char* key, const char* value) {
    if (value)
        std::fprintf(out, ",\"%s\":\"%s\"", key, value);
    else
        std::fprintf(out, ",\"%s\":null", key);
}

}  // namespace

void traceGameKeys(std::FILE* out, bool withEnemies) {
    // Without an active scene nothing is written, and the caller's line stays valid. With one, the
    // other global pointers are used without a test and must be set.
    const GameSceneState* gs = activeGameScene;
    if (!gs) return;
    const GameSceneState& s = *gs;
    const Actor& p = s.playerActors[0];
    const PlayerState& ps = s.playerState;
    const WeaponSystem& w = *weaponSystem;
    std::fprintf(out, ",\"band\":%d,\"px\":%.9g,\"py\":%.9g,\"vx\":%.9g,\"vy\":%.9g", s.band,
                 (double)p.x, (double)p.y, (double)p.vx, (double)p.vy);
    quoted(out, "pose", poseName(s, p.sheet));
    std::fprintf(out,
                 ",\"flip\":%d,\"hearts\":%d,\"air\":%d,\"hurt\":%d,\"inv\":%d,\"dead\":%d,"
                 "\"clear\":%d,\"cam\":%.9g,\"kind\":%d,\"lvl\":%d,\"pts\":%d,\"charged\":%d",
                 p.flip, ps.hearts, ps.playerAirborne, ps.hurt, ps.invulnerable, ps.dead,
                 s.stageCleared, (double)cameraX, w.currentKind, w.currentLevel,
                 w.proficiencyPoints, w.charged);
    std::fprintf(out, ",\"enemies\":%d,\"shots\":%d,\"thrown\":%d,\"items\":%d,\"seq\":%d",
                 occupied(s.enemies), occupied(s.enemyShots), occupied(s.thrownWeapons),
                 occupied(s.items), endSequence->sequenceStep);
    quoted(out, "music", PlatSoundPlaying(s.musicHandle) ? PlatSoundFile(s.musicHandle) : nullptr);
    if (!withEnemies) return;
    std::fprintf(out, ",\"e\":[");
    bool first = true;
    for (int i = 0; i < kEnemySlots; ++i) {
        const Actor& e = s.enemies[i];
        if (!e.sheet) continue;
        // Carries the slot number because empty slots are skipped: with slots 0 and 2 in use the
        // entries start with 0 and 2, so an enemy can be followed from line to line.
        std::fprintf(out, "%s[%d,%d,%.9g,%.9g,%d]", first ? "" : ",", i, enemySystem->kind[i],
                     (double)e.x, (double)e.y, s.enemyHp[i]);
        first = false;
    }
    std::fprintf(out, "]");
}
