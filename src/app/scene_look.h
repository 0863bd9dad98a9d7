// scene_look.h -- drawing-only touches of the game scene: hit flash, charge glow, HUD panels,
// the broken heart, the Iron's stance and the ending's thanks. Nothing here is read by a rule.
#pragma once

#include <cstdint>

#include "app/kill_effects.h"
#include "core/slot_counts.h"
#include "player/player_state.h"
#include "sprite/actor.h"

struct GameSceneState;

// Pictures of the touches, loaded with the scene's others.
struct SceneLook {
    int32_t glow = -1;
    int32_t heroFlash = -1;
    int32_t brokenHeart = -1;
    int32_t hudLife = -1;
    int32_t hudArms = -1;
    int32_t thanks = -1;
    KillEffects fx;
    SpriteSheet throwPose;  // three frames for each of the fling, the overhead swing and the draw
};

void loadSceneLook(SceneLook& look);

// Frames since the player lost a heart, from the hurt timer the hit started; -1 when he is not
// hurt. Frame 0 is the frame of the hit.
int32_t framesSinceHit(const PlayerState& p);

// Whether the weapon in thrown slot `slot` was thrown charged, read from what the throw left:
// the damage and speed it gave the slot, the arrow's guidance, the bomb's damage.
bool thrownCharged(const Actor (&thrown)[kThrownSlots], const int32_t (&slotDamage)[kThrownSlots],
                   int slot);

// The enemies, with the Iron lifted onto the floor it stands on; the life bars lifted with it.
void drawEnemiesStanding(GameSceneState& s);
void drawLifeBarsStanding(GameSceneState& s);
// A glow and a short trail behind every weapon thrown charged; before the weapons themselves.
void drawChargedThrows(const GameSceneState& s);
// The aura of a complete charge, behind the player.
void drawChargeAura(const GameSceneState& s);
// For a few frames after a throw the hero is drawn in the throw pose of the weapon in hand: the
// player's actor is lent the pose sheet between these two calls around his drawing, and
// endThrowPose puts the rules' sheet and age back exactly.
const int kThrowPoseFrames = 9;
struct ThrowPoseLend {
    SpriteSheet* sheet = nullptr;
    int32_t birthFrame = 0;
    bool lent = false;
};
ThrowPoseLend beginThrowPose(GameSceneState& s);
void endThrowPose(GameSceneState& s, const ThrowPoseLend& lend);
// The pose cell (style * 3 + frame) shown this frame, or -1 for none.
int throwPoseCell(const GameSceneState& s);
// The white frames of a fresh hit over the player, and the red wash over the screen.
void drawHitFlash(const GameSceneState& s);
// Panels and labels under the HUD; before the hearts, window and gauge.
void drawHudPanels(const GameSceneState& s);
// The heart just lost, splitting and falling; after the hearts.
void drawHeartBreak(const GameSceneState& s);
// The ending's last words once the hero is past its letters.
void drawThanks(const GameSceneState& s);
