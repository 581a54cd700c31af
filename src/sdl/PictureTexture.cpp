#include "sdl/PictureTexture.h"

#include <cstdint>

namespace platform {

bool PictureTexture::adopt(SDL_Renderer* renderer, const Raster& raster) {
    if (raster.boxW <= 0 || raster.boxH <= 0) return false;
    TextureHandle made(SDL_CreateTexture(renderer, raster.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, raster.boxW, raster.boxH));
    if (!made) return false;
    const std::uint32_t* first = raster.pixels.get() + size_t(raster.boxY) * size_t(raster.w) + raster.boxX;
    if (SDL_UpdateTexture(made.get(), nullptr, first, raster.w * 4) != 0) return false;
    texture = std::move(made);
    w = raster.boxW;
    h = raster.boxH;
    offX = raster.boxX;
    offY = raster.boxY;
    fullW = raster.w;
    fullH = raster.h;
    opaque = raster.opaque;
    core = {raster.coreX, raster.coreY, raster.coreW, raster.coreH};
    bytes = size_t(w) * size_t(h) * 4;
    return true;
}

PixelRect PictureTexture::coreAt(const DrawCmd& c) const {
    // Only a picture copied 1:1 and not faded keeps its opaque pixels as they are.
    if (c.alpha != 255 || fullW != c.dst.w || fullH != c.dst.h || core.empty()) return {};
    return PixelRect{c.dst.x + core.x, c.dst.y + core.y, core.w, core.h}.intersect(c.visible);
}

}  // namespace platform
