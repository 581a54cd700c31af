// Advertising on house ads: loads ahead of need under the PG limit, Play's interstitial, the
// rewarded video of the free-unlock popup and of the free-coin buttons, and the overlays
// taking all input while they show.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "game/Automation.h"
#include "game/rewards/AdsManager.h"
#include "game/state/GameData.h"
#include "ui/Label.h"

using namespace gametest;
using game::AdsManager;
using Fill = platform::HouseAdSdk::Fill;
using State = AdsManager::AdState;

namespace {

// Runs the game with house ads set to fill, stay empty or load slowly, and moves the harness's
// time forward to check what the player gets and when. AdsManager's state is the thread through
// the tests: an ad goes from Loading to Ready to Showing, closing it starts the next load, and a
// failed load ends in None. While an ad shows, its overlay is the engine's modal node and its
// close button the way out. Rewards are checked in GameData, on the screen and in the store, since
// a video must pay only once watched to its end.
AdsManager& ads() { return *AdsManager::Instance(); }

// Null as long as the player has no close button to press: with no ad up, and during an
// interstitial's first two seconds.
engine::Node* closeButton(GameHarness& h) { return h.ads().closeButton(); }

// From the main menu, with the house ads at that fill, past the first loads.
void startWithAds(GameHarness& h, Fill fill, const std::string& scene = "MainMenu") {
    // The fill comes first because the scene's start sends off the first loads. One second is
    // enough for them with Fill::Fill, but not with Fill::Slow.
    h.ads().setFill(fill);
    ASSERT_TRUE(h.load(scene));
    h.wait(1.0);
}

// The free-unlock popup for character 2, open.
void openFreeUnlock(GameHarness& h) {
    auto badge = game::resolveTarget(h.engine(), "freebadge:2");
    // Checks both that the name resolved and that it gave a node, since the next line dereferences
    // it twice.
    ASSERT_TRUE(badge && *badge);
    h.tap(*badge);
    ASSERT_TRUE(h.field("popupFreeUnlock")->activeSelf());
}

}  // namespace

TEST(Ads, PlayBeforeTheFirstInterstitialHasLoadedGoesStraightOn) {
    GameHarness h;
    h.ads().setFill(Fill::Fill);
    ASSERT_TRUE(h.load("MainMenu"));
    // There is no wait after the load, which is what keeps the first ad still loading when Play is
    // pressed.
    EXPECT_EQ(ads().interstitialState(), State::Loading);
    engine::Log::Capture log;
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    EXPECT_EQ(h.scene(), "CharSelect");
    // Play did ask for an ad; it was the ad that was not there.
    EXPECT_TRUE(log.contains("showContentAds"));
    EXPECT_EQ(closeButton(h), nullptr);
    EXPECT_EQ(h.engine().modal(), nullptr);
}

TEST(Ads, PlayTwiceShowsTheFirstInterstitialThenTheNextOnceItHasLoaded) {
    GameHarness h;
    engine::Log::Capture log;
    startWithAds(h, Fill::Fill);
    EXPECT_TRUE(log.containsPart("Interstitial ad loaded with response : house ad"));
    EXPECT_EQ(ads().interstitialState(), State::Ready);
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    EXPECT_EQ(h.scene(), "CharSelect") << "the load does not wait for the ad";
    EXPECT_EQ(ads().interstitialState(), State::Showing);
    // 1.9 seconds and then 0.2 more step from just before to just after the two-second mark.
    h.wait(1.9);
    EXPECT_EQ(closeButton(h), nullptr) << "no close button for two seconds";
    h.wait(0.2);
    ASSERT_NE(closeButton(h), nullptr);
    h.tap(closeButton(h));
    EXPECT_EQ(ads().interstitialState(), State::Loading) << "the close starts the next load";
    EXPECT_EQ(h.engine().modal(), nullptr);

    // Back at once: the next one has not loaded yet, so Play shows nothing.
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(1);
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    EXPECT_EQ(closeButton(h), nullptr);
    // Play right after the close comes before the next load is done; the 0.6 seconds that follow
    // give it time to finish.
    EXPECT_NE(ads().interstitialState(), State::Showing);
    // Later, it has.
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(1);
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    EXPECT_EQ(ads().interstitialState(), State::Showing);
    // Every load asked for so far is checked, the ones made after a close included, so the limit
    // cannot get lost on a reload.
    for (const auto& load : h.ads().loads()) EXPECT_EQ(load.rating, engine::MaxAdContentRating::PG);
    EXPECT_EQ(ads().maxRating(), engine::MaxAdContentRating::PG);
}

TEST(Ads, TheInterstitialCountsTheSecondsDownToItsCloseButton) {
    GameHarness h;
    startWithAds(h, Fill::Fill);
    ASSERT_TRUE(h.press("OnButtonPlay"));
    const struct {
        double at;            // seconds after Play
        const char* counted;  // the countdown's text, null when it is gone
    } steps[] = {{0.05, "2"}, {0.9, "2"}, {1.05, "1"}, {1.9, "1"}, {2.05, nullptr}};
    double now = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // `at` counts from Play while wait() counts from now, so only the difference is waited:
        // from 0.05 to 0.9 is 0.85 seconds.
        h.wait(s.at - now);
        now = s.at;
        engine::Node* countdown = h.engine().modal()->findDescendant("closeCountdown");
        // The countdown is hidden at the end but not removed, so it must still be found at 2.05
        // seconds. In the same way btnClose below is found and measured while it is still hidden.
        ASSERT_NE(countdown, nullptr);
        if (!s.counted) {
            EXPECT_FALSE(countdown->activeInHierarchy());
            EXPECT_NE(closeButton(h), nullptr) << "the close button shows in its place";
            continue;
        }
        ASSERT_TRUE(countdown->activeInHierarchy());
        EXPECT_EQ(closeButton(h), nullptr);
        const engine::Rect where = countdown->worldRect(),
                           close = h.engine().modal()->findDescendant("btnClose")->worldRect();
        EXPECT_EQ(where, close) << "where the close button will show";
        auto* label = countdown->findDescendant("text")->get<engine::ui::Label>();
        EXPECT_EQ(label->text(), std::string("[b]") + s.counted + "[/b]");
    }
}

TEST(Ads, AnOverlayTakesEveryPressAndKeyUntilItIsClosed) {
    GameHarness h;
    startWithAds(h, Fill::Fill);
    ASSERT_TRUE(h.press("OnButtonPlay"));
    h.frames(1);
    ASSERT_EQ(h.scene(), "CharSelect");
    // Home under the ad: the press lands on the ad; Esc does not reach the screen.
    h.tap(h.field("btnHome"));
    h.key("Escape");
    // A scene change shows only after a frame or so, so without these frames the check could pass
    // too early.
    h.frames(2);
    EXPECT_EQ(h.scene(), "CharSelect");
    EXPECT_EQ(ads().interstitialState(), State::Showing) << "Esc closes nothing before the close button shows";
    h.wait(2.0);
    h.key("Escape");
    EXPECT_EQ(ads().interstitialState(), State::Loading) << "Esc presses the close button";
    // Gives the screen below time to act on the same Escape, which it must not get to see.
    h.frames(2);
    EXPECT_EQ(h.scene(), "CharSelect") << "the key that closed the ad goes no further";
    h.tap(h.field("btnHome"));
    h.frames(1);
    EXPECT_EQ(h.scene(), "MainMenu");
}

TEST(Ads, AFailedLoadAfterACloseIsLoggedAndNotRetried) {
    GameHarness h;
    startWithAds(h, Fill::Fill);
    ASSERT_TRUE(h.press("OnButtonShowAds"));
    h.wait(2.1);
    // Switched while the first ad is already on show, so only the load started by its close comes
    // back empty.
    h.ads().setFill(Fill::Empty);
    engine::Log::Capture log;
    h.tap(closeButton(h));
    h.wait(1.0);
    EXPECT_TRUE(log.containsPart("interstitial ad failed to load an ad with error : no house ad"));
    EXPECT_EQ(ads().interstitialState(), State::None);
    // With no retry the state stays None, and a second press brings up nothing.
    ASSERT_TRUE(h.press("OnButtonShowAds"));
    EXPECT_EQ(closeButton(h), nullptr);
}

TEST(Ads, SlowLoadsAreReadyAfterThirtySeconds) {
    GameHarness h;
    startWithAds(h, Fill::Slow);
    // startWithAds has already waited one second, so this makes 29 and the loads still run; 1.5
    // more makes 30.5, past the thirty.
    h.wait(28.0);
    EXPECT_EQ(ads().interstitialState(), State::Loading);
    EXPECT_EQ(ads().rewardedState(), State::Loading);
    h.wait(1.5);
    EXPECT_EQ(ads().interstitialState(), State::Ready);
    EXPECT_EQ(ads().rewardedState(), State::Ready);
}

TEST(Ads, AVideoWatchedToTheEndUnlocksTheChosenCharacterOnce) {
    GameHarness h;
    engine::Log::Capture log;
    startWithAds(h, Fill::Fill, "CharSelect");
    openFreeUnlock(h);
    ASSERT_TRUE(h.press("OnButtonFreeUnlockYes"));
    EXPECT_TRUE(log.contains("Play Video"));
    EXPECT_EQ(ads().rewardedState(), State::Showing);
    ASSERT_NE(closeButton(h), nullptr) << "a video can be closed at once";
    // 4.5 seconds and then 0.6 make 5.1, so the reward has to come between the two, at the video's
    // end and not at its close.
    h.wait(4.5);
    EXPECT_FALSE(game::GameData::Instance()->charUnLock[2]) << "not before the end";
    h.wait(0.6);
    EXPECT_TRUE(log.contains("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    engine::Node* countdown = h.ads().node().findDescendant("lblCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->get<engine::ui::Label>()->text(), "[b]You got a new character![/b]");
    game::GameData* gd = game::GameData::Instance();
    // Characters 0 and 1 are open from the start; the video adds only number 2, the one whose
    // badge was tapped.
    EXPECT_THAT(gd->charUnLock, ::testing::ElementsAre(true, true, true, false, false, false));
    EXPECT_TRUE(gd->useFreeLock);
    EXPECT_EQ(h.prefs().getInt("charUnLock2"), 1);
    EXPECT_EQ(h.prefs().getInt("useFreeLock"), 1);
    // The free unlock must not touch the 1000 coins the game starts with.
    EXPECT_EQ(gd->coin, 1000);
    EXPECT_FALSE(h.field("popupFreeUnlock")->activeSelf());
    h.tap(closeButton(h));
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(ads().rewardedState(), State::Loading);
    // Every badge is gone: no second free unlock.
    auto badge = game::resolveTarget(h.engine(), "freebadge:3");
    ASSERT_TRUE(badge && *badge);
    // The badge can still be found by name, but it is hidden: useFreeLock applies to all
    // characters, not just the one chosen.
    EXPECT_FALSE((*badge)->activeInHierarchy());
}

TEST(Ads, AVideoClosedEarlyUnlocksNothingAndTheNextOneLoads) {
    GameHarness h;
    engine::Log::Capture log;
    startWithAds(h, Fill::Fill, "CharSelect");
    openFreeUnlock(h);
    ASSERT_TRUE(h.press("OnButtonFreeUnlockYes"));
    h.wait(3.0);
    h.tap(closeButton(h));
    // Together with the 3 seconds watched this runs well past the video's end, so a reward still
    // ticking after the close would show up. It also gives the next video time to load.
    h.wait(6.0);
    EXPECT_FALSE(log.containsPart("Rewarded ad rewarded the user"));
    EXPECT_FALSE(game::GameData::Instance()->charUnLock[2]);
    EXPECT_FALSE(game::GameData::Instance()->useFreeLock);
    EXPECT_TRUE(h.field("popupFreeUnlock")->activeSelf()) << "the popup stays open";
    EXPECT_EQ(ads().rewardedState(), State::Ready);
}

TEST(Ads, YesWithNoVideoReadyUnlocksNothing) {
    GameHarness h;
    engine::Log::Capture log;
    startWithAds(h, Fill::Empty, "CharSelect");
    openFreeUnlock(h);
    ASSERT_TRUE(h.press("OnButtonFreeUnlockYes"));
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
    // Longer than a video lasts, so a late reward or overlay would be caught.
    h.wait(6.0);
    EXPECT_FALSE(game::GameData::Instance()->charUnLock[2]);
    EXPECT_EQ(closeButton(h), nullptr);
}

// One run of a free-coin video: which screen, how long it is watched, whether the store takes the
// change, and what must come of it.
struct FreeCoinCase {
    const char* name;
    bool accessories;   // else the garment screen
    double watched;     // seconds of the video before its close button is pressed
    bool storeRefuses;  // the store drops every change from the moment the video starts
    std::int32_t coin;  // the balance after the close, in memory, in the store and on the label
    const char* said;   // the overlay's last line before the close
};

// gtest finds this by its name and type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const FreeCoinCase& c, std::ostream* os) { *os << c.name; }

class FreeCoins : public ::testing::TestWithParam<FreeCoinCase> {};

TEST_P(FreeCoins, AVideoWatchedToItsEndGrantsTheScreensCoinsInOneTransactionAndNothingElse) {
    const FreeCoinCase& c = GetParam();
    auto prefs = std::make_unique<StoreDouble>();
    // The harness takes ownership in the next line, so the plain pointer is taken first; it stays
    // good as long as `h` lives.
    StoreDouble* store = prefs.get();
    GameHarness h(std::move(prefs));
    h.ads().setFill(Fill::Fill);
    if (c.accessories) h.toAccessories();
    else h.toGarments();
    h.wait(1.0);
    engine::Log::Capture log;
    store->refuse = c.storeRefuses;
    // Refusing and the journal start only here, so the writes made on the way to the screen
    // neither fail nor count.
    store->journal.clear();
    ASSERT_TRUE(h.press("OnButtonFreeCoin"));
    EXPECT_TRUE(log.contains("Play Video"));
    h.wait(c.watched);
    engine::Node* countdown = h.ads().node().findDescendant("lblCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->get<engine::ui::Label>()->text(), c.said);
    ASSERT_NE(closeButton(h), nullptr);
    h.tap(closeButton(h));
    h.frames(2);
    EXPECT_EQ(ads().rewardedState(), State::Loading) << "the next video is loaded all the same";
    game::GameData* gd = game::GameData::Instance();
    // When the store refuses, the balance must stay at 1000 in memory too, or the player could
    // spend coins that were never kept.
    EXPECT_EQ(gd->coin, c.coin);
    // The default of -1 makes a missing key fail the check instead of passing for a balance.
    EXPECT_EQ(store->getInt("coin", -1), c.coin);
    EXPECT_EQ(h.field("lblCoin")->get<engine::ui::Label>()->text(), std::to_string(c.coin));
    // Earning depends on the time watched alone: 5.2 seconds earn and 3.0 do not. With a refusing
    // store the reward is still logged, and only the coins are missing.
    const bool earned = c.watched > platform::HouseAdSdk::kVideoSeconds;
    EXPECT_EQ(log.contains("Rewarded ad rewarded the user. Type: Reward, amount: 1."), earned);
    // 1000 and the 100 earned make coin=1100. A refused transaction carries the same write but
    // ends in "refused"; a video closed early must not even begin one.
    const std::vector<std::string> wrote = earned ? std::vector<std::string>{"begin", "coin=1100",
                                                                             c.storeRefuses ? "refused" : "commit"}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(store->journal, wrote) << "the balance alone, in one transaction";
    EXPECT_THAT(gd->charUnLock, ::testing::ElementsAre(true, true, false, false, false, false)) << "no character";
    EXPECT_FALSE(gd->useFreeLock);
}

// Closing at 3.0 seconds leaves "Reward in 2" as the last line. The case names become part of the
// test names, where gtest allows just letters, digits and underscores, and they must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(
    Ads, FreeCoins,
    ::testing::Values(FreeCoinCase{"GarmentsWatched", false, 5.2, false, 1100, "[b]You got 100 coins![/b]"},
                      FreeCoinCase{"AccessoriesWatched", true, 5.2, false, 1100, "[b]You got 100 coins![/b]"},
                      FreeCoinCase{"ClosedEarly", false, 3.0, false, 1000, "Reward in 2"},
                      FreeCoinCase{"StoreRefuses", true, 5.2, true, 1000, "[b]Thanks for watching![/b]"}),
    [](const auto& i) { return std::string(i.param.name); });
