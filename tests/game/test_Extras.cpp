// Stickers and backgrounds on the accessory screen: adding, removing, dragging, the
// positions Next stores, and rebuilding them after a return; carried by keys too.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "game/state/GameData.h"
#include "ui/Carry.h"
#include "ui/Drag.h"
#include "ui/Focus.h"

using namespace gametest;
using game::GameData;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> extraNames() {
    std::vector<std::string> out;
    for (const auto& i : GameData::Instance()->tOther.EXTRA_SP) out.push_back(i.name);
    return out;
}

// What a sticker lies under or beyond: the screen's buttons and open panels it overlaps, by
// field name, and "off screen" when part of it is outside the screen.
std::vector<std::string> offTheStage(GameHarness& h, engine::Node* sticker) {
    std::vector<std::string> out;
    const engine::Rect r = sticker->worldRect();
    if (engine::Rect{0, 0, 1920, 1080}.intersect(r) != r) out.push_back("off screen");
    for (const char* f : {"btnBack", "btnFreeCoin", "btnCoin", "btnUndo", "btnNext", "btnHair", "btnBag", "btnNecklace",
                          "btnExtra", "btnBG", "svHair", "svBag", "svNecklace", "svExtra", "svBG"})
        if (engine::Node* n = h.field(f); n && n->activeInHierarchy() && !n->worldRect().intersect(r).empty())
            out.push_back(f);
    return out;
}

float overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect i = a.intersect(b);
    return i.empty() ? 0 : i.w * i.h;
}

void checkParallel() {
    auto& o = GameData::Instance()->tOther;
    ASSERT_EQ(o.EXTRA_SP.size(), o.EXTRA_POS.size());
    ASSERT_EQ(o.EXTRA_SP.size(), o.EXTRA.size());
}

}  // namespace

TEST(Extras, NoBackgroundChosenShowsTheDefaultAndStoresIt) {
    GameHarness h;
    h.toAccessories();
    EXPECT_EQ(h.shown("spBG"), "bk1");
    ASSERT_TRUE(GameData::Instance()->tOther.BG);
    EXPECT_EQ(GameData::Instance()->tOther.BG->name, "bk1");
}

TEST(Extras, ThreePressesGiveThreeExtrasAndCancelRemovesOnlyTheNewest) {
    GameHarness h;
    h.toAccessories();
    for (int i = 0; i < 3; ++i) h.pick("EXTRA", 2);
    h.pick("EXTRA", 4);
    EXPECT_THAT(extraNames(), ElementsAre("e3", "e3", "e3", "e5"));
    checkParallel();
    auto& o = GameData::Instance()->tOther;
    for (size_t i = 0; i < o.EXTRA.size(); ++i) EXPECT_EQ(o.EXTRA_POS[i], o.EXTRA[i]->worldPosition()) << i;
    h.pickCancel("EXTRA");
    EXPECT_THAT(extraNames(), ElementsAre("e3", "e3", "e3"));
    checkParallel();
    for (int i = 0; i < 4; ++i) h.pickCancel("EXTRA");  // the last press finds none: nothing happens
    EXPECT_TRUE(extraNames().empty());
    checkParallel();
}

TEST(Extras, NextStoresDraggedPositionsAndTheyComeBackDraggable) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    h.pick("EXTRA", 1);
    ASSERT_TRUE(h.press("OnButton_Extra"));  // slide the panel away to reach the stickers
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    const std::vector<engine::Vec3> placed = o.EXTRA_POS;
    auto by = [&](size_t i, float x, float y) { return engine::Vec3{placed[i].x + x, placed[i].y + y, 0}; };
    h.drag(o.EXTRA[1], {400, -200});
    h.drag(o.EXTRA[0], {-300, 150});
    EXPECT_EQ(o.EXTRA_POS, placed) << "only Next captures positions";
    // Next leaves for the finished look; its scene arrives later, so the state is checked here.
    ASSERT_TRUE(h.press("OnButtonNext"));
    EXPECT_THAT(o.EXTRA_POS, ElementsAre(by(0, -300, 150), by(1, 400, -200)));
    // Coming back (here through the coin screen) rebuilds them where they were, draggable.
    ASSERT_TRUE(h.load("AcceSelect"));
    h.wait(1.0);
    checkParallel();
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), by(1, 400, -200));
    h.drag(o.EXTRA[1], {-100, 0});
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), by(1, 300, -200));
}

TEST(Extras, StickersComeBackFromTheCoinScreenWhereThePlayerLeftThem) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    ASSERT_TRUE(h.press("OnButton_Extra"));
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    h.drag(o.EXTRA[0], {500, 100});
    ASSERT_TRUE(h.press("OnButtonNext"));
    ASSERT_TRUE(h.load("AcceSelect"));  // back from the finished look
    h.wait(1.0);
    h.pick("EXTRA", 3);
    ASSERT_TRUE(h.press("OnButton_Extra"));
    h.wait(0.6);
    h.drag(o.EXTRA[1], {-400, -300});  // dragged, but no Next follows
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "GetCoin");
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    checkParallel();
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{500, 100, 0}));
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-400, -300, 0})) << "dragged, though no Next followed";
    // The template's place is free again: a new one goes there, covering none of the others.
    h.pick("EXTRA", 5);
    EXPECT_EQ(o.EXTRA[2]->worldPosition(), (engine::Vec3{0, 0, 0}));
}

TEST(Extras, BackgroundPicksAndTheirUndo) {
    GameHarness h;
    h.toAccessories();
    h.pick("BG", 3);
    EXPECT_EQ(h.shown("spBG"), "bk4");
    EXPECT_EQ(GameData::Instance()->tOther.BG->name, "bk4");
    ASSERT_TRUE(h.press("OnButtonUndo"));  // back to the background as entered: the default
    EXPECT_EQ(h.shown("spBG"), "bk1");
    EXPECT_EQ(GameData::Instance()->tOther.BG->name, "bk1");
    h.pick("BG", 2);
    h.pickCancel("BG");
    EXPECT_EQ(h.shown("spBG"), "bk1");
}

TEST(Extras, BackGivesTheLookUpAndNextFromTheGarmentsStartsClean) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    h.pick("BG", 4);
    h.pick("HAIR", 1);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.wait(0.5);
    ASSERT_TRUE(h.press("OnButtonConfirmYes")) << "Back asks before it gives the look up";
    h.frames(2);
    ASSERT_EQ(h.scene(), "GarbSelect");
    auto* gd = GameData::Instance();
    EXPECT_FALSE(gd->tOther.BG);
    EXPECT_TRUE(gd->tOther.EXTRA_SP.empty());
    EXPECT_EQ(gd->tCharacter.HAIR->name, gd->tCharacterOrg.HAIR->name);
    ASSERT_TRUE(h.press("OnButtonNext"));
    h.frames(2);
    EXPECT_EQ(h.shown("spBG"), "bk1");
    EXPECT_TRUE(gd->tOther.EXTRA.empty());
}

TEST(Extras, AStickerIsCarriedByKeysAndNextStoresWhereItWasPutDown) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    ASSERT_TRUE(h.press("OnButton_Extra"));  // slide the panel away
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    auto* sticker = o.EXTRA[0]->get<engine::ui::Drag>();
    ASSERT_NE(sticker, nullptr);
    auto& focus = engine::ui::Focus::of(h.engine());
    h.key("Right");  // the first key shows the focus
    ASSERT_TRUE(focus.setFocus(sticker));
    h.key("Return");
    ASSERT_EQ(focus.carried(), sticker);
    for (int i = 0; i < 3; ++i) {
        h.key("Right");
        h.wait(0.5);  // apart: a step each
    }
    h.key("Down");
    h.key("Return");
    EXPECT_EQ(focus.carried(), nullptr);
    const engine::Vec3 placed{3 * engine::ui::Carry::kStep, engine::ui::Carry::kStep, 0};
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), placed);
    // Picked up again and moved, Escape puts it back, and the screen stays.
    h.key("Return");
    h.key("Left");
    h.key("Up");
    h.key("Escape");
    h.wait(0.5);
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), placed);
    EXPECT_EQ(h.scene(), "AcceSelect");
    ASSERT_TRUE(h.press("OnButtonNext"));
    EXPECT_THAT(o.EXTRA_POS, ElementsAre(placed));
}

TEST(Extras, AStickerMovedByAnyInputStaysOnTheStageAndACarriedOneKeepsTheFocus) {
    using engine::Vec2;
    struct Case {
        const char* name;
        bool panelOpen;  // the stickers panel left out on the screen
        int later;       // stickers added after the one moved
        bool carried;    // moved without a pointer: picked up before, put down after
        std::function<void(GameHarness&, engine::Node*)> move;
    };
    auto keys = [](const char* key, int times) {
        return [=](GameHarness& h, engine::Node*) {
            for (int i = 0; i < times; ++i) h.key(key);
        };
    };
    const Case cases[] = {
        {"the mouse drops it half under Next", false, 0, false,
         [](GameHarness& h, engine::Node* s) {
             h.drag(s, {795, 467});
         }},
        {"the mouse drags it off the top", false, 0, false,
         [](GameHarness& h, engine::Node* s) {
             h.drag(s, {0, -700});
         }},
        {"the mouse drags it over the tabs and off the left", false, 0, false,
         [](GameHarness& h, engine::Node* s) {
             h.drag(s, {-1000, 60});
         }},
        {"the stick carries it up and left past Back and the top", false, 0, true,
         [](GameHarness& h, engine::Node*) {
             h.engine().input().stickVector = {-0.7f, -0.7f};
             h.engine().input().device = engine::InputDevice::Xbox;
             h.wait(2.5);
             h.engine().input().stickVector = {};
         }},
        {"the keys carry it right 11 times towards the open panel", true, 0, true, keys("Right", 11)},
        {"the keys carry it under the sticker placed after it", false, 1, true, keys("Left", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.toAccessories();
        h.pick("EXTRA", 0);
        for (int i = 0; i < c.later; ++i) h.pick("EXTRA", 1);
        if (!c.panelOpen) {
            ASSERT_TRUE(h.press("OnButton_Extra"));
            h.wait(0.6);
        }
        engine::Node* sticker = GameData::Instance()->tOther.EXTRA[0];
        auto* drag = sticker->get<engine::ui::Drag>();
        auto& focus = engine::ui::Focus::of(h.engine());
        if (c.carried) {
            h.key("Right");  // the first key shows the focus
            ASSERT_TRUE(focus.setFocus(drag));
            h.key("Return");
            ASSERT_EQ(focus.carried(), drag);
        }
        c.move(h, sticker);
        EXPECT_THAT(offTheStage(h, sticker), ::testing::IsEmpty());
        EXPECT_NE(sticker->worldPosition(), (engine::Vec3{0, 0, 0})) << "it moved";
        if (!c.carried) continue;
        EXPECT_EQ(focus.carried(), drag);
        EXPECT_EQ(focus.focused(), drag);
        h.key("Return");  // puts it down, and nothing else
        h.wait(0.5);
        EXPECT_EQ(h.scene(), "AcceSelect");
        EXPECT_EQ(focus.carried(), nullptr);
        EXPECT_EQ(focus.focused(), drag);
    }
}

TEST(Extras, ANewStickerLandsWhereItCoversTheLeastOfTheOthers) {
    GameHarness h;
    h.toAccessories();
    auto& o = GameData::Instance()->tOther;
    for (int i = 0; i < 8; ++i) h.pick("EXTRA", i % 4);
    ASSERT_EQ(o.EXTRA.size(), 8u);
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{0, 0, 0})) << "the first where the template sits";
    for (size_t i = 0; i < o.EXTRA.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(offTheStage(h, o.EXTRA[i]), ::testing::IsEmpty());
        for (size_t j = 0; j < i; ++j) EXPECT_EQ(overlap(o.EXTRA[i]->worldRect(), o.EXTRA[j]->worldRect()), 0) << j;
    }
    // The first dragged away leaves its place free: the next one takes it.
    ASSERT_TRUE(h.press("OnButton_Extra"));
    h.wait(0.6);
    h.drag(o.EXTRA[0], {0, 420});
    h.pick("EXTRA", 1);
    EXPECT_EQ(o.EXTRA[8]->worldPosition(), (engine::Vec3{0, 0, 0}));
}

TEST(Extras, AStickerStoredOffTheStageOpensWhereItWasAndKeepsItsPlaceUntilMoved) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    auto& o = GameData::Instance()->tOther;
    const engine::Vec3 stored{880, -520, 0};  // under the coin balance and half off the top
    o.EXTRA_POS[0] = stored;                  // as a look an older build kept would have it
    o.EXTRA[0]->setWorldPosition(stored);
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), stored);
    ASSERT_TRUE(h.press("OnButtonNext"));
    EXPECT_THAT(o.EXTRA_POS, ElementsAre(stored));
}
