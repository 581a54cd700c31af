#include "DrawTree.h"

#include <algorithm>

#include "ports/Renderer.h"

namespace engine {

namespace {

// The screen and half a screen around it: what the renderer draws or makes ahead.
constexpr Rect kDrawReach{-kDesignWidth / 2, -kDesignHeight / 2, 2 * kDesignWidth, 2 * kDesignHeight};

// An active node drawn at its layout's scale; drawTree shows it at its drawn scale.
void drawScaled(Node& n, Renderer& r) {
    const bool group = n.cachedAsPicture(), clips = n.clipsChildren();
    const Rect rect = group || clips ? n.worldRect() : Rect{};
    if (group && !r.beginGroup(rect)) return;  // nothing of it shows
    for (auto& c : n.components())
        if (c->enabled()) c->draw(r);
    const auto& kids = n.children();
    // Children cut to a rectangle far off the screen cannot show, now or soon.
    const bool clippedAway = clips && rect.intersect(kDrawReach).empty();
    if (!kids.empty() && !clippedAway) {
        size_t first = 0, last = kids.size();
        for (auto& c : n.components())
            if (c->enabled()) {
                const auto [from, to] = c->childrenIn(kDrawReach);
                first = std::max(first, from);
                last = std::min(last, to);
            }
        if (clips) r.pushClip(rect);
        for (size_t i = first; i < last; ++i) drawTree(*kids[i], r);
        if (clips) r.popClip();
    }
    if (group) r.endGroup();
}

}  // namespace

void drawTree(Node& n, Renderer& r) {
    if (!n.activeSelf()) return;
    const bool rescaled = n.drawnScale() != 1.0f;
    if (rescaled) r.pushScale(n.worldRect(), n.drawnScale());
    drawScaled(n, r);
    if (rescaled) r.popScale();
}

}  // namespace engine
