#include "ui/Drag.h"

#include <algorithm>

#include "core/Input.h"
#include "core/Node.h"

namespace engine::ui {

void Drag::bind(Binder& b) {
    b.field("target", target_, Need::Optional);
    b.field("bounds", bounds_, Need::Optional);
    b.handlers("onDragEnd", endRefs_);
}

void Drag::awake() {
    if (!target_) target_ = &node();
}

bool Drag::acceptsPointer(Vec2 p) const { return isActiveAndEnabled() && target_ && node().worldRect().contains(p); }

void Drag::onPointerDown(const PointerEvent& ev) {
    if (!target_) return;
    dragging_ = true;
    // Measured from the press so that time spent pinned against the bounds does not
    // leave the target lagging behind the pointer afterwards.
    anchor_ = ev.pressPosition;
    targetStart_ = target_->worldRect().center();
    follow(ev.position);
}

void Drag::onPointerMove(const PointerEvent& ev) {
    if (dragging_) follow(ev.position);
}

void Drag::follow(Vec2 pointer) { moveCentreTo(targetStart_ + (pointer - anchor_)); }

void Drag::moveCentreTo(Vec2 want) {
    if (bounds_) {
        Rect b = bounds_->worldRect();
        want.x = std::clamp(want.x, b.x, b.x + b.w);
        want.y = std::clamp(want.y, b.y, b.y + b.h);
    }
    // Moved by the difference, so this holds whatever origin world positions are measured from.
    Vec2 by = want - target_->worldRect().center();
    Vec3 p = target_->worldPosition();
    target_->setWorldPosition({p.x + by.x, p.y + by.y, p.z});
}

void Drag::onPointerUp(const PointerEvent& ev, bool) {
    if (!dragging_) return;
    follow(ev.position);
    dragging_ = false;
    ended();
}

void Drag::carry() {
    if (!target_ || dragging_) return;
    carried_ = true;
    carriedFrom_ = target_->worldPosition();
}

void Drag::carryBy(Vec2 delta) {
    if (carried_) moveCentreTo(target_->worldRect().center() + delta);
}

void Drag::putDown() {
    if (!carried_) return;
    carried_ = false;
    ended();
}

void Drag::putBack() {
    if (!carried_) return;
    target_->setWorldPosition(carriedFrom_);
    carried_ = false;
    ended();
}

void Drag::ended() {
    auto refs = endRefs_;
    auto fns = onDragEnd_;
    for (const auto& r : refs) r(*target_);
    for (const auto& f : fns) f(*target_);
}

}  // namespace engine::ui
