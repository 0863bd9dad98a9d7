// touch_input.h -- the page's touch controls as the game's actions: what is held, what was pressed
// since the last pump, and whether the player is playing by touch.
#pragma once

#include <cstdint>

// A control of the page went down or up; action is a BindAction (ACTION_LEFT .. ACTION_PAUSE),
// others are ignored. A touch marks touch as in use.
void PlatTouchAction(int action, bool down);
// The game's bits of the actions held now (ACTION_JUMP gives PAD_Z, ACTION_THROW PAD_X).
int32_t PlatTouchHeldBits();
// The actions (1 << action) pressed since the last call, so that a tap shorter than a frame
// still counts; the backend takes them once per pump.
int PlatTouchTakePresses();
// The bits of the given pressed actions, as PlatTouchHeldBits gives held ones.
int32_t PlatTouchBitsOf(int actions);
// Whether the prompts should speak of taps: set by a touch, cleared by a key or a button.
bool PlatTouchInUse();
void PlatTouchSetInUse(bool inUse);
// Lets every control go (the page lost its touches, or the game starts again).
void PlatTouchReleaseAll();
