#pragma once
// The one advertising controller of the run: it limits every ad request to the content rating
// PG, loads one interstitial and one rewarded video ahead of need, shows them on request when
// the SDK says they are ready, loads the next one after each close, and turns a rewarded
// video's reward into the character selection's free unlock.
#include <memory>
#include <string>

#include "engine/AdSdk.h"
#include "engine/Component.h"

namespace game {

class AdsManager : public engine::ComponentOf<AdsManager> {
public:
    static constexpr const char* kTypeName = "AdsManager";
    static constexpr engine::MaxAdContentRating kMaxRating = engine::MaxAdContentRating::PG;
    ~AdsManager() override;
    static AdsManager* Instance() { return instance; }

    std::string AdmobAndroidInter;  // the interstitials' ad unit
    std::string adUnitId_Android;   // the rewarded videos' ad unit
    std::shared_ptr<engine::InterstitialAd> contentAds;
    engine::AdRequest adsReqInter;
    std::shared_ptr<engine::RewardedAd> rewardBasedVideo;

    // Shows the held interstitial if it can be shown; returns at once either way.
    void showAdmob();
    // Shows the held rewarded video, or logs that none is ready.
    void ShowRewardBasedVideo();
    void PlayAds() { ShowRewardBasedVideo(); }
    void RequestRewardBasedVideo();
    void AdsClosedInters();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);

    // What the autoplay dump says of each kind.
    enum class AdState { None, Loading, Ready, Showing };
    static const char* stateName(AdState s);
    AdState interstitialState() const;
    AdState rewardedState() const;
    // The maximum content rating the SDK keeps for its requests.
    engine::MaxAdContentRating maxRating() const;

    void bind(engine::Binder& b) override;
    void awake() override;
    void start() override;

private:
    engine::AdSdk* sdk() const;
    // The SDK with the content limit put in force for the request about to be made.
    engine::AdSdk* sdkForRequest() const;
    void loadInterstitial(bool logFailure);
    static AdState stateOf(bool loading, bool showing, const engine::Ad* held);

    bool interLoading_ = false, interShowing_ = false;
    bool rewardLoading_ = false, rewardShowing_ = false;
    static AdsManager* instance;
};

}  // namespace game
