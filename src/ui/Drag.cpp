#include "ui/Drag.h"

#include <algorithm>

#include "core/Input.h"
#include "core/Node.h"

namespace engine::ui {

namespace {
constexpr float kSlack = 0.01f;  // design px of rounding a placement may be off by
constexpr float kFar = 1e6f;     // the half size of a boundless stage
}  // namespace

bool Stage::fits(const Rect& r) const {
    if (r.x < area.x - kSlack || r.y < area.y - kSlack || r.x + r.w > area.x + area.w + kSlack ||
        r.y + r.h > area.y + area.h + kSlack)
        return false;
    const float c = kClearance - kSlack;
    for (const Rect& k : keepClear)
        if (r.x < k.x + k.w + c && r.x + r.w > k.x - c && r.y < k.y + k.h + c && r.y + r.h > k.y - c) return false;
    return true;
}

std::optional<Vec2> Stage::nearestCentre(Vec2 want, Vec2 size) const {
    const float hw = size.x / 2, hh = size.y / 2;
    const float x0 = area.x + hw, x1 = area.x + area.w - hw, y0 = area.y + hh, y1 = area.y + area.h - hh;
    if (x0 > x1 || y0 > y1) return std::nullopt;  // bigger than its area: it stays put
    auto at = [&](Vec2 c) { return Rect{c.x - hw, c.y - hh, size.x, size.y}; };
    const Vec2 inside{std::clamp(want.x, x0, x1), std::clamp(want.y, y0, y1)};
    if (fits(at(inside))) return inside;
    // The nearest place lies along an edge of what it keeps clear of, or of the area: each of
    // its coordinates is one of those edges' or the wanted one.
    std::vector<float> xs{inside.x, x0, x1}, ys{inside.y, y0, y1};
    for (const Rect& k : keepClear) {
        xs.insert(xs.end(), {k.x - kClearance - hw, k.x + k.w + kClearance + hw});
        ys.insert(ys.end(), {k.y - kClearance - hh, k.y + k.h + kClearance + hh});
    }
    std::optional<Vec2> best;
    float bestDistance = 0;
    for (float x : xs)
        for (float y : ys) {
            if (x < x0 || x > x1 || y < y0 || y > y1) continue;
            const Vec2 c{x, y}, d = c - want;
            const float distance = d.x * d.x + d.y * d.y;
            if ((!best || distance < bestDistance) && fits(at(c))) best = c, bestDistance = distance;
        }
    return best;
}

void Drag::bind(Binder& b) {
    b.field("target", target_, Need::Optional);
    b.field("bounds", bounds_, Need::Optional);
    b.field("keepClearOf", keepClearOf_, Need::Optional);
    b.handlers("onDragEnd", endRefs_);
}

Stage Drag::stage() const {
    Stage s{bounds_ ? bounds_->worldRect() : Rect{-kFar, -kFar, 2 * kFar, 2 * kFar}, {}};
    for (const Node* n : keepClearOf_)
        if (n && n->activeInHierarchy() && !n->worldRect().empty()) s.keepClear.push_back(n->worldRect());
    return s;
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
    const Rect now = target_->worldRect();
    const std::optional<Vec2> to = stage().nearestCentre(want, {now.w, now.h});
    if (!to) return;
    // Moved by the difference, so this holds whatever origin world positions are measured from.
    Vec2 by = *to - now.center();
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
