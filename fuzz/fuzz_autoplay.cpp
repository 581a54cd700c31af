// An autoplay script as the driver runs it against the real game from the main menu: every
// command parsed, its targets resolved and its input played through hit-testing. Nothing
// leaves the process (a dump or a screenshot goes nowhere), and an input's frames are
// bounded, as if the window were closed after a while: a script may wait a day.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "app/Autoplay.h"

namespace {
constexpr int kFrameBudget = 1200;  // 20 s of game time
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Key names are read through SDL's keyboard, which its video subsystem sets up.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame game;
    if (!game.load("MainMenu")) __builtin_trap();
    int frames = 0;
    app::Autoplay driver(game.engine(), {[&] {
                                             if (++frames > kFrameBudget) return false;
                                             game.frames(1);
                                             return true;
                                         },
                                         [](const std::string&) { return true; },
                                         [](const std::string&, const std::string&) { return true; }});
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream err;
    const int code = driver.run(script, err);
    if (code != 0 && code != 1) __builtin_trap();
    if (code == 1 && err.str().empty()) __builtin_trap();  // a failed script says why
    return 0;
}
