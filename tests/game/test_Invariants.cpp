// What the monkey checks after each input: the game's own moves keep every invariant, and
// each kind of fault (coins without an unlock, an unlock without coins, memory and store
// apart, a torn record, the extras' lists apart, a video's coins missing) is named by the
// invariant it breaks.
#include <gmock/gmock.h>

#include <functional>

#include "GameHarness.h"
#include "game/Invariants.h"
#include "game/dressup/CoinUnlock.h"
#include "game/rewards/AdsManager.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"

using namespace gametest;
using game::GameData;

namespace {

// Runs the invariant checker against a live game, first through legitimate moves that must leave
// it silent, then through single faults that it must name. GameData in memory and the prefs store
// are the two copies being compared, so a legitimate change made by hand writes both. The checker
// is created after the main menu has loaded and takes the balance it finds as its start; rewards
// and unlocks that follow are reckoned from there. A check that finds nothing returns an empty
// error, and one that fails gives text beginning with the broken invariant.
GameData& state() { return *GameData::Instance(); }

// On the garment screen, the free-coin video watched to its end and closed.
void watchAFreeCoinVideo(GameHarness& h) {
    // The ad source must have something to offer before the request is made, or the button pressed
    // later would have no video to play.
    h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
    game::AdsManager::Instance()->RequestRewardBasedVideo();  // the one at the start found none
    h.toGarments();
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonFreeCoin"));
    // The close button exists after this wait, and tapping it ends the video. A failed ASSERT
    // leaves just this helper, not the test that called it.
    h.wait(5.2);
    ASSERT_NE(h.ads().closeButton(), nullptr);
    h.tap(h.ads().closeButton());
}

}  // namespace

TEST(Invariants, HoldThroughPaymentsAFreeUnlockAndADailyClaim) {
    GameHarness h;
    // The clock stands a day after PlayDate and all three values are in place before the menu
    // loads, so a daily reward is due. RewardCount 2 selects the step worth 200 coins.
    engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:00:00"));
    h.prefs().setString("PlayDate", "2026-03-01 09:00:00");
    h.prefs().setInt("RewardCount", 2);
    ASSERT_TRUE(h.load("MainMenu"));
    // Created before the reward is claimed, so the 200 coins count as a reward and not as part of
    // the starting 1000.
    game::Invariants inv(h.engine());
    ASSERT_EQ(inv.check().error(), "");

    ASSERT_TRUE(h.press("GiveReward"));  // step 2: 200 coins
    EXPECT_EQ(inv.check().error(), "");
    ASSERT_TRUE(game::buyCategory(state(), game::DRESS));
    ASSERT_TRUE(game::buyCharacter(state(), 3));
    EXPECT_EQ(inv.check().error(), "");
    // The free unlock opens a character for nothing.
    state().charUnLock[4] = true;
    state().useFreeLock = true;
    h.prefs().setInt("charUnLock4", 1);
    h.prefs().setInt("useFreeLock", 1);
    EXPECT_EQ(inv.check().error(), "");
    watchAFreeCoinVideo(h);  // 100 coins
    EXPECT_EQ(inv.check().error(), "");
    EXPECT_EQ(inv.startBalance(), 1000);
    // 200 from the daily claim plus 100 from the video; the video's share is also kept apart in
    // videoRewards.
    EXPECT_EQ(inv.rewards(), 300);
    EXPECT_EQ(inv.videoRewards(), 100);
    EXPECT_EQ(inv.spendings(), state().price_Dress + state().price_Hero);
    // With a dress price of 300 and a hero price of 500 this is 1000 + 300 - 300 - 500 = 500.
    EXPECT_EQ(state().coin, 1000 + 300 - state().price_Dress - state().price_Hero);

    // A look saved through the game is whole.
    h.toCompleted();
    EXPECT_EQ(inv.check().error(), "");
    ASSERT_TRUE(state().SaveData());
    EXPECT_EQ(inv.check().error(), "");
    EXPECT_EQ(inv.looksSaved(), 1);

    // A deletion lowers the count by one, and the record moved down is whole.
    ASSERT_TRUE(state().SaveData());
    ASSERT_TRUE(state().DeleteData(0));
    EXPECT_EQ(inv.check().error(), "");
    // A count lowered by anything else is named.
    state().numOfHero = 0;
    h.prefs().setInt("numOfHero", 0);
    const engine::Status said = inv.check();
    ASSERT_FALSE(said);
    EXPECT_THAT(said.error(),
                ::testing::StartsWith("the look count goes down only by a deletion: numOfHero was 1, now 0"));
}

// One way to damage a running game, with the message it must provoke. The fault is applied after a
// clean first check, so it can use the harness, the store and GameData freely.
struct FaultCase {
    const char* name;
    std::function<void(GameHarness&)> breakIt;
    const char* said;  // the start of what check() says
};

// GoogleTest finds this overload by the argument's type and prints the case's name; otherwise it
// would fall back to dumping the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class InvariantFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InvariantFaults, AreNamedByTheInvariantTheyBreak) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    game::Invariants inv(h.engine());
    // The first check proves that the start is sound and shows the checker the state before the
    // fault, which rules about change, such as an unlock taken back, need for comparison.
    ASSERT_EQ(inv.check().error(), "");
    GetParam().breakIt(h);
    const engine::Status said = inv.check();
    ASSERT_FALSE(said) << "nothing was said";
    // Just the beginning is compared, so a message may carry more detail after the expected text.
    EXPECT_THAT(said.error(), ::testing::StartsWith(GetParam().said));
}

// Sets an integer key in memory (through `field`) and in the store alike.
void setBoth(GameHarness& h, const std::string& key, std::int32_t& field, std::int32_t value) {
    // Writing both sides keeps memory and store in agreement, so a fault made this way is caught
    // by the rule it is aimed at.
    field = value;
    h.prefs().setInt(key, value);
}

// Stores record 1 with a body, a background and these extras' keys, and counts it.
void storeRecord(GameHarness& h, int extrasCounted, int extrasStored) {
    auto& p = h.prefs();
    p.setString("BODY1", "body1");
    p.setString("BG1", "bk1");
    // A count of zero stores no key at all.
    if (extrasCounted) p.setInt("EXTRA_CT1", extrasCounted);
    // Extras are numbered from 0: with 2 counted and 1 stored, ID_0 is present and the missing one
    // is reported as EXTRA_SP1_ID_1.
    for (int i = 0; i < extrasStored; ++i) {
        p.setString(game::extraKey("EXTRA_SP", 1, i), "e1");
        for (const char* w : {"EXTRA_POSX", "EXTRA_POSY", "EXTRA_POSZ"}) p.setFloat(game::extraKey(w, 1, i), 1.5f);
    }
    // Counting the record is what makes the checker demand all its keys; the case that counts
    // without storing any fails on the missing BODY text.
    setBoth(h, "numOfHero", state().numOfHero, 1);
}

// The order of the checks matters for some cases: a balance of -5 also upsets the sum of rewards
// and spendings, yet the negative balance must be named first. The sums start from 1000 coins, and
// an unlock counts as spent even if nobody paid, so the free pants give 1000 + 0 - 200 = 800
// against an unchanged 1000.
INSTANTIATE_TEST_SUITE_P(
    Monkey, InvariantFaults,
    ::testing::Values(FaultCase{"NegativeBalance", [](GameHarness& h) { setBoth(h, "coin", state().coin, -5); },
                                "coin never negative: the balance is -5"},
                      FaultCase{"BalanceOnlyInTheStore", [](GameHarness& h) { h.prefs().setInt("coin", 900); },
                                "memory and store agree: \"coin\" is 1000 in memory, 900 in the store"},
                      FaultCase{"UnlockOnlyInMemory", [](GameHarness&) { state().unlockShoe = true; },
                                "memory and store agree: \"unlockShoe\" is 1 in memory, 0 in the store"},
                      FaultCase{"CharacterKeyGone", [](GameHarness& h) { h.prefs().remove("charUnLock2"); },
                                "memory and store agree: \"charUnLock2\" is 0 in memory, absent in the store"},
                      FaultCase{"PaymentWithoutItsUnlock",
                                [](GameHarness& h) { setBoth(h, "coin", state().coin, 700); },
                                "coin = start + rewards - spendings: the balance is 700, but 1000 + 0 - 0 = 1000"},
                      FaultCase{"VideoWatchedWithoutItsCoins",
                                [](GameHarness& h) {
                                    // The video raises the balance to 1100, then the next line
                                    // puts it back to 1000. The reward stays on the checker's
                                    // account, so the 100 coins are missed.
                                    watchAFreeCoinVideo(h);
                                    setBoth(h, "coin", state().coin, 1000);
                                },
                                "coin = start + rewards - spendings: the balance is 1000, but 1000 + 100 - 0 = 1100"},
                      FaultCase{"UnlockWithoutItsPayment",
                                [](GameHarness& h) {
                                    state().unlockPant = true;
                                    h.prefs().setInt("unlockPant", 1);
                                },
                                "coin = start + rewards - spendings: the balance is 1000, but 1000 + 0 - 200 = 800"},
                      FaultCase{"CharacterPaidTwice",
                                [](GameHarness& h) {
                                    // The purchase takes 500 and the next line takes another 500,
                                    // leaving 0, while a single unlock accounts for 500.
                                    ASSERT_TRUE(game::buyCharacter(state(), 2));
                                    setBoth(h, "coin", state().coin, state().coin - state().price_Hero);
                                },
                                "coin = start + rewards - spendings: the balance is 0, but 1000 + 0 - 500 = 500"},
                      FaultCase{"UnlockTakenBack",
                                [](GameHarness& h) {
                                    // Character 1 is open from the start, so closing it is a
                                    // change the checker can notice; both copies are changed to
                                    // keep them in agreement.
                                    state().charUnLock[1] = false;
                                    h.prefs().setInt("charUnLock1", 0);
                                },
                                "unlocks stay unlocked: charUnLock1"},
                      FaultCase{"ExtraPictureWithoutPosition",
                                [](GameHarness&) {
                                    // A picture is added without its position, which leaves the
                                    // two lists at lengths 1 and 0.
                                    state().tOther.EXTRA_SP.push_back(game::Item{"e1", nullptr});
                                },
                                "EXTRA_SP and EXTRA_POS of equal length: 1 pictures, 0 positions"},
                      FaultCase{"RecordCountedBeforeItsKeys",
                                [](GameHarness& h) { setBoth(h, "numOfHero", state().numOfHero, 1); },
                                "every counted look record whole: record 1 has no BODY text"},
                      FaultCase{"RecordMissingAnExtra", [](GameHarness& h) { storeRecord(h, 2, 1); },
                                "every counted look record whole: record 1 lacks EXTRA_SP1_ID_1"},
                      FaultCase{"RecordKeysBeyondTheCount",
                                [](GameHarness& h) {
                                    // Record 1 is complete and counted, so the stray BODY2 is the
                                    // one thing left to report.
                                    storeRecord(h, 1, 1);
                                    h.prefs().setString("BODY2", "body1");
                                },
                                "every counted look record whole: BODY2 is stored, but numOfHero is 1"}),
    [](const auto& info) { return std::string(info.param.name); });
