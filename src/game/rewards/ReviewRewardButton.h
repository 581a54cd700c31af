#pragma once
// The review button of a popup: shown only while this run's promotion descriptor has the
// review reward on, and bound to GotoLink, which it declares for the popup's buttons.
#include "core/Component.h"

namespace game {

class ReviewRewardButton : public engine::ComponentOf<ReviewRewardButton> {
public:
    static constexpr const char* kTypeName = "ReviewRewardButton";
    engine::Node* btnReview = nullptr;

    void bind(engine::Binder& b) override;
    void onEnable() override { refresh(); }
    void update(float) override { refresh(); }
    // The reward is switched on by the descriptor's download, in some frame while this popup is
    // up: the button has work only in the frame after that, and the game may idle meanwhile.
    double updateDueIn() const override { return stale() ? 0 : kNever; }

private:
    bool stale() const;
    void refresh();
};

}  // namespace game
