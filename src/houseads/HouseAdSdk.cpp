/*
 * Serves house ads: a load becomes a timed routine that hands back an ad object, and showing that
 * ad puts an overlay under this component's node. Both public load methods go through the load
 * template, and both ad classes come back through present. Ads reach the SDK through a shared cell
 * that the destructor sets to null, so an ad kept longer than the SDK can no longer be shown.
 */
#include "houseads/HouseAdSdk.h"

#include <type_traits>

#include "HouseAdOverlay.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Node.h"

namespace platform {

bool HouseAdSdk::fillFromName(std::string_view name, Fill& out) {
    if (name == "fill") out = Fill::Fill;
    else if (name == "empty") out = Fill::Empty;
    else if (name == "slow") out = Fill::Slow;
    else return false;
    // Reached only for a known name; otherwise out keeps the value it had.
    return true;
}

// A house ad of either kind: loaded once, shown at most once, closed once.
template <class Kind> class HouseAd : public Kind {
public:
    HouseAd(std::shared_ptr<HouseAdSdk*> sdk, std::string info) : sdk_(std::move(sdk)), info_(std::move(info)) {}
    bool canShow() const override { return !used_ && *sdk_; }
    std::string responseInfo() const override { return info_; }
    void setOnClosed(std::function<void()> f) override { onClosed_ = std::move(f); }

protected:
    // A rewarded video when onReward is set.
    void present(engine::RewardedAd::OnReward onReward) {
        if (!canShow()) return;
        // Read before the handler is moved, because the order in which call arguments are
        // evaluated is not fixed.
        const bool rewarded = static_cast<bool>(onReward);
        // The ad counts as used only if the SDK accepted it. When another overlay is on screen
        // present returns false, and this ad can be shown later; onClosed_ is passed as a copy so
        // that it is still there then.
        used_ = (*sdk_)->present(rewarded, onClosed_, std::move(onReward));
    }

private:
    std::shared_ptr<HouseAdSdk*> sdk_;
    std::string info_;
    std::function<void()> onClosed_;
    bool used_ = false;
};

class HouseAdSdk::HouseInterstitial final : public HouseAd<engine::InterstitialAd> {
public:
    using HouseAd::HouseAd;
    // The null handler is what marks the ad as an interstitial all the way down to the overlay.
    void show() override { present(nullptr); }
};

class HouseAdSdk::HouseRewarded final : public HouseAd<engine::RewardedAd> {
public:
    using HouseAd::HouseAd;
    void show(OnReward onReward) override {
        // A rewarded video always has a reward handler, even one that grants nothing.
        present(onReward ? std::move(onReward) : [](const engine::AdReward&) { return std::string(); });
    }
};

HouseAdSdk::HouseAdSdk(Fill fill) : fill_(fill), self_(std::make_shared<HouseAdSdk*>(this)) {}

HouseAdSdk::~HouseAdSdk() { *self_ = nullptr; }

HouseAdSdk* HouseAdSdk::install(engine::Engine& engine, Fill fill) {
    auto node = std::make_unique<engine::Node>("HouseAds");
    node->setLocalRect({0, 0, engine::kDesignWidth, engine::kDesignHeight});
    auto* sdk = node->add(std::make_unique<HouseAdSdk>(fill));
    engine.persistentRoot()->addChild(std::move(node));
    return sdk;
}

// Both parameters are taken by value so that they live in the routine across the wait; references
// could dangle by the time done is called.
engine::Routine HouseAdSdk::deliver(double delay, std::function<void()> done) {
    co_await engine::waitSeconds(delay);
    done();
}

template <class A> void HouseAdSdk::load(bool rewarded, const std::string& adUnit, Loaded<A> done) {
    loads_.push_back({rewarded, adUnit, config_.maxAdContentRating});
    // Copied now, so a later setFill does not change the outcome of a load already under way.
    const Fill fill = fill_;
    // Numbered when asked for, so a load that ends without an ad still uses up a number.
    const int number = ++served_;
    using Ad = std::conditional_t<std::is_same_v<A, engine::InterstitialAd>, HouseInterstitial, HouseRewarded>;
    std::string info = "house ad " + std::to_string(number) + " (" + (rewarded ? "rewarded video" : "interstitial") +
                       ", unit " + adUnit + ", rated " + std::string(engine::ratingName(config_.maxAdContentRating)) +
                       ")";
    // Captures the shared cell and not this, since the cell is what each finished ad has to hold.
    auto finish = [self = self_, fill, adUnit, info = std::move(info), done = std::move(done)] {
        if (fill == Fill::Empty) done(nullptr, engine::AdError{"no house ad to show for unit " + adUnit});
        else done(std::make_shared<Ad>(self, info), std::nullopt);
    };
    // Slow differs from Fill only in the wait, 30 seconds instead of 0.5; it still delivers an ad.
    // Empty fails after the short wait.
    startRoutine(deliver(fill == Fill::Slow ? kSlowDelay : kFillDelay, std::move(finish)));
}

void HouseAdSdk::loadInterstitial(const std::string& adUnit, const engine::AdRequest&,
                                  Loaded<engine::InterstitialAd> done) {
    load<engine::InterstitialAd>(false, adUnit, std::move(done));
}

void HouseAdSdk::loadRewarded(const std::string& adUnit, const engine::AdRequest&, Loaded<engine::RewardedAd> done) {
    load<engine::RewardedAd>(true, adUnit, std::move(done));
}

bool HouseAdSdk::present(bool rewarded, std::function<void()> onClosed, engine::RewardedAd::OnReward onReward) {
    for (auto& child : node().children())
        if (child->get<HouseAdOverlay>()) return false;  // one ad on screen at a time
    engine::Node* overlay = engine().instantiatePrefab(rewarded ? "HouseAdRewarded" : "HouseAdInterstitial", node());
    if (!overlay) {
        // Nothing to show: the ad ends at once, as a closed one, so the next one is loaded.
        if (onClosed) onClosed();
        // True although nothing was drawn: the ad is spent and cannot be shown again.
        return true;
    }
    engine().setModal(overlay);
    // A rewarded video gets a close delay of 0, so its button is not hidden. An interstitial waits
    // 2 seconds and ignores the video length, because its empty handler selects the other routine.
    overlay->add(std::make_unique<HouseAdOverlay>(std::move(onClosed), std::move(onReward), rewarded ? 0 : kCloseDelay,
                                                  kVideoSeconds));
    return true;
}

engine::Node* HouseAdSdk::closeButton() const {
    // present allows one overlay at a time, so the first one found gives the answer, which is null
    // while its button cannot be pressed.
    for (auto& child : node().children())
        if (auto* overlay = child->get<HouseAdOverlay>()) return overlay->closeButton();
    return nullptr;
}

}  // namespace platform
