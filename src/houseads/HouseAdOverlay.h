#pragma once
// One house ad on screen: the overlay's root component. It reveals the close button (at once
// for a rewarded video, after a delay for an interstitial, counting the seconds down in its
// "closeCountdown" where it will show), plays the video's countdown and
// progress bar and earns its reward at the end, saying what the game granted for it (or only
// thanks, when nothing), presses the close button on Esc, and on close removes the overlay
// and reports it.
#include <functional>

#include "core/Component.h"
#include "core/Routine.h"
#include "ports/AdSdk.h"

namespace platform {

class HouseAdOverlay final : public engine::ComponentOf<HouseAdOverlay> {
public:
    static constexpr const char* kTypeName = "HouseAdOverlay";
    using OnReward = engine::RewardedAd::OnReward;

    HouseAdOverlay() = default;
    // A rewarded video when onReward is set, else an interstitial.
    HouseAdOverlay(std::function<void()> onClosed, OnReward onReward, double closeDelay, double videoSeconds)
        : onClosed_(std::move(onClosed)),
          onReward_(std::move(onReward)),
          closeDelay_(closeDelay),
          videoSeconds_(videoSeconds) {}

    // The close button while it can be pressed, else null.
    engine::Node* closeButton() const;
    engine::Node* backButton() const override { return closeButton(); }
    void close();

    void awake() override;
    void update(float dt) override;

private:
    engine::Routine revealClose();
    engine::Routine playVideo();

    std::function<void()> onClosed_;
    OnReward onReward_;
    double closeDelay_ = 0, videoSeconds_ = 0;
    engine::Node* btnClose_ = nullptr;
    bool closed_ = false;
};

}  // namespace platform
