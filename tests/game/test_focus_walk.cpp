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

#include "GameHarness.h"
#include "core/Clock.h"
#include "core/Input.h"
#include "game/state/GameData.h"
#include "houseads/HouseAdSdk.h"
#include "ports/Renderer.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/ScrollPanel.h"

using namespace gametest;
using engine::NavAction;
using engine::ui::Focus;
using game::GameData;

namespace {

void nav(GameHarness& h, NavAction a) {
    h.engine().input().nav = {a};
    h.engine().input().device = engine::InputDevice::Keyboard;
    h.frames(1);
}

std::string nameOf(const engine::Component* c) { return c ? c->node().path() : "(none)"; }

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

void settle(GameHarness& h, const char* handler) {
    ASSERT_TRUE(h.press(handler)) << handler;
    h.wait(1.0);
}
engine::Node* target(GameHarness& h, const std::string& t) { return h.target(t); }
// A look kept in the gallery from the finished look, and the gallery open.
void galleryOfOneLook(GameHarness& h) {
    h.toCompleted();
    for (const char* handler : {"OnButtonSave", "OnButtonSaveGallery", "OnButtonOK"}) settle(h, handler);
    ASSERT_TRUE(h.load("Gallery"));
}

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

void key(GameHarness& h, const char* name, bool shift = false) {
    h.key(name, false, shift);
    h.frames(1);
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

namespace {

engine::ui::ScrollPanel* panelOf(const engine::Component* c) {
    for (engine::Node* p = c ? c->node().parent() : nullptr; p; p = p->parent())
        if (auto* panel = p->get<engine::ui::ScrollPanel>()) return panel;
    return nullptr;
}

// Where an item lies in its panel's content: unchanged by scrolling.
engine::Vec2 inContent(const engine::Component* c) {
    const engine::Rect r = c->node().worldRect(), home = panelOf(c)->content()->worldRect();
    return {r.x - home.x, r.y - home.y};
}

}  // namespace

// After a page turn the focus is on an item the new page shows whole, further on (or back) in
// its panel, by the keys or a controller's shoulders, from an item or from outside the panel.
TEST(FocusPaging, TheFocusLandsOnAnItemOfTheNewPage) {
    struct Case {
        const char* name;
        const char* open;  // the panel's category button
        const char* from;  // the focus before: a node's path under the scene root
        std::vector<NavAction> turns;
        engine::InputDevice device;
    };
    const char* firstItem = "svDress/view/content/cancel/btn";
    const Case cases[] = {
        {"Page Down from the first dress",
         "OnButton_Dress",
         firstItem,
         {NavAction::PageNext},
         engine::InputDevice::Keyboard},
        {"the right shoulder twice",
         "OnButton_Dress",
         firstItem,
         {NavAction::PageNext, NavAction::PageNext},
         engine::InputDevice::Xbox},
        {"down and back up",
         "OnButton_Dress",
         firstItem,
         {NavAction::PageNext, NavAction::PagePrev},
         engine::InputDevice::Keyboard},
        {"from the Dress button", "OnButton_Dress", "btnDress", {NavAction::PageNext}, engine::InputDevice::Keyboard},
        {"from the Shirt button, the shoulder",
         "OnButton_Shirt",
         "btnShirt",
         {NavAction::PageNext},
         engine::InputDevice::PlayStation},
        {"Page Up at the top",
         "OnButton_Shoe",
         "svShoe/view/content/slot1/btn",
         {NavAction::PagePrev},
         engine::InputDevice::Keyboard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.toGarments();
        settle(h, c.open);
        if (::testing::Test::HasFatalFailure()) return;
        Focus& focus = Focus::of(h.engine());
        nav(h, NavAction::Down);  // shows the ring
        engine::Node* from = h.engine().sceneRoot()->findOrNull(c.from);
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(focus.setFocus(from->get<engine::ui::Button>()));
        for (NavAction turn : c.turns) {
            engine::Component* before = focus.focused();
            const bool wasInPanel = panelOf(before) != nullptr;
            h.engine().input().nav = {turn};
            h.engine().input().device = c.device;
            h.frames(1);
            engine::Component* now = focus.focused();
            ASSERT_NE(now, nullptr);
            engine::ui::ScrollPanel* panel = panelOf(now);
            ASSERT_NE(panel, nullptr) << "the focus is not on an item: " << nameOf(now);
            const engine::Rect view = panel->node().worldRect(), item = now->node().worldRect();
            EXPECT_TRUE(item.x >= view.x - 0.5f && item.y >= view.y - 0.5f &&
                        item.x + item.w <= view.x + view.w + 0.5f && item.y + item.h <= view.y + view.h + 0.5f)
                << nameOf(now) << " is not whole in its panel's view";
            if (!wasInPanel) continue;
            const float moved = inContent(now).y - inContent(before).y;
            if (turn == NavAction::PageNext) {
                EXPECT_GT(moved, 0) << nameOf(before) << " to " << nameOf(now);
            } else {
                EXPECT_LE(moved, 0) << nameOf(before) << " to " << nameOf(now);
            }
        }
    }
}

namespace {

struct DrawnImages : engine::Renderer {
    std::vector<std::pair<std::string, engine::Rect>> images;
    void drawImage(const engine::Image& image, const engine::Rect& dst, float) override {
        images.emplace_back(image.name, dst);
    }
    void fillRect(const engine::Rect&, engine::Color) override {}
    void drawText(std::string_view, const engine::Rect&, const engine::TextStyle&, float) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
};

}  // namespace

// Each button glyph sits on the button it presses, whole inside that button's popup (or the
// screen, kept off its edge): Accept's on the focused button, Back's on a popup's Close or No.
TEST(FocusGlyphs, EachSitsOnTheButtonItPresses) {
    using engine::InputDevice;
    struct Glyph {
        const char* picture;
        const char* on;     // the button, as a script names it; "ad" for the ad's close
        const char* frame;  // the popup's board it stays inside; null: the screen
    };
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> open;
        const char* focus;  // as `on`
        InputDevice device;
        std::vector<Glyph> glyphs;  // every glyph drawn
    };
    auto freePopup = [](GameHarness& h) {
        ASSERT_TRUE(h.load("CharSelect"));
        h.wait(1.5);
        h.tap(target(h, "freebadge:2"));
        h.wait(1.0);
    };
    auto coinPopup = [](GameHarness& h) {
        ASSERT_TRUE(h.load("CharSelect"));
        h.wait(1.5);
        h.tap(target(h, "char:3"));
        h.wait(1.0);
    };
    const char* freeYes = "handler:OnButtonFreeUnlockYes";
    const char* freeNo = "handler:OnButtonFreeUnlockNo";
    const char* coinClose = "handler:OnButtonClosePopup";
    const Case cases[] = {
        {"a Nintendo controller on a popup's Yes",
         freePopup,
         freeYes,
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", freeYes, "popupFreeUnlock/panel"},
          {"glyph_nintendo_a", freeNo, "popupFreeUnlock/panel"}}},
        {"a Nintendo controller on a popup's No",
         freePopup,
         freeNo,
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", freeNo, "popupFreeUnlock/panel"},
          {"glyph_nintendo_a", freeNo, "popupFreeUnlock/panel"}}},
        {"a PlayStation controller on a popup's Yes",
         freePopup,
         freeYes,
         InputDevice::PlayStation,
         {{"glyph_ps_cross", freeYes, "popupFreeUnlock/panel"}, {"glyph_ps_circle", freeNo, "popupFreeUnlock/panel"}}},
        {"a Nintendo controller on the quit question's Yes",
         [](GameHarness& h) {
             ASSERT_TRUE(h.load("MainMenu"));
             h.wait(1.5);
             h.engine().input().nav = {NavAction::Back};
             h.wait(1.0);
         },
         "handler:OnButtonConfirmYes",
         InputDevice::Nintendo,
         {{"glyph_nintendo_b", "handler:OnButtonConfirmYes", "ConfirmPopup/pnConfirm/panel"},
          {"glyph_nintendo_a", "handler:OnButtonConfirmNo", "ConfirmPopup/pnConfirm/panel"}}},
        {"the keyboard on a popup's Close, at its board's right",
         coinPopup,
         coinClose,
         InputDevice::Keyboard,
         {{"glyph_key_enter", coinClose, "popupUnlock/panel"}, {"glyph_key_esc", coinClose, "popupUnlock/panel"}}},
        {"the keyboard on the interstitial's close, at the screen's top right",
         [](GameHarness& h) {
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             ASSERT_TRUE(h.load("MainMenu"));
             h.wait(1.0);
             ASSERT_TRUE(h.press("OnButtonPlay"));
             h.wait(2.5);
         },
         "ad",
         InputDevice::Keyboard,
         {{"glyph_key_enter", "ad", nullptr}, {"glyph_key_esc", "ad", nullptr}}},
        {"the keyboard on the viewer's bin, at the screen's top right",
         [](GameHarness& h) {
             galleryOfOneLook(h);
             h.wait(1.0);
             h.tap(target(h, "look:0"));
             h.wait(1.5);
         },
         "field:btnDelete",
         InputDevice::Keyboard,
         {{"glyph_key_enter", "field:btnDelete", nullptr}}},
        {"an Xbox controller on a screen's Back: no popup, no Back glyph",
         [](GameHarness& h) { h.toGarments(); },
         "field:btnBack",
         InputDevice::Xbox,
         {{"glyph_xbox_a", "field:btnBack", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.open(h);
        if (::testing::Test::HasFatalFailure()) return;
        auto node = [&](const char* path) {
            return std::string(path) == "ad" ? h.ads().closeButton() : h.target(path);
        };
        Focus& focus = Focus::of(h.engine());
        h.engine().input().nav = {NavAction::Down};
        h.engine().input().device = c.device;
        h.frames(1);
        engine::Node* focused = node(c.focus);
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focus.setFocus(focused->get<engine::ui::Button>()));
        h.wait(1.5);  // the ring settled
        DrawnImages drawn;
        h.engine().draw(drawn);
        std::vector<std::pair<std::string, engine::Rect>> glyphs;
        for (const auto& [name, at] : drawn.images)
            if (name.rfind("glyph_", 0) == 0) glyphs.emplace_back(name, at);
        std::string all;
        for (const auto& [name, at] : glyphs) all += name + " ";
        ASSERT_EQ(glyphs.size(), c.glyphs.size()) << "drawn: " << all;
        for (const Glyph& want : c.glyphs) {
            SCOPED_TRACE(want.picture);
            auto it = std::find_if(glyphs.begin(), glyphs.end(),
                                   [&](const auto& g) { return g.first == want.picture; });
            ASSERT_NE(it, glyphs.end()) << "drawn: " << all;
            const engine::Rect g = it->second, button = node(want.on)->worldRect();
            const engine::Rect on = g.intersect(button);
            EXPECT_GT(on.w * on.h, 0) << "not on " << want.on;
            // Whole inside its popup's board, or on the screen and off its edge.
            const engine::Rect frame = want.frame ? h.engine().sceneRoot()->find(want.frame)->worldRect()
                                                  : engine::Rect{4, 4, 1920 - 8, 1080 - 8};
            EXPECT_EQ(g.intersect(frame), g) << want.picture << " at " << g.x << "," << g.y << " " << g.w << "x" << g.h
                                             << " is not whole inside " << (want.frame ? want.frame : "the screen");
        }
    }
}

// A free unlock played from the keys: the focus ends on the friend just unlocked, whether the
// video's reward unlocked it (the focus waits for the video to be closed) or the review
// reward did, with the popup still open.
TEST(FocusAfterAFreeUnlock, IsOnTheFriendJustUnlocked) {
    const struct {
        const char* name;
        bool video;
    } cases[] = {{"a video watched to its reward", true}, {"the review reward", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
        ASSERT_TRUE(h.load("CharSelect"));
        h.wait(1.5);
        Focus& focus = Focus::of(h.engine());
        key(h, "Tab");
        engine::Node* badge = target(h, "freebadge:3");
        ASSERT_TRUE(focus.setFocus(badge->get<engine::ui::Button>()));
        key(h, "Return");
        h.wait(1.0);
        ASSERT_TRUE(h.field("popupFreeUnlock")->activeSelf());
        if (c.video) {
            ASSERT_TRUE(focus.setFocus(h.target("handler:OnButtonFreeUnlockYes")->get<engine::ui::Button>()));
            key(h, "Return");
            h.wait(5.5);  // to the reward
            ASSERT_NE(h.ads().closeButton(), nullptr);
            key(h, "Escape");
        } else {
            h.controller()->invokeHandler("FreeUnlock", *badge);
        }
        h.wait(1.5);
        ASSERT_FALSE(h.field("popupFreeUnlock")->activeSelf());
        ASSERT_TRUE(GameData::Instance()->charUnLock[3]);
        EXPECT_EQ(nameOf(focus.focused()), target(h, "char:3")->path());
    }
}

// A popup over the panel: a page turn leaves the panel beneath as it is, and the focus on the
// popup.
TEST(FocusPaging, APopupKeepsThePanelBeneathFromTurning) {
    GameHarness h;
    h.toGarments();
    settle(h, "OnButton_Dress");
    if (::testing::Test::HasFatalFailure()) return;
    h.pick("DRESS", 8);
    h.wait(1.0);
    ASSERT_TRUE(h.field("popupUnlock")->activeSelf());
    Focus& focus = Focus::of(h.engine());
    nav(h, NavAction::Down);
    engine::Component* onPopup = focus.focused();
    ASSERT_NE(onPopup, nullptr);
    auto* panel = h.engine().sceneRoot()->find("svDress/view")->get<engine::ui::ScrollPanel>();
    panel->setScrollOffset(0);  // a page to turn to
    ASSERT_GT(panel->maxScrollOffset(), 0);
    nav(h, NavAction::PageNext);
    EXPECT_EQ(panel->scrollOffset(), 0);
    EXPECT_EQ(focus.focused(), onPopup);
}
