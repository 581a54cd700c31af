#pragma once
// Where the 1920×1080 design space lands in the output pixels: scaled to fit and centred,
// with black bars on the sides it does not fill.
#include <SDL2/SDL_rect.h>

#include "ports/Geometry.h"

namespace platform {

struct Letterbox {
    int outW = 1920, outH = 1080;  // output pixels
    float scale = 1;               // output pixels per design pixel
    float offsetX = 0, offsetY = 0;

    static Letterbox fit(int outW, int outH);
    SDL_Rect toPixels(const engine::Rect& r) const;
    // Where a picture lands: its size rounded on its own, so that a picture moving by
    // fractions of a pixel keeps one size (and one raster) wherever it is.
    SDL_Rect pictureToPixels(const engine::Rect& r) const;
    engine::Vec2 toDesign(float px, float py) const;
    SDL_Rect designArea() const { return toPixels({0, 0, engine::kDesignWidth, engine::kDesignHeight}); }
};

}  // namespace platform
