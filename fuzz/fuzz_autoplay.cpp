// An autoplay script as the driver runs it against the real game: every command parsed, its
// targets resolved and its input played through hit-testing. The game starts on the main
// menu with no ad ever ready, as the end-to-end tests start it, unless comment lines at the
// top say otherwise: "#fuzz scene NAME" (as --scene does) and "#fuzz ads fill" (as --ads
// does). Nothing leaves the process (a dump or a screenshot goes nowhere), and an input's
// frames are bounded, as if the window were closed after a while: a script may wait a day.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "StoreDouble.h"
#include "app/Autoplay.h"

namespace {

constexpr int kFrameBudget = 1200;  // 20 s of game time

struct Start {
    std::string scene = "MainMenu";
    bool adsFill = false;
};

Start startOf(const std::string& script) {
    Start start;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line) && line.rfind("#fuzz ", 0) == 0;) {
        if (line.rfind("#fuzz scene ", 0) == 0) start.scene = line.substr(12);
        else if (line == "#fuzz ads fill") start.adsFill = true;
    }
    return start;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Key names are read through SDL's keyboard, which its video subsystem sets up.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Start start = startOf(text);
    fuzz::FuzzGame game(std::make_unique<testing_fixtures::StoreDouble>(), start.adsFill);
    if (!game.load(start.scene)) return 0;  // a scene that is not there, as --scene would say
    int frames = 0;
    app::Autoplay driver(game.engine(), {[&] {
                                             if (++frames > kFrameBudget) return false;
                                             game.frames(1);
                                             return true;
                                         },
                                         [](const std::string&) { return engine::Status{}; },
                                         [](const std::string&, const std::string&) { return engine::Status{}; }});
    std::istringstream script(text);
    std::ostringstream err;
    const int code = driver.run(script, err);
    if (fuzz::FuzzGame::showsLog()) std::fprintf(stderr, "autoplay: exit %d %s", code, err.str().c_str());
    if (code != 0 && code != 1) __builtin_trap();
    if (code == 1 && err.str().empty()) __builtin_trap();  // a failed script says why
    return 0;
}
