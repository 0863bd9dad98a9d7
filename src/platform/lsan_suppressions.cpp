// lsan_suppressions.cpp -- sanitizer builds only: leaks LeakSanitizer finds in system libraries
// that SDL loads (memory they keep to the end and never free), so that a clean run exits 0.
#include "platform/sanitizer.h"

#if PLAT_ADDRESS_SANITIZER

int PlatSanitizerSupport = 1;

extern "C" const char* __lsan_default_suppressions() {
    return
        // D-Bus, which SDL opens on X11 for the screensaver and input methods.
        "leak:libdbus-1.so\n"
        // Mesa's EGL and GL drivers behind SDL's offscreen and X11 video drivers.
        "leak:libEGL.so\n"
        "leak:libEGL_mesa.so\n"
        "leak:libGLX.so\n"
        "leak:libGLX_mesa.so\n"
        "leak:libGLdispatch.so\n"
        "leak:libgallium\n"
        "leak:swrast_dri.so\n"
        "leak:libLLVM\n";
}

// The list above is expected to match; a clean run prints nothing.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// Libraries stay loaded to the end, so that a leak inside one is reported under its library's
// name and the list above can match it: SDL unloads its GL and EGL libraries when it quits.
extern "C" int dlclose(void*) { return 0; }

#endif
