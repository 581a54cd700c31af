#pragma once
// The command line of `glimmer`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "houseads/HouseAdSdk.h"
#include "ports/Result.h"

namespace app {

struct Options {
    std::string dataDir;                  // --data-dir DIR
    std::string picturesDir;              // --pictures-dir DIR
    int windowW = 1280, windowH = 720;    // --window WxH
    bool fullscreen = false;              // --fullscreen
    bool headless = false;                // --headless
    std::string scene;                    // --scene NAME
    std::optional<engine::DateTime> now;  // --now "YYYY-MM-DD HH:MM:SS"
    std::string autoplay;                 // --autoplay FILE
    std::string sceneDir;                 // --scene-dir DIR (tests: scene files found there first)
    std::string frameStats;               // --frame-stats FILE
    platform::HouseAdSdk::Fill ads = platform::HouseAdSdk::Fill::Fill;  // --ads fill|empty|slow
    std::string descriptorUrl;                // --descriptor-url URL (the promotion descriptor's address)
    std::string dumpOnExit;                   // --dump-on-exit FILE (the autoplay dump, written when the game quits)
    std::optional<std::uint64_t> monkeySeed;  // --monkey SEED:COUNT
    long long monkeyCount = 0;
    bool monkeyPad = false;  // --monkey SEED:COUNT:pad: the controller alone
    bool help = false;       // --help
};

// The options, or what is wrong with the command line.
engine::Result<Options> parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace app
