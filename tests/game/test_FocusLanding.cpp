// Where the focus lands: on an item of the page a page turn shows, not under a popup over
// the panel, and on the friend a free unlock has just unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FocusRoads.h"
#include "GameHarness.h"
#include "core/Input.h"
#include "game/state/GameData.h"
#include "houseads/HouseAdSdk.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/ScrollPanel.h"

using namespace gametest;
using engine::NavAction;
using engine::ui::Focus;
using game::GameData;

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
