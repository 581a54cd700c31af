#pragma once
// Where the game's files come from. The engine reads every asset (scene data, the
// catalogue, pictures) through this, by a relative forward-slash path
// ("scenes/MainMenu.json", "Deco/dresses/d4.svg"), so that the platform decides what a path
// means: a folder on the desktop, the APK's packed assets on Android.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    // The whole file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::vector<unsigned char>> read(std::string_view relativePath) const = 0;
    // Where the paths are resolved, for log lines and as the assets' identity.
    virtual const std::string& root() const = 0;
};

}  // namespace engine
