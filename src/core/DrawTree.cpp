#include "DrawTree.h"

#include <algorithm>

#include "ports/Renderer.h"

namespace engine {

namespace {
// The screen and half a screen around it: what the renderer draws or makes ahead.
constexpr Rect kDrawReach{-kDesignWidth / 2, -kDesignHeight / 2, 2 * kDesignWidth, 2 * kDesignHeight};
}  // namespace

void drawTree(Node& n, Renderer& r) {
    if (!n.activeSelf()) return;
    if (n.cachedAsPicture() && !r.beginGroup(n.worldRect())) return;  // nothing of it shows
    for (auto& c : n.components())
        if (c->enabled()) c->draw(r);
    const auto& kids = n.children();
    // Children cut to a rectangle far off the screen cannot show, now or soon.
    const bool clippedAway = n.clipsChildren() && n.worldRect().intersect(kDrawReach).empty();
    if (!kids.empty() && !clippedAway) {
        size_t first = 0, last = kids.size();
        for (auto& c : n.components())
            if (c->enabled()) {
                const auto [from, to] = c->childrenIn(kDrawReach);
                first = std::max(first, from);
                last = std::min(last, to);
            }
        if (n.clipsChildren()) r.pushClip(n.worldRect());
        for (size_t i = first; i < last; ++i) drawTree(*kids[i], r);
        if (n.clipsChildren()) r.popClip();
    }
    if (n.cachedAsPicture()) r.endGroup();
}

}  // namespace engine
