#include "ui/Grid.h"

#include <algorithm>
#include <cmath>

#include "core/Binder.h"
#include "core/Node.h"

namespace engine::ui {

void Grid::bind(Binder& b) {
    readVec2(b, "cellSize", cell_);
    b.prop("columns", columns_, Need::Optional, 0);
    readVec2(b, "spacing", spacing_);
    readInsets(b, "padding", padding_);
    if (!b.loading()) return;
    if (cell_.x < 0 || cell_.y < 0) b.fail("cellSize", "must not be negative");
    if (columns_ < 0) b.fail("columns", "must be 0 or more");
}

void Grid::start() { applyLayout(); }

void Grid::update(float) {
    if (dirty_) applyLayout();
}

std::pair<size_t, size_t> Grid::childrenIn(const Rect& area) const {
    const size_t n = node().children().size();
    const float s = node().worldScale();
    if (dirty_ || laidOut_ != n || n == 0 || s <= 0) return {0, n};
    // The area in the grid's own coordinates, along the axis the cells follow one another.
    const Rect at = node().worldRect();
    const bool rowsDown = columns_ > 0;
    const float pitch = rowsDown ? cell_.y + spacing_.y : cell_.x + spacing_.x;
    const float size = rowsDown ? cell_.y : cell_.x;
    const float over = rowsDown ? overflow_.y : overflow_.x;
    const float lead = rowsDown ? padding_.top : padding_.left;
    if (pitch <= 0) return {0, n};
    const float from = ((rowsDown ? area.y - at.y : area.x - at.x) / s) - lead - over;
    const float to = ((rowsDown ? area.y + area.h - at.y : area.x + area.w - at.x) / s) - lead + over;
    const size_t per = rowsDown ? size_t(columns_) : 1;
    const size_t lines = (n + per - 1) / per;
    const double firstLine = std::max(0.0, std::ceil((double(from) - size) / pitch));
    const double lastLine = std::floor(double(to) / pitch);
    if (lastLine < firstLine || firstLine >= double(lines)) return {0, 0};
    const size_t first = size_t(firstLine) * per;
    const size_t last = std::min(n, (std::min(size_t(lastLine), lines - 1) + 1) * per);
    return {first, last};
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
    laidOut_ = cells.size() == node().children().size() ? cells.size() : 0;
    overflow_ = {};
    for (size_t i = 0; i < cells.size(); ++i) {
        placeInCell(*cells[i], static_cast<int>(i));
        const Rect& r = cells[i]->localRect();
        const float s = cells[i]->scale();
        overflow_.x = std::max(overflow_.x, (r.w * s - cell_.x) / 2);
        overflow_.y = std::max(overflow_.y, (r.h * s - cell_.y) / 2);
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
