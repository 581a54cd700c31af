#include "ui/Grid.h"

#include <algorithm>

#include "core/Binder.h"
#include "core/Node.h"

namespace engine::ui {

void Grid::bind(Binder& b) {
    readVec2(b, "cellSize", cell_);
    b.prop("columns", columns_, Need::Optional, 0);
    readVec2(b, "spacing", spacing_);
    readInsets(b, "padding", padding_);
    if (b.mode() != Binder::Mode::Load) return;
    if (cell_.x < 0 || cell_.y < 0) b.fail("cellSize", "must not be negative");
    if (columns_ < 0) b.fail("columns", "must be 0 or more");
}

void Grid::start() { applyLayout(); }

void Grid::update(float) {
    if (dirty_) applyLayout();
}

Vec2 Grid::cellOrigin(int i) const {
    const int cols = std::max(columns_, 1);
    const int col = columns_ > 0 ? i % cols : i, row = columns_ > 0 ? i / cols : 0;
    return {padding_.left + col * (cell_.x + spacing_.x), padding_.top + row * (cell_.y + spacing_.y)};
}

void Grid::placeInCell(Node& child, int i) const {
    const Vec2 at = cellOrigin(i);
    const Rect& r = child.localRect();
    child.setLocalPosition({at.x + (cell_.x - r.w) / 2, at.y + (cell_.y - r.h) / 2});
}

void Grid::applyLayout() {
    dirty_ = false;
    std::vector<Node*> cells;
    if (cellCount_ < 0)
        for (const auto& ch : node().children())
            if (ch->activeSelf()) cells.push_back(ch.get());
    const int n = cellCount_ < 0 ? static_cast<int>(cells.size()) : cellCount_;
    const int cols = columns_ > 0 ? columns_ : std::max(n, 1);
    const int usedCols = std::min(cols, std::max(n, 1));
    const int rows = n == 0 ? 0 : (n - 1) / cols + 1;  // rounded up, and no sum that could overflow
    for (size_t i = 0; i < cells.size(); ++i) placeInCell(*cells[i], static_cast<int>(i));
    Rect self = node().localRect();
    self.w = padding_.left + padding_.right + (n == 0 ? 0 : usedCols * cell_.x + (usedCols - 1) * spacing_.x);
    self.h = padding_.top + padding_.bottom + (rows == 0 ? 0 : rows * cell_.y + (rows - 1) * spacing_.y);
    node().setLocalRect(self);
}

}  // namespace engine::ui
