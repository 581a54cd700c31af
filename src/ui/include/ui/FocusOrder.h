#pragma once
// The reading order, what Tab and Shift+Tab (Next, Prev) walk: rows from the top, each from
// the left; a row is the topmost button left and every one that begins above its middle. A
// scroll panel takes its place as one, its items in the order they lie in its content, so
// scrolling never reorders them: Next and Prev undo each other, and both go round from the
// last to the first.
#include <span>
#include <vector>

#include "ports/Geometry.h"

namespace engine {
class Component;
}

namespace engine::ui {

// The indices of the rectangles in reading order.
std::vector<size_t> inReadingOrder(std::span<const Rect> rects);
// The components (those that can take the focus) in reading order, each scroll panel's items
// together in their content's order.
std::vector<Component*> inReadingOrder(const std::vector<Component*>& takers);
// The one `by` (1 or -1) from `from` in `order`, round from either end; from one not in it,
// the first (or, going back, the last). Null when the order is empty.
Component* stepInOrder(const std::vector<Component*>& order, const Component* from, int by);

}  // namespace engine::ui
