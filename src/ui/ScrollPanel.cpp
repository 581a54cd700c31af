#include "ui/ScrollPanel.h"

#include <algorithm>

#include "core/Binder.h"
#include "core/Input.h"
#include "core/Node.h"

namespace engine::ui {

bool enumFromName(std::string_view name, ScrollPanel::Direction& out) {
    if (name == "horizontal") out = ScrollPanel::Direction::Horizontal;
    else if (name == "vertical") out = ScrollPanel::Direction::Vertical;
    else return false;
    return true;
}

void ScrollPanel::bind(Binder& b) {
    b.prop("direction", direction_);
    b.field("content", content_, Need::Optional);
    // GCC 12 optimizing sees an overlap in std::string's inlined copy that cannot happen (-Wrestrict).
#pragma GCC diagnostic push
#ifndef __clang__  // which knows no -Wrestrict
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    // The content moves in the panel's own coordinates, so it must be one of its children.
    if (b.loading() && content_ && content_->parent() != &node())
        b.fail("content", "\"" + content_->path() + "\" is not a child of the panel");
#pragma GCC diagnostic pop
}

void ScrollPanel::awake() {
    node().setClipsChildren(true);
    if (!content_ && !node().children().empty()) content_ = node().children().front().get();
    if (content_ && !homeKnown_) {
        contentHome_ = {content_->localRect().x, content_->localRect().y};
        homeKnown_ = true;
    }
}

float ScrollPanel::maxScrollOffset() const {
    if (!content_) return 0;
    const Rect& c = content_->localRect();
    const Rect& p = node().localRect();
    const bool h = direction_ == Direction::Horizontal;
    // The content's extent as drawn (scaled about its centre) in the panel's coordinates.
    float size = (h ? c.w : c.h) * content_->scale();
    float lead = (h ? contentHome_.x + c.w / 2 : contentHome_.y + c.h / 2) - size / 2;
    return std::max(0.0f, lead + size - (h ? p.w : p.h));
}

void ScrollPanel::setScrollOffset(float offset) {
    const float was = offset_;
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    apply();
    if (offset_ != was && onScroll_) onScroll_();
}

float ScrollPanel::pageLength() const {
    const Rect& p = node().localRect();
    return direction_ == Direction::Horizontal ? p.w : p.h;
}

void ScrollPanel::keepInView(const Rect& world) {
    const float s = node().worldScale();
    if (s <= 0) return;
    const Rect view = node().worldRect();
    const bool h = direction_ == Direction::Horizontal;
    const float lo = h ? world.x : world.y, len = h ? world.w : world.h;
    const float vlo = h ? view.x : view.y, vlen = h ? view.w : view.h;
    const float margin = std::min(kKeepMargin * s, std::max(0.0f, (vlen - len) / 2));
    float by = 0;  // design px the content must move back
    if (lo + len > vlo + vlen - margin) by = lo + len - (vlo + vlen - margin);
    if (lo - by < vlo + margin) by = lo - (vlo + margin);
    if (by != 0) scrollBy(by / s);
}

void ScrollPanel::apply() {
    if (!content_ || !homeKnown_) return;
    Rect r = content_->localRect();
    if (direction_ == Direction::Horizontal) r.x = contentHome_.x - offset_;
    else r.y = contentHome_.y - offset_;
    content_->setLocalRect(r);
}

void ScrollPanel::update(float) {
    // The content may have grown or shrunk (a grid laid out again): keep the offset in range.
    setScrollOffset(offset_);
}

double ScrollPanel::updateDueIn() const { return offset_ < 0 || offset_ > maxScrollOffset() ? 0 : kNever; }

bool ScrollPanel::acceptsPointer(Vec2 p) const { return isActiveAndEnabled() && node().worldRect().contains(p); }

void ScrollPanel::onPointerDown(const PointerEvent& ev) {
    // Anchored where the press began, so a drag handed over by a button lands with the
    // content under the finger where it was at the press.
    dragging_ = true;
    anchor_ = ev.pressPosition;
    anchorOffset_ = offset_;
    onPointerMove(ev);
}

void ScrollPanel::onPointerMove(const PointerEvent& ev) {
    if (!dragging_) return;
    float s = node().worldScale();
    if (s <= 0) return;
    Vec2 d = ev.position - anchor_;
    setScrollOffset(anchorOffset_ - (direction_ == Direction::Horizontal ? d.x : d.y) / s);
}

void ScrollPanel::onPointerUp(const PointerEvent& ev, bool) {
    onPointerMove(ev);
    dragging_ = false;
}

bool ScrollPanel::onWheel(float dy) {
    if (maxScrollOffset() <= 0) return false;  // let an outer panel have it
    // Wheel away from the player goes back towards the start.
    scrollBy(-dy * kWheelStep);
    return true;
}

}  // namespace engine::ui
