// test_environment.cpp -- the environment every test runs in: SDL's dummy video and audio drivers
// and the generated asset folder, unless the caller chose others.
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SEVENARMS_DATA", SEVENARMS_GAME_DIR, 0);
    return true;
}();

}  // namespace
