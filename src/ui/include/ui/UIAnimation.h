#pragma once
// UIAnimation: an element's two moves, both set in scene data. Move in starts at an
// offset from the element's home (its place as loaded) and arrives home; move out leaves
// from wherever the element is and ends at an offset from home, where it stays until it is
// moved in again or reset. The moves are started through UIAnimator, or move in by itself
// when the element is enabled while UIAnimator's automatic playing is on.
//
// Scene data: "inFrom" [dx, dy], "outTo" [dx, dy], "inScaleFrom", "outScaleTo" (factors
// of the home scale, default 1), "duration" (s, default 0.35), "easing" (see Easing.h,
// default "quadOut"), "delay" (s); "outDuration", "outEasing", "outDelay" default to the
// move-in values. "startOut": true makes the element start where its move out ends (a popup
// that stays off the screen until it is moved in).
#include "core/Component.h"
#include "ports/Geometry.h"
#include "ui/Easing.h"

namespace engine::ui {

class UIAnimation : public ComponentOf<UIAnimation> {
public:
    static constexpr const char* kTypeName = "UIAnimation";

    struct Move {
        Vec2 offset;      // from home: where move in starts, where move out ends
        float scale = 1;  // factor of the home scale at that end
        float duration = 0.35f;
        Easing easing = Easing::QuadOut;
        float delay = 0;
    };
    enum class Phase { Idle, MovingIn, MovingOut };

    UIAnimation() { reportWork(); }  // busy while a move plays

    void bind(Binder& b) override;
    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    double updateDueIn() const override { return isPlaying() ? 0 : kNever; }

    void moveIn();
    void moveOut();
    // Home place and scale, nothing playing.
    void reset();
    // Advances a playing move by `seconds` of animation time (update() passes its dt times
    // UIAnimator's speed); time left over past the delay goes into the motion.
    void advance(float seconds);

    bool isPlaying() const { return phase_ != Phase::Idle; }
    Phase phase() const { return phase_; }
    // True after a move out, until a move in or a reset.
    bool isOut() const { return out_; }
    Vec2 home() const { return home_; }
    float homeScale() const { return homeScale_; }
    const Move& inMove() const { return in_; }
    const Move& outMove() const { return outMove_; }

private:
    void captureHome();
    void place(Vec2 pos, float scale);
    void play(Phase phase, const Move& m, Vec2 fromPos, float fromScale, Vec2 toPos, float toScale);

    Move in_;
    Move outMove_;
    Vec2 home_;
    float homeScale_ = 1;
    bool homeKnown_ = false;

    bool startOut_ = false;
    Phase phase_ = Phase::Idle;
    bool out_ = false;
    float elapsed_ = 0;
    Move playing_;
    Vec2 fromPos_, toPos_;
    float fromScale_ = 1, toScale_ = 1;
};

}  // namespace engine::ui
