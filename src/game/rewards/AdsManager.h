#pragma once
// The one advertising controller of the run: it limits every ad request to the content rating
// PG, loads one interstitial and one rewarded video ahead of need, shows them on request when
// the SDK says they are ready, loads the next one after each close, and turns a rewarded
// video's reward into the character selection's free unlock, or, for a video of the free-coin
// buttons, into coins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Context.h"
#include "ports/AdSdk.h"

namespace game {

// Plays the rewarded video of a screen's free-coin button: watched to its end it grants
// `coins`, and `closed` runs once it has gone (in a routine of the screen, which ends with it),
// to show the balance it may have raised. False, with nothing played, when no video is ready
// (the log says so).
bool playFreeCoinVideo(engine::Component& screen, std::int32_t coins, std::function<void()> closed);

class AdsManager : public engine::ComponentOf<AdsManager> {
public:
    static constexpr const char* kTypeName = "AdsManager";
    static constexpr engine::MaxAdContentRating kMaxRating = engine::MaxAdContentRating::PG;
    ~AdsManager() override;
    static AdsManager* Instance() { return instance(); }

    std::string AdmobAndroidInter;  // the interstitials' ad unit
    std::string adUnitId_Android;   // the rewarded videos' ad unit
    std::shared_ptr<engine::InterstitialAd> contentAds;
    engine::AdRequest adsReqInter;
    std::shared_ptr<engine::RewardedAd> rewardBasedVideo;

    // Shows the held interstitial if it can be shown; returns at once either way.
    void showAdmob();
    // Shows the held rewarded video, or logs that none is ready. Watched to its reward, it
    // completes the free character unlock pending in the character selection.
    void ShowRewardBasedVideo();
    // The same for the free-coin buttons: watched to its reward, the video adds `coins` to
    // the balance, stored in one transaction.
    void ShowRewardBasedVideo(std::int32_t coins);
    void PlayAds() { ShowRewardBasedVideo(); }
    void RequestRewardBasedVideo();
    void AdsClosedInters();
    void HandleRewardBasedVideoClosed();
    // Grants the reward of the video on screen; what it granted, in words for the player
    // ("100 coins"), or "" when nothing.
    std::string HandleRewardBasedVideoRewarded(const engine::AdReward& reward);

    // Rewarded videos watched to their reward in this run, as the SDK reported them.
    int rewardsEarned() const { return rewardsEarned_; }

    // What the autoplay dump says of each kind.
    enum class AdState { None, Loading, Ready, Showing };
    static const char* stateName(AdState s);
    AdState interstitialState() const;
    AdState rewardedState() const;
    // The maximum content rating the SDK keeps for its requests.
    engine::MaxAdContentRating maxRating() const;
    // The dump's "ads" (each kind's state and the content rating) and the target "ad:close"
    // (the close button of the ad on screen, once it can be pressed).
    static void registerAutomation();

    void bind(engine::Binder& b) override;
    void awake() override;
    void start() override;

private:
    engine::AdSdk* sdk() const;
    // The SDK with the content limit put in force for the request about to be made.
    engine::AdSdk* sdkForRequest() const;
    void loadInterstitial(bool logFailure);
    static AdState stateOf(bool loading, bool showing, const engine::Ad* held);
    // What the rewarded video on screen grants when watched to its reward.
    enum class Grant { FreeUnlock, Coins };
    void showRewarded(Grant grant, std::int32_t coins);
    std::string grantFreeUnlock();
    std::string grantCoins(std::int32_t coins);

    Grant grant_ = Grant::FreeUnlock;
    std::int32_t grantCoins_ = 0;
    int rewardsEarned_ = 0;

    bool interLoading_ = false, interShowing_ = false;
    bool rewardLoading_ = false, rewardShowing_ = false;
    // Kept in the game context: each run has its own.
    static AdsManager*& instance() { return engine::Context::current().instance<AdsManager>(); }
};

}  // namespace game
