#pragma once
// The game's executable: options, start-up (store, resources, engine, the game's types and
// services, the first scene), the frame loop or the autoplay driver.
#include <optional>
#include <string>

namespace app {

// Runs the game as `glimmer` with these arguments; returns the process's exit code.
int runGlimmer(int argc, char** argv);

// Where assets/ is: $GLIMMER_ASSETS, else assets/ next to the binary (in the build tree, a
// link to the source's), else the installed share/glimmer-squad/assets beside its bin/.
// Nothing when none of them has the game's files. On Android: the empty root, the APK's
// own assets.
std::optional<std::string> findAssetsDir();

}  // namespace app
