// frame_loop.h -- the loop every scene runs: present, pump, clear, Escape check, body, count,
// present.
#pragma once

// The body returns false to end the loop after choosing what comes next.
using FrameBody = bool (*)(void* scene);

// Runs frames until the body, the window, Escape or the display ends them.
// sceneName names the screen for tools ("title", "prompt", "game", "gameover"). The game scene
// also pauses when the platform asks (PlatPauseRequest): the loop then keeps pumping, runs the
// pause menu over the last picture dimmed, and runs no body until the menu or the same request
// resumes; Escape on the pause menu and closing the window still end it. With the player's
// confirm_quit, Escape asks first.
void runFrameLoop(const char* sceneName, FrameBody body, void* scene);

// From a frame body: after this frame the loop holds the scene and opens the menu on `screen`
// (a MenuScreen) over it, as the title opens the options.
void frameLoopOpenMenu(int screen);

// True once after the pause menu's QUIT TO TITLE ended a scene; the entry then starts the next
// game from the state the program starts with.
bool frameLoopTakeQuitToTitle();

// Name of the scene whose loop is running, or null between scenes.
extern const char* runningSceneName;
