#include "sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int outW, int outH) {
    Letterbox b;
    b.outW = std::max(outW, 1);
    b.outH = std::max(outH, 1);
    b.scale = std::min(b.outW / engine::kDesignWidth, b.outH / engine::kDesignHeight);
    b.offsetX = (b.outW - engine::kDesignWidth * b.scale) / 2;
    b.offsetY = (b.outH - engine::kDesignHeight * b.scale) / 2;
    return b;
}

SDL_Rect Letterbox::toPixels(const engine::Rect& r) const {
    // Edges are rounded, not sizes, so neighbours meet without gaps or overlaps.
    int x0 = static_cast<int>(std::lround(offsetX + r.x * scale));
    int y0 = static_cast<int>(std::lround(offsetY + r.y * scale));
    int x1 = static_cast<int>(std::lround(offsetX + (r.x + r.w) * scale));
    int y1 = static_cast<int>(std::lround(offsetY + (r.y + r.h) * scale));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Letterbox::pictureToPixels(const engine::Rect& r) const {
    const int x0 = static_cast<int>(std::lround(offsetX + r.x * scale));
    const int y0 = static_cast<int>(std::lround(offsetY + r.y * scale));
    return {x0, y0, std::max(0, static_cast<int>(std::lround(r.w * scale))),
            std::max(0, static_cast<int>(std::lround(r.h * scale)))};
}

engine::Vec2 Letterbox::toDesign(float px, float py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }

}  // namespace platform
