// Every button of every screen, popup and ad can be reached without a pointer: from the first
// focus, nav presses alone walk the focus over all of them (breadth first over the four
// directions). Popups and ads are opened by Accept on the button that opens them and closed
// by Back, and the focus comes back to that button.
//
// Each button the walk finds is focused again (as the walk left it) before each of its four
// presses are tried, so the walk needs no replay of the presses that led there: a move of the
// focus changes nothing but the focus and the scroll of its panel, which focusing sets again.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "FocusRoads.h"
#include "GameHarness.h"
#include "core/Clock.h"
#include "core/Input.h"
#include "houseads/HouseAdSdk.h"
#include "ui/Focus.h"

using namespace gametest;
using engine::NavAction;
using engine::ui::Focus;

namespace {

// The buttons that can take the focus now and the walk does not reach, by path.
std::vector<std::string> unreached(GameHarness& h) {
    Focus& focus = Focus::of(h.engine());
    if (!focus.focused()) nav(h, NavAction::Down);  // places the first focus
    engine::Component* start = focus.focused();
    if (!start) return {"(no first focus at all)"};
    const std::vector<engine::Component*> all = focus.takers();
    std::set<engine::Component*> seen{start};
    std::deque<engine::Component*> todo{start};
    while (!todo.empty()) {
        engine::Component* at = todo.front();
        todo.pop_front();
        for (NavAction dir : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right}) {
            if (!focus.setFocus(at)) break;  // it went meanwhile: the rest is counted below
            nav(h, dir);
            if (engine::Component* got = focus.focused(); got && seen.insert(got).second) todo.push_back(got);
        }
    }
    focus.setFocus(start);
    std::cout << "the walk reached " << seen.size() << " of " << all.size() << " buttons\n";
    std::vector<std::string> missed;
    for (engine::Component* c : all)
        if (!seen.count(c)) missed.push_back(nameOf(c));
    return missed;
}

struct Walk {
    const char* name;
    std::function<void(GameHarness&)> open;  // to the screen, by the pointer as the other tests play
    // Then pressed by Accept in turn, each opening a popup or an ad that is walked; the last
    // one is closed by Back.
    std::vector<std::string> openers;
    double settle = 1.0;
};
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

const Walk kWalks[] = {
    {"MainMenu", [](GameHarness& h) { ASSERT_TRUE(h.load("MainMenu")); }, {}},
    {"MainMenu_DailyReward",
     [](GameHarness& h) {
         h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
         engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
         ASSERT_TRUE(h.load("MainMenu"));
     },
     {}},
    {"MainMenu_Interstitial",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         ASSERT_TRUE(h.load("MainMenu"));
     },
     {"handler:OnButtonPlay"},
     3.0},
    {"CharSelect", [](GameHarness& h) { ASSERT_TRUE(h.load("CharSelect")); }, {}},
    {"CharSelect_Unlock", [](GameHarness& h) { ASSERT_TRUE(h.load("CharSelect")); }, {"char:3"}},
    {"CharSelect_FreeUnlock", [](GameHarness& h) { ASSERT_TRUE(h.load("CharSelect")); }, {"freebadge:2"}},
    {"GarbSelect_Dresses", [](GameHarness& h) { h.toGarments(), settle(h, "OnButton_Dress"); }, {}},
    {"GarbSelect_Shirts", [](GameHarness& h) { h.toGarments(), settle(h, "OnButton_Shirt"); }, {}},
    {"GarbSelect_Pants", [](GameHarness& h) { h.toGarments(), settle(h, "OnButton_Pant"); }, {}},
    {"GarbSelect_Shoes", [](GameHarness& h) { h.toGarments(), settle(h, "OnButton_Shoe"); }, {}},
    {"GarbSelect_Unlock", [](GameHarness& h) { h.toGarments(), settle(h, "OnButton_Dress"); }, {"item:DRESS:8"}},
    {"GarbSelect_RewardedAd",
     [](GameHarness& h) {
         h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
         h.toGarments();
     },
     {"handler:OnButtonFreeCoin"},
     5.5},
    {"AcceSelect_Hair", [](GameHarness& h) { h.toAccessories(), settle(h, "OnButton_Hair"); }, {}},
    {"AcceSelect_Bags", [](GameHarness& h) { h.toAccessories(), settle(h, "OnButton_Bag"); }, {}},
    {"AcceSelect_Necklaces", [](GameHarness& h) { h.toAccessories(), settle(h, "OnButton_Necklace"); }, {}},
    {"AcceSelect_StickersOnePlaced",
     [](GameHarness& h) {
         h.toAccessories();
         settle(h, "OnButton_Extra");
         h.pick("EXTRA", 0);
         h.wait(1.0);
     },
     {}},
    {"AcceSelect_Backgrounds", [](GameHarness& h) { h.toAccessories(), settle(h, "OnButton_BG"); }, {}},
    {"AcceSelect_Unlock",
     [](GameHarness& h) { h.toAccessories(), settle(h, "OnButton_Necklace"); },
     {"item:NECKLACE:5"}},
    {"Completed", [](GameHarness& h) { h.toCompleted(); }, {}},
    {"Completed_Save", [](GameHarness& h) { h.toCompleted(); }, {"handler:OnButtonSave"}},
    {"Completed_Share", [](GameHarness& h) { h.toCompleted(); }, {"handler:OnButtonShare"}},
    {"Completed_SavedToGallery",
     [](GameHarness& h) { h.toCompleted(); },
     {"handler:OnButtonSave", "handler:OnButtonSaveGallery"}},
    {"Gallery_OneLook", galleryOfOneLook, {}},
    {"ShowHero",
     [](GameHarness& h) {
         galleryOfOneLook(h);
         h.wait(1.0);
         h.tap(target(h, "look:0"));
     },
     {}},
    {"GetCoin", [](GameHarness& h) { ASSERT_TRUE(h.load("GetCoin")); }, {}},
};

class FocusWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(FocusWalk, ReachesEveryButton) {
    const Walk& w = GetParam();
    GameHarness h;
    w.open(h);
    if (::testing::Test::HasFatalFailure()) return;
    h.wait(1.5);  // entrances done
    Focus& focus = Focus::of(h.engine());
    if (w.openers.empty()) {
        EXPECT_EQ(unreached(h), std::vector<std::string>{}) << "on " << w.name;
        return;
    }
    engine::Component* opener = nullptr;
    std::vector<std::pair<std::string, std::string>> openers;  // scene, path
    for (const std::string& t : w.openers) {
        SCOPED_TRACE(t);
        engine::Node* n = target(h, t);
        ASSERT_NE(n, nullptr);
        if (!focus.focused()) nav(h, NavAction::Down);
        opener = nullptr;
        for (engine::Component* c : focus.takers())
            if (&c->node() == n) opener = c;
        ASSERT_NE(opener, nullptr) << t << " cannot take the focus";
        ASSERT_TRUE(focus.setFocus(opener));
        openers.emplace_back(h.scene(), n->path());
        nav(h, NavAction::Accept);
        h.wait(w.settle);
        EXPECT_NE(focus.focused(), opener) << "the popup or ad did not take the focus";
        EXPECT_EQ(unreached(h), std::vector<std::string>{}) << "in what " << t << " opens";
    }
    nav(h, NavAction::Back);
    h.wait(1.5);
    // Back at the latest opener still shown (a popup opened from a popup closes that one; an
    // ad may close onto the next screen).
    const engine::Node* expect = nullptr;
    for (const auto& [scene, path] : openers) {
        engine::Node* n = scene == h.scene() ? h.engine().sceneRoot()->findOrNull(path) : nullptr;
        if (n && n->activeInHierarchy() && engine::Rect{0, 0, 1920, 1080}.contains(n->worldRect().center())) expect = n;
    }
    if (!expect) return;
    EXPECT_EQ(nameOf(focus.focused()), expect->path()) << "the focus did not come back";
}

INSTANTIATE_TEST_SUITE_P(Screens, FocusWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The name a player would give the focused button: its node, or its parent's for the item
// slots' "btn" and the thumbnails' "tap".
std::string shortName(const engine::Component* c) {
    if (!c) return "(none)";
    const engine::Node& n = c->node();
    return (n.name() == "btn" || n.name() == "tap") && n.parent() ? n.parent()->name() : n.name();
}

}  // namespace

// Tab walks every button of the screen once and comes round to where it began; Shift+Tab
// from any button goes back to the one Tab came from.
TEST_P(FocusWalk, TabAndShiftTabWalkEveryButtonOnceAndUndoEachOther) {
    const Walk& w = GetParam();
    GameHarness h;
    w.open(h);
    if (::testing::Test::HasFatalFailure()) return;
    h.wait(1.5);
    Focus& focus = Focus::of(h.engine());
    for (const std::string& t : w.openers) {
        engine::Node* n = target(h, t);
        ASSERT_NE(n, nullptr) << t;
        key(h, "Tab");
        for (engine::Component* c : focus.takers())
            if (&c->node() == n) focus.setFocus(c);
        key(h, "Return");
        h.wait(w.settle);
    }
    key(h, "Tab");  // the first press places the focus
    engine::Component* start = focus.focused();
    ASSERT_NE(start, nullptr);
    const size_t count = focus.takers().size();
    std::vector<engine::Component*> cycle{start};
    std::string walked = shortName(start);
    for (size_t i = 0; i < count; ++i) {
        engine::Component* from = focus.focused();
        key(h, "Tab");
        engine::Component* to = focus.focused();
        walked += " > " + shortName(to);
        key(h, "Tab", true);
        EXPECT_EQ(shortName(focus.focused()), shortName(from)) << "Shift+Tab after Tab from " << shortName(from);
        focus.setFocus(to);
        cycle.push_back(to);
    }
    std::cout << w.name << ": " << walked << "\n";
    EXPECT_EQ(cycle.back(), start) << "Tab did not come round: " << walked;
    std::set<engine::Component*> seen(cycle.begin(), cycle.end() - 1);
    EXPECT_EQ(seen.size(), count) << "Tab did not reach every button once: " << walked;
}
