// assist_play.h -- the assists around the game scene's rules: pacing, hearts, the shield, the
// virtual throw button, skipped sequences and the kept weapon levels. With every assist off each
// call leaves the game exactly as the rules make it.
#pragma once

#include <cstdint>

struct GameSceneState;

// The most hearts the rules let the hero carry.
const int32_t kAssistMaxHearts = 12;

// At every game-scene set-up: a player's own game takes the assists from the settings (nothing
// else does); every game sets the pacing speed from them and forgets what the assists carried
// between frames.
void startSceneAssists();
// After the scene's loop: the menus run at full speed.
void endSceneAssists();

// First thing in the frame body: the extra hearts on a band's first frame, and invincibility's
// shield (the rules see an invulnerable hero, whose invulnerability count stands still).
void assistsBeforeFrame(GameSceneState& s);
// Just before the frame's invariant check: the shield lifted again, and an invincible hero who
// dropped below the screen put back where he last stood, before the fall line takes his hearts.
void assistsAfterFrame(GameSceneState& s);

// The input word the rules read this frame. The tap and auto charges hold one throw button
// virtually; hold passes the word through.
int32_t assistedInput(int32_t input);

// Sequence steps to run this frame: the rules' two, or with skip sequences on and a throw or a
// jump pressed this frame while a sequence runs (begun in an earlier frame), as many as it has
// left.
int assistedEndSteps(const GameSceneState& s);

// The game-over penalty (loseProficiencyOnGameOver); with keep level on, the levels and points
// it takes are given back before anything after the game over (Continue, a save) sees them.
void assistedGameOverPenalty();
