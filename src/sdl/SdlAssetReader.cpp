#include "sdl/SdlAssetReader.h"

namespace platform {

SDL_RWops* SdlAssetReader::open(std::string_view relativePath) const {
    const std::string path = root_.empty() ? std::string(relativePath) : root_ + "/" + std::string(relativePath);
    return SDL_RWFromFile(path.c_str(), "rb");
}

std::optional<std::vector<unsigned char>> SdlAssetReader::read(std::string_view relativePath) const {
    SDL_RWops* rw = open(relativePath);
    if (!rw) return std::nullopt;
    // Read to the end rather than trusting the size: a stream may not know it, and a
    // folder opened by mistake reports a nonsense one.
    std::vector<unsigned char> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && size < (Sint64(1) << 28)) bytes.reserve(static_cast<size_t>(size));
    unsigned char chunk[16384];
    for (size_t n; (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    SDL_RWclose(rw);
    return bytes;
}

}  // namespace platform
