#pragma once
// Assets as plain files under a folder, read with the standard library: what the tests and
// the asset tools use. The game itself reads through the platform's reader.
#include "ports/AssetReader.h"

namespace engine {

class FileAssetReader final : public AssetReader {
public:
    explicit FileAssetReader(std::string dir) : dir_(std::move(dir)) {}
    std::optional<std::vector<unsigned char>> read(std::string_view relativePath) const override;
    const std::string& root() const override { return dir_; }

private:
    std::string dir_;
};

}  // namespace engine
