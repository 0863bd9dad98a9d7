// player_game.h -- whether this is a player's own game, the only one that reads and writes saves
// and records and takes the player's assists. Never in --play, --record, replay, bots or tests
// (a test that checks saving turns it on for itself).
#pragma once

extern bool playerGame;
