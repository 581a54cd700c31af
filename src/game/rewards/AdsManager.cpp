#include "game/rewards/AdsManager.h"

#include <charconv>

#include "engine/Binder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "game/shell/Kel_Extension.h"

namespace game {

using engine::Log;

AdsManager* AdsManager::instance = nullptr;

AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
}

void AdsManager::bind(engine::Binder& b) {
    b.prop("AdmobAndroidInter", AdmobAndroidInter, engine::Need::Required);
    b.prop("adUnitId_Android", adUnitId_Android, engine::Need::Required);
    b.handler("showAdmob", [this](engine::Node&) { showAdmob(); });
    b.handler("ShowRewardBasedVideo", [this](engine::Node&) { ShowRewardBasedVideo(); });
    b.handler("PlayAds", [this](engine::Node&) { PlayAds(); });
}

engine::AdSdk* AdsManager::sdk() const {
    engine::Services* services = engine().services();
    return services ? services->adSdk() : nullptr;
}

engine::AdSdk* AdsManager::sdkForRequest() const {
    engine::AdSdk* s = sdk();
    if (s) s->setRequestConfiguration({kMaxRating});
    return s;
}

void AdsManager::awake() {
    if (instance) return;  // a later copy does nothing at all
    instance = this;
    engine().dontDestroyOnLoad(node());
    if (!sdk()) {
        Log::line("AdsManager: no advertising SDK on this device");
        return;
    }
    sdk()->setRequestConfiguration({kMaxRating});
    adsReqInter = engine::AdRequest{};
    if (!contentAds) loadInterstitial(false);
}

void AdsManager::start() {
    if (instance == this) RequestRewardBasedVideo();
}

void AdsManager::loadInterstitial(bool logFailure) {
    engine::AdSdk* s = sdkForRequest();
    if (!s) return;
    interLoading_ = true;
    s->loadInterstitial(AdmobAndroidInter, adsReqInter,
                        [logFailure](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
                            AdsManager* self = Instance();
                            if (!self) return;
                            self->interLoading_ = false;
                            if (!ad || error) {
                                if (logFailure)
                                    Log::line("interstitial ad failed to load an ad with error : " +
                                              (error ? error->message : std::string()));
                                return;
                            }
                            Log::line("Interstitial ad loaded with response : " + ad->responseInfo());
                            ad->setOnClosed([] {
                                if (AdsManager* m = Instance()) m->AdsClosedInters();
                            });
                            self->contentAds = std::move(ad);
                        });
}

void AdsManager::showAdmob() {
    Log::line("showContentAds");
    if (!contentAds || !contentAds->canShow()) return;
    interShowing_ = true;
    contentAds->show();
}

void AdsManager::AdsClosedInters() {
    interShowing_ = false;
    loadInterstitial(true);
}

void AdsManager::RequestRewardBasedVideo() {
    engine::AdSdk* s = sdkForRequest();
    if (!s) return;
    rewardLoading_ = true;
    s->loadRewarded(adUnitId_Android, engine::AdRequest{},
                    [](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                        AdsManager* self = Instance();
                        if (!self) return;
                        self->rewardLoading_ = false;
                        if (!ad || error) return;
                        Log::line("Rewarded ad loaded with response : " + ad->responseInfo());
                        ad->setOnClosed([] {
                            if (AdsManager* m = Instance()) m->HandleRewardBasedVideoClosed();
                        });
                        self->rewardBasedVideo = std::move(ad);
                    });
}

void AdsManager::ShowRewardBasedVideo() {
    if (!rewardBasedVideo || !rewardBasedVideo->canShow()) {
        Log::line("Reward based video ad is not ready yet");
        return;
    }
    Log::line("Play Video");
    rewardShowing_ = true;
    rewardBasedVideo->show([](const engine::AdReward& reward) {
        if (AdsManager* m = Instance()) m->HandleRewardBasedVideoRewarded(reward);
    });
}

void AdsManager::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    char amount[32];
    auto [end, ec] = std::to_chars(amount, amount + sizeof amount, reward.amount);
    Log::line("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " +
              std::string(amount, ec == std::errc() ? end : amount) + ".");
    // The reward only ever completes the character selection's pending free unlock.
    if (Kel_Extension* ext = Kel_Extension::Instance()) ext->FreeUnlock();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    rewardShowing_ = false;
    RequestRewardBasedVideo();
    Log::line("HandleRewardBasedVideoClosed event received");
}

const char* AdsManager::stateName(AdState s) {
    switch (s) {
        case AdState::Loading: return "loading";
        case AdState::Ready: return "ready";
        case AdState::Showing: return "showing";
        case AdState::None: break;
    }
    return "none";
}

AdsManager::AdState AdsManager::stateOf(bool loading, bool showing, const engine::Ad* held) {
    if (showing) return AdState::Showing;
    if (loading) return AdState::Loading;
    return held && held->canShow() ? AdState::Ready : AdState::None;
}

AdsManager::AdState AdsManager::interstitialState() const {
    return stateOf(interLoading_, interShowing_, contentAds.get());
}

AdsManager::AdState AdsManager::rewardedState() const {
    return stateOf(rewardLoading_, rewardShowing_, rewardBasedVideo.get());
}

engine::MaxAdContentRating AdsManager::maxRating() const {
    engine::AdSdk* s = sdk();
    return s ? s->requestConfiguration().maxAdContentRating : engine::MaxAdContentRating::Unspecified;
}

}  // namespace game
