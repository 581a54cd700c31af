#pragma once
// One walk over a node tree, depth first, that the engine's passes share: the starts and
// updates, the next due time, drawing, hit-testing and the lookups.
//
// enter(node) runs before the node's children and answers whether to go into them
// (Walk::Into), pass them by (Walk::Skip) or end the whole walk (Walk::Stop). leave(node),
// when given, runs after the children of a node that was gone into, and ends the walk when it
// answers Walk::Stop. The tree must not change while it is walked: a pass that calls
// components which may change it collects them first and calls them after the walk.

#include "core/Node.h"

namespace engine {

enum class Walk { Into, Skip, Stop };
enum class Order { Forward, Backward };  // children first to last (tree order), or last to first

namespace detail {
struct NoLeave {
    Walk operator()(Node&) const { return Walk::Into; }
};
}  // namespace detail

// False when the walk was ended by Walk::Stop.
template <Order order = Order::Forward, class Enter, class Leave = detail::NoLeave>
bool walkTree(Node& node, Enter&& enter, Leave&& leave = {}) {
    const Walk w = enter(node);
    if (w != Walk::Into) return w != Walk::Stop;
    const auto& kids = node.children();
    if constexpr (order == Order::Forward) {
        for (const auto& k : kids)
            if (!walkTree<order>(*k, enter, leave)) return false;
    } else {
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!walkTree<order>(**it, enter, leave)) return false;
    }
    return leave(node) != Walk::Stop;
}

// Whether n is top or lies under it (pointers compared only: top may be on its way out).
inline bool isUnder(const Node& n, const Node* top) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == top) return true;
    return false;
}

}  // namespace engine
