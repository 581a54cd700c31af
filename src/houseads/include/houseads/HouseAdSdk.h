#pragma once
// The desktop's advertising SDK: house ads, drawn by the game itself. A load finishes on the
// main thread after a delay of game time (a routine of this component), with an ad or with an
// error as the fill asks: `Fill` loads succeed after half a second, `Empty` ones fail with an
// error text, `Slow` ones take 30 seconds. An interstitial shows as a full-screen overlay whose
// close button appears after two seconds; a rewarded video as a full-screen overlay with a
// countdown that earns the reward only when watched to the end, and a close button from the
// start (closed early, it earns nothing). While an overlay shows it takes all input.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Routine.h"
#include "ports/AdSdk.h"

namespace engine {
class Engine;
}

namespace platform {

class HouseAdSdk final : public engine::Component, public engine::AdSdk {
public:
    static constexpr const char* kTypeName = "HouseAdSdk";
    enum class Fill { Fill, Empty, Slow };
    static bool fillFromName(std::string_view name, Fill& out);  // "fill", "empty", "slow"
    static constexpr double kFillDelay = 0.5, kSlowDelay = 30, kCloseDelay = 2, kVideoSeconds = 5;

    explicit HouseAdSdk(Fill fill = Fill::Fill);
    ~HouseAdSdk() override;
    // Puts an SDK on its own node among the objects that survive scene loads.
    static HouseAdSdk* install(engine::Engine& engine, Fill fill);

    void setFill(Fill fill) { fill_ = fill; }
    Fill fill() const { return fill_; }

    void setRequestConfiguration(const engine::RequestConfiguration& config) override { config_ = config; }
    engine::RequestConfiguration requestConfiguration() const override { return config_; }
    void loadInterstitial(const std::string& adUnit, const engine::AdRequest& request,
                          Loaded<engine::InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnit, const engine::AdRequest& request,
                      Loaded<engine::RewardedAd> done) override;
    engine::Node* closeButton() const override;

    // Every load asked for, with the content rating in force when it was made.
    struct LoadRecord {
        bool rewarded;
        std::string adUnit;
        engine::MaxAdContentRating rating;
    };
    const std::vector<LoadRecord>& loads() const { return loads_; }

    std::string_view typeName() const override { return kTypeName; }
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<HouseAdSdk>(fill_); }

    // Shows an overlay for an ad; false when one is on screen already.
    bool present(bool rewarded, std::function<void()> onClosed, engine::RewardedAd::OnReward onReward);

private:
    class HouseInterstitial;
    class HouseRewarded;
    template <class A> void load(bool rewarded, const std::string& adUnit, Loaded<A> done);
    engine::Routine deliver(double delay, std::function<void()> done);

    Fill fill_;
    engine::RequestConfiguration config_;
    std::vector<LoadRecord> loads_;
    int served_ = 0;
    // Shared with the ads it made, which outlive it in the game's hands: null once it is gone.
    std::shared_ptr<HouseAdSdk*> self_;
};

}  // namespace platform
