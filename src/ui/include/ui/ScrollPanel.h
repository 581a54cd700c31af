#pragma once
// ScrollPanel: a clipped window onto a content node that is longer than it is, scrolled by
// dragging (a press on the panel, or one begun on a button inside it and handed over) and
// by the wheel. The content keeps its edges in range: scrolling stops when its far edge
// reaches the panel's far edge, and a content that fits does not scroll.
//
// Scene data: "direction" ("horizontal" or "vertical", default horizontal), "content"
// (path of the content node, default the panel's first child).
#include <functional>

#include "core/Component.h"
#include "ports/Geometry.h"

namespace engine::ui {

class ScrollPanel : public ComponentOf<ScrollPanel> {
public:
    static constexpr const char* kTypeName = "ScrollPanel";
    static constexpr float kWheelStep = 80.0f;   // panel px per wheel step
    static constexpr float kKeepMargin = 16.0f;  // panel px kept beside what keepInView() shows

    enum class Direction { Horizontal, Vertical };

    // Busy only while the offset is out of range: woken by the pointer, the wheel and a
    // grid of content that was laid out again.
    ScrollPanel() { reportWork(); }

    void bind(Binder& b) override;
    void awake() override;
    void update(float dt) override;
    double updateDueIn() const override;
    bool acceptsPointer(Vec2 p) const override;
    void onPointerDown(const PointerEvent& ev) override;
    void onPointerMove(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev, bool inside) override;
    bool onWheel(float dy) override;

    Direction direction() const { return direction_; }
    Node* content() const { return content_; }

    // How far the content has moved back from its place as loaded, in the panel's own
    // (unscaled) px along its direction; 0..maxScrollOffset().
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    void setScrollOffset(float offset);
    void scrollBy(float delta) { setScrollOffset(offset_ + delta); }
    // The panel's length along its direction, in its own px: what a page turn scrolls.
    float pageLength() const;
    // Scrolls the least that shows the whole of `world` (a rectangle in design space, of
    // something in the content), or as much of it as fits, with a small margin.
    void keepInView(const Rect& world);
    bool dragging() const { return dragging_; }
    // Called after the offset changed, however it changed (a drag, the wheel, a set).
    void setOnScroll(std::function<void()> fn) { onScroll_ = std::move(fn); }

private:
    void apply();

    Direction direction_ = Direction::Horizontal;
    Node* content_ = nullptr;
    Vec2 contentHome_;
    bool homeKnown_ = false;
    float offset_ = 0;

    bool dragging_ = false;
    Vec2 anchor_;
    float anchorOffset_ = 0;
    std::function<void()> onScroll_;
};

bool enumFromName(std::string_view name, ScrollPanel::Direction& out);

}  // namespace engine::ui
