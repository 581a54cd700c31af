/*
 * Decides which buttons and drags the focus may go to, by asking the engine what a pointer would
 * hit. takers() walks the scene tree, then the persistent one; canTake() sorts out the wrong types
 * and switched-off buttons before isThere() makes its hit tests. Nothing is cached, so an answer
 * holds only for the layout at the time of the call.
 */
#include "ui/FocusReach.h"

#include <algorithm>
#include <functional>

#include "core/Engine.h"
#include "core/Node.h"
#include "ui/Button.h"
#include "ui/Drag.h"
#include "ui/ScrollPanel.h"

namespace engine::ui {

namespace {

// A node counts as under itself, so a hit on top's own components passes as well.
bool isUnder(const Node& n, const Node& top) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == &top) return true;
    return false;
}

}  // namespace

// Half a unit of slack on each side absorbs rounding: against an outer span of 0 to 100, -0.4 to
// 100.4 is within and -0.6 is not.
bool within(const Rect& r, const Rect& outer) {
    constexpr float e = 0.5f;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.w <= outer.x + outer.w + e &&
           r.y + r.h <= outer.y + outer.h + e;
}

// The search starts at the parent, so a panel is not inside itself. A panel that is disabled is
// passed over and the next one further out may be found.
ScrollPanel* panelOf(const Node& n) {
    for (Node* p = n.parent(); p; p = p->parent())
        if (auto* panel = p->get<ScrollPanel>(); panel && panel->isActiveAndEnabled()) return panel;
    return nullptr;
}

bool FocusReach::isThere(const Component& c) const {
    if (!c.isActiveAndEnabled()) return false;
    if (auto* d = dynamic_cast<const Drag*>(&c); d && !d->target()) return false;
    const Node& n = c.node();
    const Rect rect = n.worldRect();
    if (rect.empty()) return false;
    // In a scroll panel: its panel must be reached, at the point of it nearest to the button.
    if (ScrollPanel* panel = panelOf(n)) {
        const Rect p = panel->node().worldRect().intersect(kScreen);
        if (p.empty()) return false;
        const Rect shown = rect.intersect(p);
        // Scrolled wholly out of sight, the button cannot be hit itself, so the panel is probed
        // instead, one unit inside its edge. With a panel from y 100 to 500 and a button centred
        // at y 700, the probe is at y 499.
        if (shown.empty()) {
            const Vec2 at{std::clamp(rect.center().x, p.x + 1, p.x + p.w - 1),
                          std::clamp(rect.center().y, p.y + 1, p.y + p.h - 1)};
            const Component* hit = engine_.hitTest(at);
            return hit && isUnder(hit->node(), panel->node());
        }
    }
    // Otherwise what the pointer reaches at its centre or near one of its corners.
    const Rect r = rect.intersect(kScreen);
    if (r.empty()) return false;
    const Vec2 probes[] = {r.center(),
                           {r.x + r.w * 0.25f, r.y + r.h * 0.25f},
                           {r.x + r.w * 0.75f, r.y + r.h * 0.25f},
                           {r.x + r.w * 0.25f, r.y + r.h * 0.75f},
                           {r.x + r.w * 0.75f, r.y + r.h * 0.75f}};
    // Stickers do not hide one another from the focus: one beneath others is lifted above
    // them when it is picked up.
    const bool sticker = dynamic_cast<const Drag*>(&c) != nullptr;
    // One hit is enough, so a button with its centre covered still counts if a quarter point is
    // free. A hit on a child of the button's node counts as the button.
    for (Vec2 p : probes) {
        const Component* hit = engine_.hitTest(p);
        if (hit && (isUnder(hit->node(), n) || (sticker && dynamic_cast<const Drag*>(hit)))) return true;
    }
    return false;
}

bool FocusReach::canTake(const Component& c) const {
    if (auto* b = dynamic_cast<const Button*>(&c); b && !b->interactable()) return false;
    if (!dynamic_cast<const Button*>(&c) && !dynamic_cast<const Drag*>(&c)) return false;
    return isThere(c);
}

// Depth first, parents before children, which is not reading order; inReadingOrder sorts the
// result. An inactive node ends the walk for its whole subtree.
std::vector<Component*> FocusReach::takers() const {
    std::vector<Component*> all;
    std::function<void(Node&)> visit = [&](Node& n) {
        if (!n.activeSelf()) return;
        for (auto& c : n.components())
            if ((dynamic_cast<Button*>(c.get()) || dynamic_cast<Drag*>(c.get())) && canTake(*c)) all.push_back(c.get());
        for (auto& child : n.children()) visit(*child);
    };
    for (Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
        if (root) visit(*root);
    return all;
}

// The centre test tells covered from off the screen. Interactability is not asked, so a
// switched-off button can be covered too.
bool FocusReach::isCovered(const Component& c) const {
    return c.isActiveAndEnabled() && kScreen.contains(c.node().worldRect().center()) && !isThere(c);
}

}  // namespace engine::ui
