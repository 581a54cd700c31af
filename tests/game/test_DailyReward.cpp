// The daily reward of the main menu: the day rule, the five-step cycle, the claim's one
// transaction, the reminder it re-arms, and what a broken store value or a failing bridge does.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "game/rewards/Kel_DailyReward.h"
#include "game/state/GameData.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using namespace gametest;
using engine::DateTime;
using game::Kel_DailyReward;

namespace {

// Starts the main menu at chosen local times and checks whether a reward is offered, what a claim
// pays and stores, and which reminder calls go out. What lasts between starts is in the prefs keys
// PlayDate, RewardCount and coin. The offer is worked out from them and the clock as the menu
// starts, so a test stores its values first and then calls startMenu. GiveReward then moves the
// date, the step and the balance together, and the recording Java bridge shows the reminder being
// replaced. The index into these amounts is the step that RewardCount holds.
const int kAmounts[5] = {100, 150, 200, 300, 500};  // the main menu's scene data

// The text has to be a full date and time that parses, because the result is dereferenced
// directly.
DateTime at(const char* text) { return *engine::Clock::parse(text); }

Kel_DailyReward* reward(GameHarness& h) { return h.engine().findObjectOfType<Kel_DailyReward>(); }

// Needs a loaded scene that has the reward component, since the pointer is used without a check.
bool dialogShown(GameHarness& h) { return reward(h)->DailyRewardDlg->activeInHierarchy(); }

// A missing node or label gives a marker text, so in a failure message it can't be mistaken for a
// label that is empty.
std::string labelText(engine::Node* n) {
    auto* l = n ? n->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}

// Starts the main menu at that local time.
void startMenu(GameHarness& h, const char* now) {
    // The clock must be set before the load, as the offer is decided while the menu starts. The
    // clock is shared by the whole process, so a time left by an earlier start would otherwise
    // still count.
    engine::Clock::get().setNow(at(now));
    ASSERT_TRUE(h.load("MainMenu"));
}

// The reminder as the notification bridge must receive it.
std::vector<engine::JavaValue> reminderArgs() {
    // The integer widths are spelled out, the second one being 64 bits, because the list is
    // compared with the typed values the bridge was handed.
    return {std::int32_t{1},
            std::int64_t{86400000},
            std::string("Free"),
            std::string("Get Free Coin Daily"),
            std::string("Get Free Coin Daily"),
            std::int32_t{1},
            std::int32_t{1},
            std::int32_t{1},
            std::string(),
            std::string("notify_icon_small"),
            std::int32_t{0xFF4444},
            std::int32_t{0},
            std::string("org.libsdl.app.SDLActivity")};
}

// Keeps just the names, in call order, so that one ElementsAre checks the order and the number of
// calls.
std::vector<std::string> methods(const RecordingJavaBridge& java) {
    std::vector<std::string> out;
    for (const auto& c : java.calls) out.push_back(c.method);
    return out;
}

}  // namespace

struct DayCase {
    const char* name;
    const char* playDate;  // stored before the start; "" for none
    int rewardCount;
    const char* now;
    bool offered;
    // Read just when offered is true; the rows without an offer leave it at 0.
    int step;  // the step on offer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DayCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class DailyRewardDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(DailyRewardDays, OfferFollowsFullDaysSinceTheLastClaim) {
    const DayCase& c = GetParam();
    GameHarness h;
    // An empty date leaves the key unset instead of storing an empty text.
    if (*c.playDate) h.prefs().setString("PlayDate", c.playDate);
    h.prefs().setInt("RewardCount", c.rewardCount);
    engine::Log::Capture log;
    startMenu(h, c.now);
    Kel_DailyReward* r = reward(h);
    EXPECT_EQ(dialogShown(h), c.offered);
    if (c.offered) {
        EXPECT_EQ(r->rewardCoins, kAmounts[c.step]);
        EXPECT_TRUE(log.contains("rewardCoins = " + std::to_string(kAmounts[c.step])));
        EXPECT_EQ(labelText(r->lblReward), "[b]+" + std::to_string(kAmounts[c.step]) + "[/b]");
        // Steps count from 0 and the pictures from 1: step 2 offers 200 coins and shows reward3.
        EXPECT_EQ(r->spCoinSel->get<engine::ui::Sprite>()->imageName(), "reward" + std::to_string(c.step + 1));
    } else {
        EXPECT_EQ(r->rewardCoins, 0);
    }
    // A start without a stored date writes one and schedules the reminder, so these two checks
    // hold just for rows that have a date.
    if (*c.playDate) {
        EXPECT_EQ(h.prefs().getString("PlayDate"), c.playDate) << "nothing is stored before a claim";
        EXPECT_TRUE(h.services().java.calls.empty());
    }
    // An offer that goes back to the first step leaves the stored count alone until the claim:
    // after two days the row with count 2 offers step 0 and still reads 2 here. The fallback of -1
    // tells a missing key from a stored 0.
    EXPECT_EQ(h.prefs().getInt("RewardCount", -1), c.rewardCount);
    EXPECT_EQ(game::GameData::Instance()->coin, 1000);
}

// Under one full day, or with the clock set back, nothing is offered; one full day offers the
// stored step; two or more start again at step 0. From 1 March 10:00 with count 2, 3 March
// 09:59:59 is one full day and offers 200, and a second later it is two days and offers 100. In
// 2028 the 29th of February lies between the dates, so 28 February to 1 March reaches two days,
// while in 2026 it is one.
INSTANTIATE_TEST_SUITE_P(
    Game, DailyRewardDays,
    ::testing::Values(DayCase{"OneMinuteShortOfADay", "2026-03-01 10:00:00", 2, "2026-03-02 09:59:00", false, 0},
                      DayCase{"ExactlyOneDay", "2026-03-01 10:00:00", 2, "2026-03-02 10:00:00", true, 2},
                      DayCase{"ASecondShortOfTwoDays", "2026-03-01 10:00:00", 2, "2026-03-03 09:59:59", true, 2},
                      DayCase{"TwoDaysStartTheCycleAgain", "2026-03-01 10:00:00", 2, "2026-03-03 10:00:00", true, 0},
                      DayCase{"AMonthAway", "2026-02-01 10:00:00", 3, "2026-03-03 10:00:00", true, 0},
                      DayCase{"TheLastStep", "2026-03-01 10:00:00", 4, "2026-03-02 12:00:00", true, 4},
                      DayCase{"ClockSetBack", "2026-03-01 10:00:00", 1, "2026-02-27 10:00:00", false, 0},
                      DayCase{"AcrossTheYearsEnd", "2025-12-31 23:30:00", 1, "2026-01-01 23:30:00", true, 1},
                      DayCase{"ALeapDayBetween", "2028-02-28 10:00:00", 2, "2028-03-01 09:59:59", true, 2},
                      DayCase{"TwoDaysWithALeapDay", "2028-02-28 10:00:00", 2, "2028-03-01 10:00:00", true, 0},
                      DayCase{"NoLeapDayBetween", "2026-02-28 10:00:00", 2, "2026-03-01 10:00:00", true, 2}),
    [](const ::testing::TestParamInfo<DayCase>& i) { return std::string(i.param.name); });

TEST(DailyReward, FirstStartStoresNowSchedulesTheReminderAndOffersNothing) {
    GameHarness h;
    engine::Log::Capture log;
    startMenu(h, "2026-03-02 10:00:00");
    EXPECT_FALSE(dialogShown(h));
    EXPECT_EQ(h.prefs().getString("PlayDate"), "2026-03-02 10:00:00");
    EXPECT_FALSE(h.prefs().has("RewardCount"));
    // One call and no cancel before it, unlike a claim, which cancels the old reminder first.
    ASSERT_EQ(h.services().java.calls.size(), 1u);
    const auto& call = h.services().java.calls[0];
    EXPECT_EQ(call.className, "com.glimmersquad.notifications.LocalNotification");
    EXPECT_EQ(call.method, "SetNotification");
    EXPECT_EQ(call.args, reminderArgs());
    EXPECT_TRUE(log.contains("LastDay: 2026-03-02 10:00:00"));
    EXPECT_TRUE(log.contains("CurrDay: 2026-03-02 10:00:00"));
}

TEST(DailyReward, FiveDailyClaimsGiveTheFiveAmountsThenTheFirstAgain) {
    GameHarness h;
    // This first start stores the date that the first visit is measured from; without it that
    // visit would itself be a first start and offer nothing.
    startMenu(h, "2026-03-02 10:00:00");
    int coins = 1000;
    // Each visit comes a day and a few minutes after the one before; the claim stores the
    // visit's start, so the next offer counts from there.
    const char* visits[] = {"2026-03-03 10:05:00", "2026-03-04 10:07:30", "2026-03-05 11:00:00",
                            "2026-03-06 11:00:00", "2026-03-07 11:30:00", "2026-03-08 11:45:00"};
    // The loop index doubles as the expected step. Day 4 pays 500 and stores 0, so day 5 pays 100
    // again. The gaps all lie between one and two days, the one before the fourth visit being
    // exactly one day.
    for (int day = 0; day < 6; ++day) {
        SCOPED_TRACE(visits[day]);
        // Drops the calls of the visit before, so the list checked below holds just this claim's
        // cancel and new reminder.
        h.services().java.calls.clear();
        engine::Log::Capture log;
        startMenu(h, visits[day]);
        ASSERT_TRUE(dialogShown(h));
        EXPECT_TRUE(log.contains("New Reward1!"));
        const int amount = kAmounts[day % 5];
        EXPECT_EQ(reward(h)->rewardCoins, amount);
        if (day == 2) h.key("Escape");  // Esc presses the dialog's claim button
        else ASSERT_TRUE(h.press("GiveReward"));
        coins += amount;
        EXPECT_FALSE(dialogShown(h));
        EXPECT_EQ(game::GameData::Instance()->coin, coins);
        EXPECT_EQ(h.prefs().getInt("coin"), coins);
        EXPECT_EQ(h.prefs().getInt("RewardCount", -1), (day + 1) % 5) << "a claim at step 4 stores 0";
        EXPECT_EQ(h.prefs().getString("PlayDate"), visits[day]);
        EXPECT_THAT(methods(h.services().java), ::testing::ElementsAre("CancelNotification", "SetNotification"));
        // The cancel passes the same number that the reminder's arguments begin with.
        EXPECT_EQ(h.services().java.calls[0].args, (std::vector<engine::JavaValue>{std::int32_t{1}}));
        EXPECT_EQ(h.services().java.calls[1].args, reminderArgs());
    }
    EXPECT_EQ(coins, 1000 + 100 + 150 + 200 + 300 + 500 + 100);
    // A second start on the day of a claim offers nothing.
    startMenu(h, "2026-03-08 23:00:00");
    EXPECT_FALSE(dialogShown(h));
    // Every coin label shows the balance with the claims in it.
    for (const char* scene : {"CharSelect", "GetCoin", "GarbSelect"}) {
        ASSERT_TRUE(h.load(scene));
        EXPECT_EQ(labelText(h.field("lblCoin")), std::to_string(coins)) << scene;
    }
}

// A store that cannot keep the claim: one that can only be read says so as the dialog opens,
// one that refuses the claim when it is made says so then; either way the dialog's button then
// only closes it, nothing is paid or stored, and the reward is offered again once the store
// keeps changes.
TEST(DailyReward, AStoreThatCannotKeepTheClaimIsSaidInTheDialogAndTheRewardWaits) {
    struct Case {
        const char* name;
        bool readOnly;     // from the start, as a store opened read-only
        bool saysAtOffer;  // the dialog says so as it opens (else once the claim is refused)
        const char* line;  // in the log
    };
    const Case cases[] = {
        {"a store that can only be read", true, true, "the store cannot keep a claim now"},
        {"a store that refuses the claim", false, false, "the claim could not be stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<StoreDouble>();
        // The harness takes over the store, so this plain pointer is kept to switch its faults on
        // and off; it is good for as long as the harness lives.
        StoreDouble* prefs = store.get();
        GameHarness h(std::move(store));
        h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
        h.prefs().setInt("RewardCount", 1);
        h.prefs().setInt("coin", 1000);
        // Set after the three values above are written, since a store that can only be read would
        // not take them.
        prefs->readOnly = c.readOnly;
        engine::Log::Capture log;
        startMenu(h, "2026-03-02 10:30:00");
        ASSERT_TRUE(dialogShown(h));
        Kel_DailyReward* r = reward(h);
        EXPECT_EQ(labelText(r->lblReward), "[b]+150[/b]") << "what waits is shown";
        // The menu's own dialog each time: a menu started again has a new one.
        const auto says = [&] {
            return labelText(reward(h)->lblText) == Kel_DailyReward::kCannotKeepText &&
                   labelText(reward(h)->lblClaim) == Kel_DailyReward::kCannotKeepButton;
        };
        EXPECT_EQ(says(), c.saysAtOffer);
        // Switched on once the dialog is open, so in the second case the offer is made normally
        // and the claim is what fails.
        prefs->refuse = true;
        // The refusing store needs two presses: the first meets the refusal and turns the dialog
        // into the notice, the second closes it. The read-only store showed the notice from the
        // start, so the one press below is enough.
        if (!c.saysAtOffer) {
            ASSERT_TRUE(h.press("GiveReward"));
            EXPECT_TRUE(dialogShown(h)) << "the refusal is said, not passed over";
            EXPECT_TRUE(says());
        }
        ASSERT_TRUE(h.press("GiveReward"));
        EXPECT_FALSE(dialogShown(h)) << "the menu is not left blocked";
        EXPECT_EQ(game::GameData::Instance()->coin, 1000);
        EXPECT_EQ(h.prefs().getInt("coin"), 1000);
        EXPECT_EQ(h.prefs().getInt("RewardCount"), 1);
        EXPECT_EQ(h.prefs().getString("PlayDate"), "2026-03-01 10:00:00");
        EXPECT_TRUE(h.services().java.calls.empty()) << "no reminder for a claim that was not kept";
        EXPECT_TRUE(log.containsPart(c.line));
        prefs->refuse = prefs->readOnly = false;
        // The failed claim left the old date and step in place, so this is still one full day
        // after it and step 1 is offered again: 1000 + 150 = 1150.
        startMenu(h, "2026-03-02 11:00:00");
        ASSERT_TRUE(dialogShown(h));
        EXPECT_EQ(reward(h)->rewardCoins, 150);
        EXPECT_FALSE(says()) << "a store that keeps the claim is offered it as ever";
        ASSERT_TRUE(h.press("GiveReward"));
        EXPECT_EQ(h.prefs().getInt("coin"), 1150);
    }
}

TEST(DailyReward, ABridgeErrorIsLoggedAndTheClaimIsKept) {
    GameHarness h;
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    startMenu(h, "2026-03-02 10:30:00");
    // Set after the menu has started, so the bridge fails during the claim.
    h.services().java.failWith = "java.lang.ClassNotFoundException: com.glimmersquad.notifications.LocalNotification";
    engine::Log::Capture log;
    ASSERT_TRUE(h.press("GiveReward"));
    EXPECT_TRUE(log.contains(h.services().java.failWith));
    EXPECT_FALSE(dialogShown(h));
    // Neither a balance nor a count was stored before, so the claim starts from 1000 and step 0:
    // it pays 100 and stores 1. The failing reminder takes none of that back.
    EXPECT_EQ(h.prefs().getInt("coin"), 1100);
    EXPECT_EQ(h.prefs().getInt("RewardCount"), 1);
    EXPECT_EQ(h.prefs().getString("PlayDate"), "2026-03-02 10:30:00");
}

TEST(DailyReward, BrokenStoredValuesAreLoggedAndGiveSoundDefaults) {
    GameHarness h;
    h.prefs().setString("PlayDate", "tomorrow");
    engine::Log::Capture log;
    // A text that is no date gives no offer. Unlike a missing date, it is not replaced with the
    // current time.
    startMenu(h, "2026-03-02 10:00:00");
    EXPECT_FALSE(dialogShown(h));
    EXPECT_TRUE(log.containsPart("\"tomorrow\" is not a date"));
    EXPECT_EQ(h.prefs().getString("PlayDate"), "tomorrow") << "the stored value is left as it is";

    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    // Steps run from 0 to 4, so 9 falls back to step 0: the offer is 100 and the claim stores 1,
    // not 10.
    h.prefs().setInt("RewardCount", 9);
    log.clear();
    startMenu(h, "2026-03-02 10:00:00");
    EXPECT_TRUE(log.containsPart("RewardCount 9 is not a step"));
    ASSERT_TRUE(dialogShown(h));
    EXPECT_EQ(reward(h)->rewardCoins, 100);
    ASSERT_TRUE(h.press("GiveReward"));
    EXPECT_EQ(h.prefs().getInt("RewardCount"), 1);
}

TEST(DailyReward, ResetMakesTheNextStartAFirstStart) {
    GameHarness h;
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    h.prefs().setInt("RewardCount", 3);
    startMenu(h, "2026-03-02 10:00:00");
    reward(h)->Reset();
    // The fallback would come back if the key were gone, so this shows that Reset stores a value
    // instead of erasing the key.
    EXPECT_EQ(h.prefs().getString("PlayDate", "?"), "");
    EXPECT_EQ(h.prefs().getInt("RewardCount", -1), 0);
    h.services().java.calls.clear();
    // A week has passed, yet nothing is offered: after Reset the start stores its own time and
    // schedules the reminder, as a first start does.
    startMenu(h, "2026-03-09 08:00:00");
    EXPECT_FALSE(dialogShown(h));
    EXPECT_EQ(h.prefs().getString("PlayDate"), "2026-03-09 08:00:00");
    EXPECT_THAT(methods(h.services().java), ::testing::ElementsAre("SetNotification"));
}

TEST(DailyReward, WithoutTheNotificationBridgeTheRewardStillWorks) {
    GameHarness h;
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    std::ifstream in(std::string(GLIMMER_ASSETS_DIR) + "/scenes/MainMenu.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // This must match the scene file character for character. The closing comma is part of it, so
    // that the list is still valid JSON once the entry is cut out; the assert below stops the test
    // if the file is written differently.
    const std::string notif = R"({"name": "Notif", "components": [{"type": "Kel_Notif"}]},)";
    ASSERT_NE(scene.find(notif), std::string::npos);
    scene.erase(scene.find(notif), notif.size());
    engine::Clock::get().setNow(at("2026-03-02 10:00:00"));
    ASSERT_TRUE(h.engine().loadSceneFromText("MainMenu", scene, "MainMenu without Notif"));
    h.frames(1);
    ASSERT_TRUE(dialogShown(h));
    ASSERT_TRUE(h.press("GiveReward"));
    EXPECT_EQ(h.prefs().getInt("coin"), 1100);
    // With no component to pass the reminder on, nothing reaches Java, while the payment above
    // goes through without it.
    EXPECT_TRUE(h.services().java.calls.empty());
}
