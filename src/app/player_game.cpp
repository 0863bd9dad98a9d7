// player_game.cpp -- off until the game's entry knows a player plays it.
#include "app/player_game.h"

bool playerGame = false;
