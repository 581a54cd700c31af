#pragma once
// Grid: lays its active children out in equal cells, left to right then top to bottom,
// each child centred in its cell with its own size kept, and sizes its own node to the
// cells plus padding (so a grid can be a ScrollPanel's content).
//
// Scene data: "cellSize" [w, h], "columns" (0: one row holding every child), "spacing"
// [x, y], "padding" (a number, [horizontal, vertical] or [left, top, right, bottom]).
#include "core/Component.h"
#include "ports/Geometry.h"
#include "ui/UiProps.h"

namespace engine::ui {

class Grid : public ComponentOf<Grid> {
public:
    static constexpr const char* kTypeName = "Grid";

    Grid() { reportWork(); }  // busy while a layout is asked for

    void bind(Binder& b) override;
    void start() override;
    void update(float dt) override;
    double updateDueIn() const override { return dirty_ ? 0 : kNever; }
    // The cells whose place, as last laid out, meets the area; every child while a layout is
    // pending or some child was hidden at the last one.
    std::pair<size_t, size_t> childrenIn(const Rect& area) const override;

    // Asks for a new layout (children added, removed, shown or hidden); it is applied on
    // the grid's next update.
    void reposition() {
        dirty_ = true;
        wake();
    }
    bool layoutPending() const { return dirty_; }
    // Lays the children out now; a new size wakes the components of the parent (a scroll
    // panel keeps its offset in range).
    void applyLayout();

    Vec2 cellSize() const { return cell_; }
    int columns() const { return columns_; }

private:
    Vec2 cell_{100, 100};
    int columns_ = 0;
    Vec2 spacing_;
    Insets padding_;
    bool dirty_ = false;
    size_t laidOut_ = 0;  // children at the last layout, all of them active; 0: not known
    Vec2 overflow_;       // how far the largest child reaches past its cell, each way
};

}  // namespace engine::ui
