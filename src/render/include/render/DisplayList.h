#pragma once
// What one frame drew, as a list of draw calls in output pixels, and the rectangles where two
// frames' pictures differ. The renderer keeps the last frame's list and redraws only where
// the new one differs from it, so no widget has to say what it changed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : 1LL * w * h; }
    PixelRect intersect(const PixelRect& o) const;
    PixelRect unite(const PixelRect& o) const;  // the bounding box of both (an empty one adds nothing)
    bool contains(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// One draw call. Two equal calls put the same pixels in the same place, whatever else the
// frame draws; `source` names the texture (a serial that is never reused) or the fill colour.
struct DrawCmd {
    enum class Kind : std::uint8_t { Picture, Text, Fill };
    Kind kind = Kind::Fill;
    std::uint8_t alpha = 255;
    bool blend = true;
    bool exact = true;  // copied 1:1 (texture and destination the same size)
    std::uint64_t source = 0;
    PixelRect dst;      // where the whole texture lands
    PixelRect visible;  // dst inside the clip in force: the pixels the call can touch

    bool operator==(const DrawCmd&) const = default;
    std::uint64_t hash() const;
};

class DisplayList {
public:
    // The rectangles, inside `bounds`, where drawing `after` over the same background gives
    // other pixels than drawing `before`: the calls of either list that the other does not
    // have in the same order (a moving, appearing, disappearing or re-pictured element marks
    // its old and its new place). Overlapping and nearby rectangles are merged, at most
    // `maxRects` remain, and one rectangle that is not copied 1:1 is damaged whole or not at
    // all, so that a partial redraw gives exactly the pixels of a full one.
    static std::vector<PixelRect> damage(const std::vector<DrawCmd>& before, const std::vector<DrawCmd>& after,
                                         const PixelRect& bounds, size_t maxRects = 8);

    // Merges overlapping rectangles (and ones so close that one box costs less than two)
    // until none overlap and at most maxRects remain.
    static void merge(std::vector<PixelRect>& rects, size_t maxRects);
};

}  // namespace platform
