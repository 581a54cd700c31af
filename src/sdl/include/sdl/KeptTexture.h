#pragma once
// A texture that a cache of the renderer keeps between frames, and what it costs.
#include <cstddef>
#include <cstdint>

#include "sdl/SdlHandle.h"

namespace platform {

struct KeptTexture {
    TextureHandle texture;  // none: nothing to draw (a picture that could not be made)
    int w = 0, h = 0;       // the texture's size
    bool opaque = false;
    size_t bytes = 0;
    std::uint64_t lastUsed = 0;  // the frame that last drew it
    std::uint64_t serial = 0;    // names it in the display list
};

}  // namespace platform
