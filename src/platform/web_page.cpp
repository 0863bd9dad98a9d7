// web_page.cpp -- what the web page asks of the platform directly: the full-screen button.
#ifdef __EMSCRIPTEN__
#include "platform/sdl_window.h"

// Called from the button's click, so the browser lets the page go full screen; the choice is kept
// as F11's is.
extern "C" void sevenarmsWebToggleFullscreen() { sdlWindowToggleFullscreen(); }
#endif
