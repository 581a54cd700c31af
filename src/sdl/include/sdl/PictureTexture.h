#pragma once
// A picture as a texture. The texture holds only the part of the picture that is not
// transparent, at (offX, offY) in the whole picture of fullW × fullH pixels: less to blend,
// less memory. An opaque picture is kept without alpha, so that it is copied, not blended.
#include <SDL2/SDL_render.h>

#include <string>

#include "render/DisplayList.h"
#include "render/PictureCache.h"
#include "sdl/KeptTexture.h"

namespace platform {

struct PictureTexture : KeptTexture {
    std::string path;  // the image's, as a check that the picture is still the one kept
    int offX = 0, offY = 0, fullW = 0, fullH = 0;
    PixelRect core;  // its opaque rectangle, in the whole picture (Raster::coreX...)

    // Uploads the raster's pixels that show into a texture of `renderer`; false when it cannot.
    bool adopt(SDL_Renderer* renderer, const Raster& raster);
    // Where its opaque pixels land when call `c` draws it, within c.visible: empty unless it
    // is copied 1:1 and not faded.
    PixelRect coreAt(const DrawCmd& c) const;
};

}  // namespace platform
