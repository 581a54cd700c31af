/*
 * Carries one Drag's target by steps or by stick, and draws it lifted meanwhile. The Drag does the
 * moving and keeps the place to go back to; this side hides the target's own picture by its alpha
 * and paints an enlarged one above a shadow at its real place. Each pickUp that hid a picture
 * needs a putDown to give the alpha back.
 */
#include "ui/Carry.h"

#include <algorithm>
#include <utility>

#include "core/Node.h"
#include "core/Resources.h"
#include "ports/Renderer.h"
#include "ui/Drag.h"
#include "ui/Sprite.h"

namespace engine::ui {

namespace {
// The picture shown lifted in place of the target's own, or null.
const Sprite* liftable(const Drag& d) {
    const Sprite* s = d.target() ? d.target()->get<Sprite>() : nullptr;
    return s && s->hasImage() ? s : nullptr;
}
}  // namespace

void Carry::pickUp(Drag& drag) {
    // Ends any earlier carry first, which restores its alpha before alpha_ and hidden_ are used
    // again.
    putDown(false);
    drag.carry();
    if (!drag.carried()) return;  // held by the pointer
    drag_ = &drag;
    held_ = 0;
    hidden_ = liftable(drag) != nullptr;
    if (hidden_) {
        alpha_ = drag.target()->alpha();
        drag.target()->setAlpha(0);
    }
}

void Carry::step(Vec2 direction, double now) {
    if (!drag_) return;
    held_ = direction == lastStep_ && now - lastStepAt_ <= kHeldWithin ? held_ + 1 : 0;
    lastStep_ = direction;
    lastStepAt_ = now;
    // Quick presses the same way grow the step by half of kStep each: the first moves kStep, the
    // third twice that, up to kMaxStep.
    const float step = std::min(kMaxStep, kStep * (1.0f + 0.5f * float(held_)));
    drag_->carryBy(direction * step);
}

void Carry::moveByStick(Vec2 stick, double seconds) {
    if (drag_) drag_->carryBy(stick * float(kStickSpeed * seconds));
}

void Carry::putDown(bool back) {
    // Let go before the Drag runs its end handlers, so one that calls back in here finds nothing
    // carried.
    Drag* d = std::exchange(drag_, nullptr);
    if (!d) return;
    if (hidden_ && d->target()) d->target()->setAlpha(alpha_);
    if (back) d->putBack();
    else d->putDown();
}

void Carry::forget(const Component* c) {
    if (drag_ == c) drag_ = nullptr;
}

Rect Carry::liftedRect() const {
    if (!drag_ || !drag_->target()) return {};
    const Rect r = drag_->target()->worldRect();
    const float w = r.w * kLiftScale, h = r.h * kLiftScale;
    const float x = r.x - (w - r.w) / 2, y = r.y - (h - r.h) / 2 - kLiftRaise;
    // The outer max wins, so a picture larger than the screen keeps its left and top edges at 0.
    return {std::max(0.0f, std::min(x, kDesignWidth - w)), std::max(0.0f, std::min(y, kDesignHeight - h)), w, h};
}

void Carry::draw(Renderer& r, Resources& resources) {
    const Sprite* sprite = drag_ ? liftable(*drag_) : nullptr;
    if (!sprite) return;
    const Node& n = *drag_->target();
    // The target's own alpha is 0 while hidden, so the saved one is multiplied with the parent's.
    const float alpha = alpha_ * (n.parent() ? n.parent()->worldAlpha() : 1.0f);
    // The shadow where it lies, a little lower, as if the light came from above the screen.
    if (!shadow_) shadow_ = resources.load("ui\\lift_shadow");
    const Rect at = n.worldRect();
    if (shadow_) r.drawImage(*shadow_, {at.x, at.y + kLiftRaise * 0.7f, at.w, at.h}, alpha);
    const Image& picture = *sprite->image();
    r.drawImage(picture, fitRect(liftedRect(), picture.width, picture.height, sprite->fit()), alpha);
}

}  // namespace engine::ui
