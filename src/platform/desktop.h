// desktop.h -- what a desktop expects of the game's window: its icon, the player's own
// controller mappings, one clear line when the display cannot be reached, and a quick end when
// it is lost.
#pragma once

#include <string>

struct SDL_Window;

// The file of controller mappings, in SDL's text format, read from the data folder and from
// the player's config folder.
extern const char* const kControllerMappingsFile;

// Shows the game's 64 x 64 icon (icons/sevenarms-64.png in the asset folder) as the window's.
void PlatSetWindowIcon(SDL_Window* window);

// The player's config folder: $XDG_CONFIG_HOME/sevenarms, else $HOME/.config/sevenarms; empty
// when neither is set.
std::string PlatConfigFolder();
// Adds the mappings of gamecontrollerdb.txt in the data folder, then in the config folder, then
// again those of SDL_GAMECONTROLLERCONFIG, so that the player's environment has the last word.
// Needs the game controller subsystem started. Returns the number of new mappings (a mapping
// that replaces one SDL already had counts only when it came from the environment).
int PlatLoadControllerMappings(const std::string& dataFolder, const std::string& configFolder);

// With only DISPLAY set, asks SDL for X11 alone: probing Wayland as well prints the Wayland
// library's own complaints on stderr. An explicit SDL_VIDEODRIVER is left alone.
void PlatPreferDisplayDriver();
// Why SDL_Init failed: the unreachable display when video was asked for, else SDL's error.
std::string PlatStartFailure(bool videoAsked);

// The reason to give when SDL could open no window although a display was asked for, naming
// the X server or Wayland compositor that could not be reached.
std::string PlatNoDisplayReason(const char* driverChosen);

// From now on a display connection that breaks (the X server gone, the game's client killed)
// calls lost, which writes what must not be lost without touching the display, then prints one
// line and ends the process with status 1 at once, running no exit handlers. Call once the
// window is open; lost may be null.
void PlatWatchDisplay(void (*lost)());
