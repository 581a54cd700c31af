#include "ui/FocusPaging.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/Node.h"
#include "ui/FocusOrder.h"
#include "ui/FocusReach.h"
#include "ui/FocusRule.h"
#include "ui/ScrollPanel.h"

namespace engine::ui {

Component* turnPage(const FocusReach& reach, const Component* focused, int pages) {
    ScrollPanel* panel = focused ? panelOf(focused->node()) : nullptr;
    const bool fromItem = panel != nullptr;
    if (!panel) {
        // The first panel that scrolls and holds something that can take the focus (so not
        // one under a popup).
        for (Component* c : reach.takers())
            if (ScrollPanel* p = panelOf(c->node()); p && p->maxScrollOffset() > 0) {
                panel = p;
                break;
            }
    }
    if (!panel) return nullptr;
    panel->scrollBy(float(pages) * panel->pageLength());
    // The items the new page shows whole (or, when none is whole, in part), in reading order.
    const Rect view = panel->node().worldRect();
    std::vector<Component*> whole, part;
    for (Component* c : inReadingOrder(reach.takers())) {
        if (panelOf(c->node()) != panel) continue;
        const Rect r = c->node().worldRect();
        if (within(r, view)) whole.push_back(c);
        else if (!view.intersect(r).empty()) part.push_back(c);
    }
    const std::vector<Component*>& shown = whole.empty() ? part : whole;
    if (shown.empty()) return nullptr;
    Component* to = shown.front();
    if (fromItem) {
        // Where the focused item would be a page on, had the panel a page more to scroll: the
        // nearest to it, along the panel's direction and, five times as much, across it.
        const bool across = panel->direction() == ScrollPanel::Direction::Horizontal;
        const float page = float(pages) * panel->pageLength() * panel->node().worldScale();
        Vec2 want = focused->node().worldRect().center();
        (across ? want.x : want.y) += page;
        float best = std::numeric_limits<float>::max();
        for (Component* c : shown) {
            const Vec2 d = c->node().worldRect().center() - want;
            const float score = across ? std::abs(d.x) + kAcrossWeight * std::abs(d.y)
                                       : std::abs(d.y) + kAcrossWeight * std::abs(d.x);
            if (score < best) best = score, to = c;
        }
    }
    return to;
}

}  // namespace engine::ui
