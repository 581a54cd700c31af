/*
 * Reads a whole file below a folder into bytes; one that cannot be opened gives nullopt, an empty
 * one an empty vector.
 */
#include "FileAssetReader.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<unsigned char>> FileAssetReader::read(std::string_view relativePath) const {
    std::ifstream in(dir_ + "/" + std::string(relativePath), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine
