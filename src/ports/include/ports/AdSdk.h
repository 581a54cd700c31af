#pragma once
// The advertising SDK as the game sees it: a global request configuration with a maximum
// content rating, loading interstitials and rewarded videos for an ad unit, asking a loaded
// ad whether it can be shown, showing it, and hearing that it was closed (and, for a rewarded
// video, that the player earned the reward). Every callback arrives on the main thread in a
// later frame, never from inside the call that asked for it. The desktop implements it with
// house ads drawn by the game; a phone build puts the platform's SDK behind it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Node;

// The most mature ad content a request may return.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
std::string_view ratingName(MaxAdContentRating r);  // "G", "PG", ... ("" when unspecified)

struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
};

// A plain ad request: no targeting, no extras.
struct AdRequest {};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

class Ad {
public:
    virtual ~Ad() = default;
    // True while the ad is loaded and has not been shown yet (an ad shows once).
    virtual bool canShow() const = 0;
    // The text description of the load response.
    virtual std::string responseInfo() const = 0;
    // Called once when the shown ad has been closed.
    virtual void setOnClosed(std::function<void()> onClosed) = 0;
};

class InterstitialAd : public Ad {
public:
    virtual void show() = 0;
};

class RewardedAd : public Ad {
public:
    // Runs when the player has watched to the reward, before the close. It answers what the
    // game granted for it, in a few words for the player ("100 coins"), or "" for nothing;
    // an SDK that draws the ad itself says them at the end of the video.
    using OnReward = std::function<std::string(const AdReward&)>;
    virtual void show(OnReward onReward) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    // Every later request is made under this configuration, which the SDK keeps.
    virtual void setRequestConfiguration(const RequestConfiguration& config) = 0;
    virtual RequestConfiguration requestConfiguration() const = 0;

    // A load ends with the ad, or with no ad and an error.
    template <class A> using Loaded = std::function<void(std::shared_ptr<A>, std::optional<AdError>)>;
    virtual void loadInterstitial(const std::string& adUnit, const AdRequest& request, Loaded<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& adUnit, const AdRequest& request, Loaded<RewardedAd> done) = 0;

    // The close button of the ad on screen, while one is shown and its button can be pressed
    // (for the autoplay driver); null otherwise, or when the SDK draws outside the game.
    virtual Node* closeButton() const { return nullptr; }
};

}  // namespace engine
