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

void Grid::applyLayout() {
    dirty_ = false;
    std::vector<Node*> cells;
    for (const auto& ch : node().children())
        if (ch->activeSelf()) cells.push_back(ch.get());
    const int n = static_cast<int>(cells.size());
    const int cols = columns_ > 0 ? columns_ : std::max(n, 1);
    const int usedCols = std::min(cols, std::max(n, 1));
    const int rows = n == 0 ? 0 : (n - 1) / cols + 1;  // rounded up, and no sum that could overflow
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        float cx = padding_.left + col * (cell_.x + spacing_.x);
        float cy = padding_.top + row * (cell_.y + spacing_.y);
        const Rect& r = cells[i]->localRect();
        cells[i]->setLocalPosition({cx + (cell_.x - r.w) / 2, cy + (cell_.y - r.h) / 2});
    }
    Rect self = node().localRect();
    self.w = padding_.left + padding_.right + (n == 0 ? 0 : usedCols * cell_.x + (usedCols - 1) * spacing_.x);
    self.h = padding_.top + padding_.bottom + (rows == 0 ? 0 : rows * cell_.y + (rows - 1) * spacing_.y);
    const bool resized = self.w != node().localRect().w || self.h != node().localRect().h;
    node().setLocalRect(self);
    if (resized && node().parent())
        for (const auto& c : node().parent()->components()) c->wake();
}

}  // namespace engine::ui
