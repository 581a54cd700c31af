#pragma once
// The game's executable: options, start-up (store, resources, engine, the game's types and
// services, the first scene), the frame loop or the autoplay driver.
#include <functional>
#include <optional>
#include <string>

namespace app {

// What one frame cost, as --frame-stats writes it, with its wall-clock time and the screen
// it showed (for benchmarks that run the game in a process of their own).
struct FrameRecord {
    long long frame = 0;
    double cpuMs = 0, wallMs = 0;
    long long drawnPixels = 0;
    unsigned misses = 0;
    std::string scene;
};
using FrameObserver = std::function<void(const FrameRecord&)>;

// Runs the game as `glimmer` with these arguments, in a game context of its own; returns the
// process's exit code. The observer, if any, hears of every frame; moreTypes, if any,
// registers a test build's own component types beside the game's.
int runGlimmer(int argc, char** argv, const FrameObserver& observer = {}, const std::function<void()>& moreTypes = {});

// Where assets/ is: $GLIMMER_ASSETS, else assets/ next to the binary (in the build tree, a
// link to the source's), else the installed share/glimmer-squad/assets beside its bin/.
// Nothing when none of them has the game's files. On Android: the empty root, the APK's
// own assets.
std::optional<std::string> findAssetsDir();

}  // namespace app
