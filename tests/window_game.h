// window_game.h -- the real game in a window on an X display of the test's own, as a player
// starts it and types.
#pragma once

#include <fstream>
#include <string>

#include "run_command.h"
#include "xvfb_display.h"

// Writes `script` and runs it: the game with `env` (assignments) and `gameArgs`, then `keys`, a
// shell fragment run once the window is up and focused, with $pid the game's process.
// `outerEnv` is set for the whole script (TMPDIR, say).
inline Result playInOwnWindow(const std::string& script, const std::string& env,
                              const std::string& gameArgs, const std::string& keys,
                              const std::string& outerEnv = "") {
    XvfbDisplay display;
    if (display.name().empty()) return {-1, "Xvfb did not start"};
    std::ofstream(script) << "env -u SDL_VIDEODRIVER " << env << " ./sevenarms " << gameArgs
                          << " &\n"
                          << "pid=$!\n"
                          << "w=$(xdotool search --sync --name 'Seven Arms' | head -1)\n"
                          << "xdotool windowfocus --sync $w\n"
                          << "sleep 1\n"
                          << keys << "\n"
                          << "wait $pid\n";
    return runCommand("env " + outerEnv + " DISPLAY=" + display.name() + " sh " + script, 120);
}
