/*
 * Works out the order in which a reader meets focusable things, row by row and left to right, and
 * steps through it. The rectangle overload yields indices; the component overload gathers blocks,
 * a scroll panel counting as one, and applies the first inside each panel, then among the blocks.
 * stepInOrder walks a finished list.
 */
#include "ui/FocusOrder.h"

#include <algorithm>
#include <numeric>

#include "core/Node.h"
#include "ui/FocusReach.h"
#include "ui/ScrollPanel.h"

namespace engine::ui {

namespace {

// `of`, in the reading order of their rectangles.
template <class T> std::vector<T> ordered(const std::vector<Rect>& rects, const std::vector<T>& of) {
    std::vector<T> out;
    for (size_t i : inReadingOrder(rects)) out.push_back(of[i]);
    return out;
}

}  // namespace

std::vector<size_t> inReadingOrder(std::span<const Rect> rects) {
    std::vector<size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
        return rects[a].y != rects[b].y ? rects[a].y < rects[b].y : rects[a].x < rects[b].x;
    });
    std::vector<size_t> out;
    for (size_t i = 0; i < byTop.size();) {
        // A row: the topmost left, and every one that begins above its middle.
        const float middle = rects[byTop[i]].center().y;
        // Starting at i + 1 keeps the topmost in its own row even at zero height, so the loop
        // moves on. If the topmost has y 0 and height 100, the middle is 50: one at y 40 joins its
        // row, one at y 60 starts another.
        size_t end = i + 1;
        while (end < byTop.size() && rects[byTop[end]].y < middle) ++end;
        std::stable_sort(byTop.begin() + long(i), byTop.begin() + long(end),
                         [&](size_t a, size_t b) { return rects[a].x < rects[b].x; });
        out.insert(out.end(), byTop.begin() + long(i), byTop.begin() + long(end));
        i = end;
    }
    return out;
}

std::vector<Component*> inReadingOrder(const std::vector<Component*>& takers) {
    // Each button by itself and each scroll panel as one, its items by where they lie in its
    // content (which scrolling moves together).
    struct Block {
        Rect rect;
        ScrollPanel* panel;
        std::vector<Component*> items;
    };
    std::vector<Block> blocks;
    for (Component* c : takers) {
        ScrollPanel* panel = panelOf(c->node());
        // A null panel matches no block, so each component outside a panel gets a block of its
        // own.
        auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return panel && b.panel == panel; });
        if (it != blocks.end()) it->items.push_back(c);
        else blocks.push_back({panel ? panel->node().worldRect() : c->node().worldRect(), panel, {c}});
    }
    std::vector<Rect> rects;
    for (Block& b : blocks) {
        if (!b.panel) continue;
        const Node* content = b.panel->content();
        const Rect home = content ? content->worldRect() : Rect{};
        std::vector<Rect> inContent;
        for (Component* c : b.items) {
            const Rect r = c->node().worldRect();
            inContent.push_back({r.x - home.x, r.y - home.y, r.w, r.h});
        }
        b.items = ordered(inContent, b.items);
    }
    for (const Block& b : blocks) rects.push_back(b.rect);
    std::vector<Component*> out;
    for (const Block& b : ordered(rects, blocks)) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

Component* stepInOrder(const std::vector<Component*>& order, const Component* from, int by) {
    if (order.empty()) return nullptr;
    const size_t n = order.size();
    const auto at = std::find(order.begin(), order.end(), from);
    // Only the sign of by counts, and the ends wrap: with four entries, back from 0 is (0 + 3) % 4
    // = 3. Adding n - 1 avoids an unsigned value below zero. A from not in the list enters at the
    // first entry going forward, at the last going back.
    const size_t i = at == order.end() ? (by > 0 ? 0 : n - 1) : (size_t(at - order.begin()) + (by > 0 ? 1 : n - 1)) % n;
    return order[i];
}

}  // namespace engine::ui
