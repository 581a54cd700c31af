// Undo on the dressing screens takes back the player's last change (a garment, hair, an
// accessory, a sticker added or removed, a background), one change a press, back to the look
// as the screen was entered, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/dressup/SelectionScreen.h"
#include "game/state/GameData.h"

using namespace gametest;
using game::GameData;

namespace {

// What the player sees, and the state behind it: every figure holder and outfit slot, the
// background, and each sticker with where it stands.
struct Seen {
    std::vector<std::string> holders, slots;
    std::string background;
    std::vector<std::string> stickers;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    for (size_t i = 0; i < s.slots.size(); ++i)
        o << game::kSlots[i].name << "=" << s.slots[i] << "/" << s.holders[i] << " ";
    o << "bg=" << s.background << " stickers:";
    for (const auto& st : s.stickers) o << " " << st;
    return o;
}

Seen seen(GameHarness& h) {
    Seen s;
    GameData* gd = GameData::Instance();
    for (const auto& info : game::kSlots) {
        s.holders.push_back(h.shown(info.holder));
        const game::Slot& slot = gd->tCharacter.*info.slot;
        s.slots.push_back(slot ? slot->name : "<unset>");
    }
    if (h.scene() == "AcceSelect") {
        s.background = h.shown("spBG") + "/" + (gd->tOther.BG ? gd->tOther.BG->name : "<unset>");
        const auto& o = gd->tOther;
        for (size_t i = 0; i < o.EXTRA_SP.size(); ++i) {
            const engine::Vec3 at = i < o.EXTRA.size() ? o.EXTRA[i]->worldPosition() : engine::Vec3{};
            s.stickers.push_back(o.EXTRA_SP[i].name + "@" + std::to_string(int(at.x)) + "," +
                                 std::to_string(int(at.y)));
        }
    }
    return s;
}

void undo(GameHarness& h) { ASSERT_TRUE(h.press("OnButtonUndo")); }

// Onto the accessory screen again from the finished look, with two stickers placed apart.
void accessoriesWithPlacedStickers(GameHarness& h) {
    h.toAccessories();
    h.pick("EXTRA", 0);
    h.pick("EXTRA", 1);
    ASSERT_TRUE(h.press("OnButton_Extra"));  // slide the panel away to reach the stickers
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    h.drag(o.EXTRA[1], {400, -200});
    h.drag(o.EXTRA[0], {-300, 150});
    ASSERT_TRUE(h.press("OnButtonNext"));
    ASSERT_TRUE(h.load("AcceSelect"));
    h.wait(1.0);
}

}  // namespace

// Each case plays its steps; each step that changes the look is one change. Then Undo is
// pressed once more than there were changes: each press must show the look before the newest
// change not yet taken back, and the last one, at the look as entered, changes nothing.
TEST(Undo, TakesBackOneChangeAPressBackToTheLookAsEntered) {
    constexpr int kCancel = -1, kUndo = -2;
    struct Step {
        const char* type;
        int index;  // kCancel: the category's cancel button; kUndo: Undo (type unused)
    };
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> enter;
        std::vector<Step> steps;
        int changes;  // the changes left for Undo to take back after the steps
    };
    auto garments = [](GameHarness& h) { h.toGarments(1); };       // Mia: shirt sh1, pants p1, shoes s2
    auto accessories = [](GameHarness& h) { h.toAccessories(); };  // Mia: hair h2, bag b1, bk1
    const Case cases[] = {
        {"a shirt, then pants", garments, {{"SHIRT", 2}, {"PANT", 1}}, 2},
        {"three shirts", garments, {{"SHIRT", 1}, {"SHIRT", 2}, {"SHIRT", 0}}, 3},
        {"a shirt, then a dress that puts the own shirt back", garments, {{"SHIRT", 2}, {"DRESS", 1}}, 2},
        {"a dress and its cancel", garments, {{"DRESS", 2}, {"DRESS", kCancel}}, 2},
        {"the same dress twice", garments, {{"DRESS", 1}, {"DRESS", 1}}, 1},
        {"the own shirt and the cancel of no dress", garments, {{"SHIRT", 0}, {"DRESS", kCancel}}, 0},
        {"an Undo amid the picks", garments, {{"SHIRT", 2}, {"PANT", 2}, {nullptr, kUndo}, {"SHOE", 0}}, 2},
        {"hair, then a bag", accessories, {{"HAIR", 0}, {"BAG", 1}}, 2},
        {"a sticker, then a background", accessories, {{"EXTRA", 0}, {"BG", 3}}, 2},
        {"stickers and hair between them", accessories, {{"EXTRA", 0}, {"HAIR", 2}, {"EXTRA", 1}}, 3},
        {"two stickers, the newest cancelled", accessories, {{"EXTRA", 0}, {"EXTRA", 4}, {"EXTRA", kCancel}}, 3},
        {"a background and its cancel", accessories, {{"BG", 3}, {"BG", kCancel}}, 2},
        {"a necklace and its cancel", accessories, {{"NECKLACE", 1}, {"NECKLACE", kCancel}}, 2},
        {"the own bag, and the cancel of no sticker", accessories, {{"BAG", 0}, {"EXTRA", kCancel}}, 0},
        {"garments picked before the accessories",
         [](GameHarness& h) {
             h.toGarments(1);
             h.pick("PANT", 2);
             h.pick("DRESS", 3);
             ASSERT_TRUE(h.press("OnButtonNext"));
             h.frames(2);
             h.wait(1.0);
         },
         {{"HAIR", 0}, {"BG", 2}},
         2},
        {"placed stickers: the newest cancelled, another added",
         accessoriesWithPlacedStickers,
         {{"EXTRA", kCancel}, {"EXTRA", 2}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.enter(h);
        if (::testing::Test::HasFatalFailure()) return;
        const Seen entered = seen(h);
        std::vector<Seen> before;  // the look before each change not taken back, newest last
        for (const Step& s : c.steps) {
            if (s.index == kUndo) {
                undo(h);
                ASSERT_FALSE(before.empty());
                EXPECT_EQ(seen(h), before.back()) << "Undo amid the picks";
                before.pop_back();
                continue;
            }
            const Seen was = seen(h);
            if (s.index == kCancel) h.pickCancel(s.type);
            else h.pick(s.type, s.index);
            if (seen(h) != was) before.push_back(was);
        }
        EXPECT_EQ(int(before.size()), c.changes);
        while (!before.empty()) {
            undo(h);
            EXPECT_EQ(seen(h), before.back()) << "Undo " << before.size();
            before.pop_back();
        }
        undo(h);
        EXPECT_EQ(seen(h), entered) << "an Undo at the look as entered";
    }
}

// Moving a sticker is not a change Undo takes back: an Undo of the pick before leaves it where
// the player put it.
TEST(Undo, LeavesAMovedStickerWhereThePlayerPutIt) {
    GameHarness h;
    h.toAccessories();
    h.pick("EXTRA", 0);
    h.pick("HAIR", 0);
    ASSERT_TRUE(h.press("OnButton_Hair"));  // slide the panel away to reach the sticker
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    h.drag(o.EXTRA[0], {-300, 120});
    undo(h);
    EXPECT_EQ(h.shown("spHair"), "h2") << "the hair is taken back";
    ASSERT_EQ(o.EXTRA.size(), 1u);
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{-300, 120, 0})) << "the sticker stays";
    undo(h);
    EXPECT_TRUE(o.EXTRA_SP.empty());
    EXPECT_TRUE(o.EXTRA.empty());
}

// A visit to the coin screen comes back to the screen as it was left: the Undo list and the look
// as entered are kept, and the stickers stand where the player left them.
TEST(Undo, TheUndoListAndTheLookAsEnteredOutliveAVisitToTheCoinScreen) {
    auto toCoinsAndBack = [](GameHarness& h, const std::string& scene) {
        ASSERT_TRUE(h.press("OnButtonGetCoin"));
        h.frames(2);
        ASSERT_EQ(h.scene(), "GetCoin");
        h.wait(0.5);
        ASSERT_TRUE(h.press("OnButtonHome"));
        h.frames(2);
        ASSERT_EQ(h.scene(), scene);
        h.wait(1.0);
    };
    auto changed = [](GameHarness& h) { return dynamic_cast<game::SelectionScreen&>(*h.controller()).lookChanged(); };
    {
        GameHarness h;
        h.toGarments(1);
        EXPECT_FALSE(changed(h));
        h.pick("SHIRT", 2);
        h.pick("PANT", 1);
        toCoinsAndBack(h, "GarbSelect");
        EXPECT_TRUE(changed(h));
        undo(h);
        EXPECT_EQ(h.shown("spPant"), "p1");
        EXPECT_EQ(h.shown("spShirt"), "sh3");
        undo(h);
        EXPECT_EQ(h.shown("spShirt"), "sh1");
        EXPECT_FALSE(changed(h)) << "back to the look as entered";
    }
    {
        GameHarness h;
        h.toAccessories();
        h.pick("EXTRA", 0);
        ASSERT_TRUE(h.press("OnButton_Extra"));
        h.wait(0.6);
        auto& o = GameData::Instance()->tOther;
        h.drag(o.EXTRA[0], {-400, -300});  // no Next follows
        toCoinsAndBack(h, "AcceSelect");
        ASSERT_EQ(o.EXTRA.size(), 1u);
        EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{-400, -300, 0})) << "where the player left it";
        EXPECT_TRUE(changed(h));
        undo(h);
        EXPECT_TRUE(o.EXTRA_SP.empty());
        EXPECT_FALSE(changed(h));
    }
    // A list kept for a look that is not the one the screen comes back with is dropped.
    GameHarness h;
    h.toGarments(1);
    h.pick("SHIRT", 2);
    h.pick("PANT", 1);
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    h.chooseCharacter(1);  // the same character afresh
    h.wait(1.0);
    ASSERT_EQ(h.scene(), "GarbSelect");
    undo(h);
    EXPECT_EQ(h.shown("spShirt"), "sh1") << "no pick of the earlier visit comes back";
    EXPECT_EQ(h.shown("spPant"), "p1");
    EXPECT_FALSE(changed(h));
}
