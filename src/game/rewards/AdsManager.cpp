#include "game/rewards/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "core/Binder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Routine.h"
#include "game/Automation.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/GameData.h"
#include "ports/Prefs.h"
#include "ports/Services.h"

namespace game {

using engine::Log;

AdsManager::~AdsManager() {
    if (instance() == this) instance() = nullptr;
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
    if (instance()) return;  // a later copy does nothing at all
    instance() = this;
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
    if (instance() == this) RequestRewardBasedVideo();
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

void AdsManager::ShowRewardBasedVideo() { showRewarded(Grant::FreeUnlock, 0); }

void AdsManager::ShowRewardBasedVideo(std::int32_t coins) { showRewarded(Grant::Coins, coins); }

void AdsManager::showRewarded(Grant grant, std::int32_t coins) {
    if (!rewardBasedVideo || !rewardBasedVideo->canShow()) {
        Log::line("Reward based video ad is not ready yet");
        return;
    }
    Log::line("Play Video");
    rewardShowing_ = true;
    grant_ = grant;
    grantCoins_ = coins;
    rewardBasedVideo->show([](const engine::AdReward& reward) {
        AdsManager* m = Instance();
        return m ? m->HandleRewardBasedVideoRewarded(reward) : std::string();
    });
}

std::string AdsManager::HandleRewardBasedVideoRewarded(const engine::AdReward& reward) {
    ++rewardsEarned_;
    char amount[32];
    auto [end, ec] = std::to_chars(amount, amount + sizeof amount, reward.amount);
    Log::line("Rewarded ad rewarded the user. Type: " + reward.type +
              ", amount: " + std::string(amount, ec == std::errc() ? end : amount) + ".");
    // What is granted is the game's own: the SDK's type and amount change nothing.
    return grant_ == Grant::Coins ? grantCoins(grantCoins_) : grantFreeUnlock();
}

std::string AdsManager::grantFreeUnlock() {
    // Completes the character selection's pending free unlock; anywhere else it does nothing.
    GameData* gd = GameData::Instance();
    const bool before = gd && gd->useFreeLock;
    if (Kel_Extension* ext = Kel_Extension::Instance()) ext->FreeUnlock();
    return gd && !before && gd->useFreeLock ? "a new character" : "";
}

std::string AdsManager::grantCoins(std::int32_t coins) {
    GameData* gd = GameData::Instance();
    if (!gd || coins <= 0) return {};
    const auto balance = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{gd->coin} + coins, std::numeric_limits<std::int32_t>::max()));
    if (balance <= gd->coin) return {};  // the balance is as high as it goes
    engine::Prefs::Transaction tx(gd->prefs());
    gd->prefs().setInt("coin", balance);
    if (!tx.commit()) {
        Log::line("Free coins: the reward could not be stored, so none were granted");
        return {};
    }
    const std::int32_t granted = balance - gd->coin;
    gd->coin = balance;
    return std::to_string(granted) + (granted == 1 ? " coin" : " coins");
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

void AdsManager::registerAutomation() {
    Automation::addDumpMember("ads", [](engine::Engine&) -> nlohmann::json {
        const AdsManager* ads = Instance();
        if (!ads) return nullptr;
        return {{"interstitial", stateName(ads->interstitialState())},
                {"rewarded", stateName(ads->rewardedState())},
                {"maxRating", std::string(engine::ratingName(ads->maxRating()))}};
    });
    Automation::addTarget("ad", [](engine::Engine& engine, const std::string& rest) -> engine::Node* {
        engine::AdSdk* sdk = engine.services() ? engine.services()->adSdk() : nullptr;
        return rest == "close" && sdk ? sdk->closeButton() : nullptr;
    });
}

namespace {

engine::Routine afterVideo(std::function<void()> closed) {
    for (;;) {
        AdsManager* ads = AdsManager::Instance();
        if (!ads || ads->rewardedState() != AdsManager::AdState::Showing) break;
        co_await engine::nextFrame();
    }
    closed();
}

}  // namespace

bool playFreeCoinVideo(engine::Component& screen, std::int32_t coins, std::function<void()> closed) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    ads->ShowRewardBasedVideo(coins);
    if (ads->rewardedState() != AdsManager::AdState::Showing) return false;
    screen.startRoutine(afterVideo(std::move(closed)));
    return true;
}

}  // namespace game
