#pragma once
// The game's assets read through SDL_RWops, the one file API that also reaches inside an
// Android APK: there SDL_RWFromFile resolves a relative path in the package's assets, so the
// root is empty. On the desktop the root is the assets folder.
#include <SDL2/SDL_rwops.h>

#include "ports/AssetReader.h"

namespace platform {

class SdlAssetReader final : public engine::AssetReader {
public:
    explicit SdlAssetReader(std::string root) : root_(std::move(root)) {}
    std::optional<std::vector<unsigned char>> read(std::string_view relativePath) const override;
    const std::string& root() const override { return root_; }
    // The asset as an open stream (music is decoded while it plays), or null. The caller
    // closes it.
    SDL_RWops* open(std::string_view relativePath) const;

private:
    std::string root_;
};

}  // namespace platform
