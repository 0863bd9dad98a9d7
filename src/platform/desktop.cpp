// desktop.cpp -- window icon, controller mappings, the no-display reason and a display lost.
#include "platform/desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/image_file_checks.h"
#include "platform/saved_file.h"

// Supplies SDL with the window icon, extra controller mappings and a video driver hint, and words
// the message for a display that cannot be reached. Mappings go in from the data folder, the
// config folder and then the environment, each able to replace what came before. The display
// functions read the same environment variables and treat an empty one as unset. The driver hint
// has to be given before SDL starts its video.
const char* const kControllerMappingsFile = "gamecontrollerdb.txt";

namespace {

// SDL's community file is about half a megabyte; anything far larger is not a mapping file.
const off_t kMaxMappingsBytes = 16 << 20;

int addMappingsFile(const std::string& folder) {
    if (folder.empty()) return 0;
    std::string path = folder + (folder.back() == '/' ? "" : "/") + kControllerMappingsFile;
    // A missing file is normal and passes silently. The type is checked before SDL opens the path,
    // since opening a FIFO could block.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxMappingsBytes) {
        std::fprintf(stderr, "sevenarms: %s ignored: not a mappings file\n", path.c_str());
        return 0;
    }
    int n = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (n < 0) {
        std::fprintf(stderr, "sevenarms: %s: %s\n", path.c_str(), SDL_GetError());
        return 0;
    }
    return n;
}

// SDL reads the variable at start-up; reading it again after the files lets it win over them.
int addMappingsFromEnvironment() {
    const char* text = std::getenv("SDL_GAMECONTROLLERCONFIG");
    if (!text || !*text) return 0;
    int n = 0;
    std::string all = text;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        // SDL answers 1 for a new mapping, 0 for a replaced one and -1 for an error, so
        // replacements count here and bad lines are passed over.
        if (!line.empty() && line[0] != '#' && SDL_GameControllerAddMapping(line.c_str()) >= 0) ++n;
        // After a last line without a newline this is size + 1, which ends the loop.
        start = end + 1;
    }
    return n;
}

}  // namespace

void PlatSetWindowIcon(SDL_Window* window) {
    if (!window) return;
    SDL_Surface* icon = PlatLoadPicture("icons/sevenarms-64.png");
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

std::string PlatConfigFolder() {
    char folder[1024];
    return playerFilePath(PlayerFolder::Settings, nullptr, folder, sizeof folder) ? folder : "";
}

int PlatLoadControllerMappings(const std::string& dataFolder, const std::string& configFolder) {
    int n = addMappingsFile(dataFolder);
    n += addMappingsFile(configFolder);
    n += addMappingsFromEnvironment();
    return n;
}

void PlatPreferDisplayDriver() {
#ifdef _WIN32
    return;  // Windows has one display driver; X11's variables may be wine's
#endif
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((asked && *asked) || (wayland && *wayland) || !(x11 && *x11)) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

std::string PlatStartFailure(bool videoAsked) {
    std::string sdl = SDL_GetError();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!videoAsked || (asked && *asked)) return sdl;
    std::string why = PlatNoDisplayReason(nullptr);
    return sdl.empty() ? why : why + " (" + sdl + ")";
}

std::string PlatNoDisplayReason(const char* driverChosen) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string where;
    if (x11 && *x11) where = std::string("the X server at DISPLAY=") + x11;
    if (wayland && *wayland)
        where += (where.empty() ? "" : " or ") + std::string("the Wayland compositor ") + wayland;
    if (where.empty()) where = "any display";
    std::string why = "cannot reach " + where;
    if (driverChosen && *driverChosen)
        why += std::string(" (SDL fell back to ") + driverChosen + ")";
    return why;
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

void (*displayLost)() = nullptr;

// Xlib calls this when the connection breaks and exits once it returns; exit() would run the
// static destructors under threads still at work. The outputs are written, then the process
// ends at once.
[[noreturn]] void endForLostDisplay(const char* what) {
    if (displayLost) displayLost();
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "sevenarms: lost the display%s%s (%s); the game ends\n", name ? " " : "",
                 name ? name : "", what);
    std::fflush(stderr);
    _exit(1);
}

int onDisplayBroken(Display*) { endForLostDisplay("the connection broke"); }

// Xlib's own handler exits on any error, as when the window is destroyed under the game; SDL
// sets its own around the requests it expects to fail, and puts this one back after.
int onDisplayError(Display* d, XErrorEvent* e) {
    char text[80] = "";
    XGetErrorText(d, e->error_code, text, sizeof text);
    endForLostDisplay(text[0] ? text : "a request failed");
}

}  // namespace

void PlatWatchDisplay(void (*lost)()) {
    displayLost = lost;
    XSetIOErrorHandler(onDisplayBroken);
    XSetErrorHandler(onDisplayError);
}
#else
void PlatWatchDisplay(void (*)()) {}
#endif
