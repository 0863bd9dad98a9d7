// kill_effects.h -- drawing-only aftermath of kills, level-ups and band starts, fed by what each
// frame observes of the rules' state; no rule reads it and it never plays a sound the rules play.
#pragma once

#include <cstdint>

#include "core/slot_counts.h"

struct GameSceneState;

const int kBurstSlots = 24;         // bursts alive at once; a kill that finds none is not drawn
const int kBossDeathFrames = 66;    // a boss's death, about a second at 60 frames per second
const int kKillBurstFrames = 24;    // an ordinary kill
const int kLevelUpFrames = 90;      // the LEVEL UP marker over the hero
const int kBannerFrames = 150;      // the band's name at its start
const int kProficiencySlotsSeen = 7;

enum BurstKind : int32_t { BURST_NONE, BURST_KILL, BURST_BOSS };

// One kill's aftermath: where the body was, in world pixels, and how old the burst is.
struct Burst {
    int32_t kind = BURST_NONE;
    int32_t age = 0;
    float x = 0.0f, y = 0.0f;  // top-left of the body
    int32_t w = 0, h = 0;      // the body's cell
    uint32_t seed = 0;
};

struct KillEffects {
    // What the previous frame showed, per enemy slot.
    uint8_t wasAlive[kEnemySlots] = {};
    uint8_t wasBoss[kEnemySlots] = {};
    float lastX[kEnemySlots] = {}, lastY[kEnemySlots] = {};
    int32_t lastW[kEnemySlots] = {}, lastH[kEnemySlots] = {};
    int32_t lastLevels[kProficiencySlotsSeen] = {};
    int32_t lastBand = -1;
    bool primed = false;

    Burst bursts[kBurstSlots];
    int32_t levelUpAge = -1;  // -1: not showing
    int32_t bannerAge = -1;
    int32_t bannerBand = 0;
    int32_t flashAge = -1;  // the white flash of a boss's death

    // Pictures, loaded with the scene's others.
    int32_t glow = -1;
    int32_t levelUpImage = -1;
    int32_t bannerImages[6] = {-1, -1, -1, -1, -1, -1};
};

// At scene set-up: forgets every effect and loads the pictures.
void loadKillEffects(KillEffects& fx);

// First in the frame's drawing: compares the enemies, the weapon levels and the band with what
// the previous frame showed and starts the bursts, the marker and the banner they call for.
// Reads the scene, changes only fx.
void observeKillEffects(KillEffects& fx, const GameSceneState& s);

// After the actors and effects: the bursts, debris and flashes; ages them.
void drawKillBursts(KillEffects& fx);

// After the HUD: the LEVEL UP marker over the hero and the band's banner; ages them.
void drawLevelUpAndBanner(KillEffects& fx, const GameSceneState& s);

// Bursts in use, for tests.
int liveBursts(const KillEffects& fx, int32_t kind);
