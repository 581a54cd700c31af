#pragma once
// The game's executable: options, start-up (store, resources, engine, the game's types and
// services, the first scene), the frame loop or the autoplay driver.
#include <string>

namespace app {

// Runs the game as `glimmer` with these arguments; returns the process's exit code.
int runGlimmer(int argc, char** argv);

// Where assets/ is: $GLIMMER_ASSETS, next to the binary, ../share/glimmer-squad/assets
// beside it, or the source tree the build came from.
std::string findAssetsDir();

}  // namespace app
