#include "ui/UIAnimation.h"

#include "core/Binder.h"
#include "core/Node.h"
#include "ui/UIAnimator.h"
#include "ui/UiProps.h"

namespace engine::ui {

void UIAnimation::bind(Binder& b) {
    readVec2(b, "inFrom", in_.offset);
    readVec2(b, "outTo", outMove_.offset);
    b.prop("inScaleFrom", in_.scale);
    b.prop("outScaleTo", outMove_.scale);
    b.prop("duration", in_.duration);
    b.prop("easing", in_.easing);
    b.prop("delay", in_.delay);
    b.prop("startOut", startOut_);
    if (!b.loading()) return;
    // The move out takes the move in's timing unless it has its own.
    outMove_.duration = in_.duration;
    outMove_.easing = in_.easing;
    outMove_.delay = in_.delay;
    b.prop("outDuration", outMove_.duration);
    b.prop("outEasing", outMove_.easing);
    b.prop("outDelay", outMove_.delay);
    for (auto [name, v] : {std::pair{"duration", in_.duration},
                           {"delay", in_.delay},
                           {"outDuration", outMove_.duration},
                           {"outDelay", outMove_.delay}})
        if (v < 0) b.fail(name, "must not be negative");
    for (auto [name, v] : {std::pair{"inScaleFrom", in_.scale}, {"outScaleTo", outMove_.scale}})
        if (v < 0) b.fail(name, "must not be negative");
}

void UIAnimation::captureHome() {
    if (homeKnown_) return;
    const Rect& r = node().localRect();
    home_ = {r.x, r.y};
    homeScale_ = node().scale();
    homeKnown_ = true;
}

void UIAnimation::awake() {
    if (homeKnown_) return;
    captureHome();
    if (startOut_) {
        out_ = true;
        place(home_ + outMove_.offset, homeScale_ * outMove_.scale);
    }
}

void UIAnimation::onEnable() {
    if (UIAnimator::autoPlay()) moveIn();
}

void UIAnimation::place(Vec2 pos, float scale) {
    node().setLocalPosition(pos);
    node().setScale(scale);
}

void UIAnimation::play(Phase phase, const Move& m, Vec2 fromPos, float fromScale, Vec2 toPos, float toScale) {
    phase_ = phase;
    playing_ = m;
    elapsed_ = 0;
    fromPos_ = fromPos;
    fromScale_ = fromScale;
    toPos_ = toPos;
    toScale_ = toScale;
    place(fromPos, fromScale);
    advance(0);  // a move with no duration and no delay lands at once
    if (isPlaying()) wake();
}

void UIAnimation::moveIn() {
    captureHome();
    out_ = false;
    play(Phase::MovingIn, in_, home_ + in_.offset, homeScale_ * in_.scale, home_, homeScale_);
}

void UIAnimation::moveOut() {
    captureHome();
    out_ = true;
    const Rect& r = node().localRect();
    play(Phase::MovingOut, outMove_, {r.x, r.y}, node().scale(), home_ + outMove_.offset, homeScale_ * outMove_.scale);
}

void UIAnimation::reset() {
    captureHome();
    phase_ = Phase::Idle;
    out_ = false;
    elapsed_ = 0;
    place(home_, homeScale_);
}

void UIAnimation::advance(float seconds) {
    if (phase_ == Phase::Idle) return;
    elapsed_ += seconds;
    const float t = elapsed_ - playing_.delay;
    if (t < 0) return;  // waiting out the delay at the starting place
    if (t >= playing_.duration) {
        place(toPos_, toScale_);
        phase_ = Phase::Idle;
        return;
    }
    const float k = ease(playing_.easing, t / playing_.duration);
    place(fromPos_ + (toPos_ - fromPos_) * k, fromScale_ + (toScale_ - fromScale_) * k);
}

void UIAnimation::update(float dt) { advance(dt * UIAnimator::speed()); }

}  // namespace engine::ui
