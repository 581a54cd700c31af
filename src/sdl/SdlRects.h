#pragma once
// Rectangles between SDL's type and the display list's.
#include <SDL2/SDL_rect.h>

#include "render/DisplayList.h"

namespace platform {

// The part of a inside b; empty (at a's corner) when they do not meet.
inline SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

inline PixelRect toPixelRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
inline SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace platform
