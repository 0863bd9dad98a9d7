// assist_look.h -- the access options of the game scene's drawing: outlined shots and hero (high
// contrast) and a larger HUD. Drawing only: no rule reads what these draw.
#pragma once

struct GameSceneState;

// A player's own game with the setting on (read each frame, so the pause menu's change shows
// at once); off in replay, bots and tests unless a test plays a player's game.
bool highContrastOn();
bool largeHudOn();

// Right before the shots are drawn: a dark ring around every enemy shot and thrown weapon, and a
// bright frame around each enemy shot.
void drawShotOutlines(const GameSceneState& s);
// Right before the hero is drawn (after the throw pose is lent): his dark ring, on the frames he
// shows.
void drawHeroOutline(const GameSceneState& s);

// Around the HUD's drawing: with the large HUD on, everything between is drawn larger.
void beginLargeHud();
void endLargeHud();
// The screen rectangle a HUD rectangle covers as drawn: grown with the large HUD on.
void largeHudRect(int& x, int& y, int& w, int& h);
