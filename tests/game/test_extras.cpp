// Stickers and backgrounds on the accessory screen: adding, removing, dragging, the
// positions Next stores, and rebuilding them after a return; carried by keys too.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "game/state/GameData.h"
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
    for (auto* e : GameData::Instance()->tOther.EXTRA) EXPECT_EQ(e->worldPosition(), (engine::Vec3{0, 0, 0}));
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
    h.drag(o.EXTRA[1], {400, -200});
    h.drag(o.EXTRA[0], {-300, 150});
    EXPECT_EQ(o.EXTRA_POS[0], (engine::Vec3{0, 0, 0})) << "only Next captures positions";
    // Next leaves for the finished look; its scene arrives later, so the state is checked here.
    ASSERT_TRUE(h.press("OnButtonNext"));
    EXPECT_THAT(o.EXTRA_POS, ElementsAre(engine::Vec3{-300, 150, 0}, engine::Vec3{400, -200, 0}));
    // Coming back (here through the coin screen) rebuilds them where they were, draggable.
    ASSERT_TRUE(h.load("AcceSelect"));
    h.wait(1.0);
    checkParallel();
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{400, -200, 0}));
    h.drag(o.EXTRA[1], {-100, 0});
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{300, -200, 0}));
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
    // Zero is where a new extra appears.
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
    const engine::Vec3 placed{3 * engine::ui::Focus::kCarryStep, engine::ui::Focus::kCarryStep, 0};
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
