// record_watch.h -- what a player's game does to the records as it plays: a band's time and the
// whole game's checked against the bests at their clears, and the line the clear shows.
#pragma once

struct GameSceneState;

// After every frame body of any scene, with the scene's name: a whole game is one begun by NEW
// GAME at the title.
void watchRecordsAnyBody(const char* scene);
// Around each game-scene frame body (after the clock has ticked, for the second).
void watchRecordsBefore(const GameSceneState& s);
void watchRecordsAfter(const GameSceneState& s);
// Drawn over the clear sequence: "NEW RECORD" when a best fell, and in a time attack the time
// against the best run. Drawing only.
void drawClearNote(const GameSceneState& s);
