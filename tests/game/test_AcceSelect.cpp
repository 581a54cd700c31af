// The accessory screen: undo of its own picks only, and its categories unlocked with coins.
#include <gtest/gtest.h>

#include "DressingScreens.h"
#include "GameHarness.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"

using namespace gametest;
using game::GameData;

// Plays picks, Undo, cancel and Unlock on the accessory screen and compares what the game holds in
// GameData with what the screen shows and the store keeps. Every case gets a GameHarness of its
// own, because GameData is shared and a pick left over from one case would spoil the next. The
// undo table runs its steps first and checks only the final state: hair, bag, and the extras with
// their names, order and places. The later tests cover the limits: Undo stops at this screen's own
// picks, an unlock costs exactly its price, and backgrounds need none.
TEST(AcceSelect, UndoCases) {
    // Item indexes count from 0, so negative values are free to mean actions. Rows that write a
    // bare -1 mean kUndo.
    constexpr int kUndo = -1, kCancel = -2;
    struct Step {
        const char* type;
        int index;
    };  // index kUndo: Undo; kCancel: the type's cancel button
    // An extra dropped by that item, dragged to `at` and stored by Next, before the steps, which
    // then start on the accessory screen entered again.
    struct Placed {
        int item;
        engine::Vec3 at;
    };
    // `hair` and `bag` are the sprite names expected at the end, or "<base>" for what
    // tCharacterOrg holds. `extras` lists the names of those left, oldest first.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string hair, bag;
        std::vector<std::string> extras;
        std::vector<Placed> placed = {};
        std::vector<engine::Vec3> positions = {};  // of the extras left; none given: all at zero
    };
    // Undo takes back one pick at a time, newest first: hair 1, 2, 0 puts on h2, h3, h1, and one
    // Undo returns to h3. In "the own hair and bag" the Undo goes from h3 back to h2, which is
    // what the character had from the start, hence "<base>". Cancel on extras removes only the
    // newest, so of e1 and e2 it leaves e1, and an Undo after it brings e2 back at (400, -200, 0).
    const Case cases[] = {
        {"hair H1 then H2, Undo", {{"HAIR", 0}, {"HAIR", 1}, {nullptr, -1}}, "h1", "<base>", {}},
        {"hair H2, H3, H1, Undo", {{"HAIR", 1}, {"HAIR", 2}, {"HAIR", 0}, {nullptr, kUndo}}, "h3", "<base>", {}},
        {"hair then bag, Undo", {{"HAIR", 2}, {"BAG", 1}, {nullptr, -1}}, "h3", "<base>", {}},
        {"hair then bag, Undo twice", {{"HAIR", 2}, {"BAG", 1}, {nullptr, -1}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"the own hair and bag, Undo", {{"HAIR", 1}, {"BAG", 0}, {"HAIR", 2}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"extra then hair, Undo", {{"EXTRA", 0}, {"HAIR", 2}, {nullptr, -1}}, "<base>", "<base>", {"e1"}},
        {"hair then extra, Undo", {{"HAIR", 2}, {"EXTRA", 0}, {nullptr, -1}}, "h3", "<base>", {}},
        {"hair then extra, Undo twice",
         {{"HAIR", 2}, {"EXTRA", 0}, {nullptr, -1}, {nullptr, -1}},
         "<base>",
         "<base>",
         {}},
        {"two extras, Undo twice", {{"EXTRA", 0}, {"EXTRA", 1}, {nullptr, -1}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"Undo at the start", {{nullptr, -1}}, "<base>", "<base>", {}},
        {"two placed extras, a third, Undo",
         {{"EXTRA", 2}, {nullptr, kUndo}},
         "<base>",
         "<base>",
         {"e1", "e2"},
         {{0, {-300, 150, 0}}, {1, {400, -200, 0}}},
         {{-300, 150, 0}, {400, -200, 0}}},
        {"two placed extras, cancel",
         {{"EXTRA", kCancel}},
         "<base>",
         "<base>",
         {"e1"},
         {{0, {-300, 150, 0}}, {1, {400, -200, 0}}},
         {{-300, 150, 0}}},
        {"two placed extras, cancel, Undo: the newest is back where it stood",
         {{"EXTRA", kCancel}, {nullptr, kUndo}},
         "<base>",
         "<base>",
         {"e1", "e2"},
         {{0, {-300, 150}}, {1, {400, -200}}},
         {{-300, 150, 0}, {400, -200, 0}}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        h.toAccessories();
        GameData* gd = GameData::Instance();
        if (!c.placed.empty()) {
            for (const Placed& p : c.placed) h.pick("EXTRA", p.item);
            ASSERT_TRUE(h.press("OnButton_Extra"));  // slide the panel away to reach the stickers
            h.wait(0.6);
            // Newest first: each one is dragged to its place, clear of where the others start.
            for (size_t i = c.placed.size(); i-- > 0;) h.dragTo(gd->tOther.EXTRA[i], c.placed[i].at);
            ASSERT_TRUE(h.press("OnButtonNext"));
            // Entering the screen anew means the checks below see places kept by Next and put back
            // by a new scene, not merely where the drag left the nodes.
            ASSERT_TRUE(h.load("AcceSelect"));  // back from the finished look
            h.wait(1.0);
        }
        for (const Step& s : c.steps) {
            // gtest writes its macros so that this ASSERT without braces does not swallow the
            // `else` below. A failure here ends the whole test, so later cases do not run; the
            // EXPECT checks further down let them.
            if (s.index == kUndo) ASSERT_TRUE(h.press("OnButtonUndo")) << c.name;
            else if (s.index == kCancel) h.pickCancel(s.type);
            else h.pick(s.type, s.index);
        }
        // "<base>" is looked up when the check runs, so the table need not know the character's
        // own items.
        auto want = [&](const std::string& w, const game::Slot& base) { return w == "<base>" ? slot(base) : w; };
        EXPECT_EQ(slot(gd->tCharacter.HAIR), want(c.hair, gd->tCharacterOrg.HAIR)) << c.name;
        // The slot and the sprite are checked apart, as an Undo could restore one and forget the
        // other.
        EXPECT_EQ(h.shown("spHair"), want(c.hair, gd->tCharacterOrg.HAIR)) << c.name;
        EXPECT_EQ(slot(gd->tCharacter.BAG), want(c.bag, gd->tCharacterOrg.BAG)) << c.name;
        std::vector<std::string> extras;
        for (const auto& e : gd->tOther.EXTRA_SP) extras.push_back(e.name);
        EXPECT_EQ(extras, c.extras) << c.name;
        // EXTRA, EXTRA_SP and EXTRA_POS run side by side: the same index in each is the same
        // extra. Pick, Undo and cancel must change all three together.
        EXPECT_EQ(gd->tOther.EXTRA.size(), gd->tOther.EXTRA_POS.size()) << c.name;
        EXPECT_EQ(gd->tOther.EXTRA_SP.size(), gd->tOther.EXTRA_POS.size()) << c.name;
        // With no places given, each expected extra gets a zero: {"e1"} expects one (0, 0, 0), and
        // no extras expect an empty list.
        const std::vector<engine::Vec3> positions =
            c.positions.empty() ? std::vector<engine::Vec3>(c.extras.size(), engine::Vec3{0, 0, 0}) : c.positions;
        EXPECT_EQ(gd->tOther.EXTRA_POS, positions) << c.name << ": the stored positions";
        std::vector<engine::Vec3> shownAt;
        for (const auto* e : gd->tOther.EXTRA) shownAt.push_back(e->worldPosition());
        EXPECT_EQ(shownAt, positions) << c.name << ": where the extras stand";
    }
}

TEST(AcceSelect, UndoHereNeverTakesBackTheGarmentsChosenBefore) {
    GameHarness h;
    h.toGarments();
    // Sprite names count from 1 and picks from 0, so pant 2 shows as p3.
    h.pick("PANT", 2);
    ASSERT_TRUE(h.press("OnButtonNext"));
    h.frames(2);
    h.wait(1.0);
    GameData* gd = GameData::Instance();
    EXPECT_EQ(h.shown("spPant"), "p3");
    h.pick("HAIR", 2);
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.HAIR), slot(gd->tCharacterOrg.HAIR));
    // The first Undo used up the only pick made on this screen; this one finds nothing of its own
    // and must leave the pants from the screen before.
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.PANT), "p3");
    EXPECT_EQ(h.shown("spPant"), "p3");
}

TEST(AcceSelect, AccessoryCategoryUnlockCases) {
    struct Case {
        const char* type;
        int index;
        int coins;
        bool unlocks;
    };
    // 250 coins open the hair and 249 do not, which fixes its price at exactly 250: having just
    // enough is enough.
    for (Case c : {Case{"HAIR", 7, 250, true}, Case{"HAIR", 7, 249, false}, Case{"EXTRA", 9, 1000, true},
                   Case{"NECKLACE", 4, 200, true}}) {
        GameHarness h;
        // Set before the walk to the screen, so that the game starts with this balance.
        h.prefs().setInt("coin", c.coins);
        h.toAccessories();
        GameData* gd = GameData::Instance();
        // Both results are dereferenced unchecked, so `type` must be a name the catalog knows.
        // `price` and `table` are pointers to members of GameData, which is why they are read with
        // `gd->*`.
        const game::ItemCategory& category = *game::categoryOf(*game::typeFromName(c.type));
        const int price = gd->*category.price;
        h.pick(c.type, c.index);
        EXPECT_EQ(label(h, "uiDetail"), std::string("Unlock ") + c.type + " ?");
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(gd->coin, c.unlocks ? c.coins - price : c.coins) << c.type;
        // The unlock must reach the store as well as memory; a purchase that fails must leave the
        // flag at 0.
        EXPECT_EQ(h.prefs().getInt(category.flagKey), c.unlocks ? 1 : 0) << c.type;
        EXPECT_EQ((gd->*category.table)[static_cast<size_t>(c.index)], c.unlocks) << c.type;
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
    }
}

TEST(AcceSelect, BackgroundItemsAreNeverLocked) {
    GameHarness h;
    h.toAccessories();
    // The popup would open on the pick itself, so its absence together with the new sprite shows
    // that the background was put on at once.
    h.pick("BG", 5);
    EXPECT_FALSE(visible(h.field("popupUnlock")));
    EXPECT_EQ(h.shown("spBG"), "bk6");
}
