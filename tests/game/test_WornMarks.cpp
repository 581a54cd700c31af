// The item panels mark what the look wears: the worn item's tile of each garment and accessory
// panel (the cancel tile when none is worn) and the background shown, following every pick,
// cancel and undo as the player makes them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/dressup/ItemData.h"

using namespace gametest;

namespace {

// The tiles of a category's panel whose "worn" mark shows: "cancel" or "slot<i>".
std::vector<std::string> marked(GameHarness& h, const char* type) {
    // The visitor is a std::function rather than a plain auto lambda because it calls itself for
    // the children, and a lambda cannot name itself.
    std::vector<std::string> out;
    std::function<void(engine::Node&)> visit = [&](engine::Node& n) {
        auto* d = n.get<game::ItemData>();
        if (d && std::string(game::typeName(d->typeItem)) == type) {
            // The ItemData sits one level below its tile, so the tile's name and its "worn" child
            // are reached through the parent. A tile without that child fails the test by its path
            // and is left out of the result.
            engine::Node* tile = n.parent();
            engine::Node* mark = tile ? tile->findChild("worn") : nullptr;
            EXPECT_NE(mark, nullptr) << tile->path() << " has no worn mark";
            if (mark && mark->activeSelf()) out.push_back(tile->name());
        }
        for (auto& c : n.children()) visit(*c);
    };
    visit(*h.engine().sceneRoot());
    // The names come in the order of the tree walk. Two marks lit in one panel give two entries,
    // so they fail against a list of one.
    return out;
}

using Marks = std::map<std::string, std::vector<std::string>>;

// A category left out of the map is not looked at, while one given an empty list must show no mark
// at all.
void expectMarks(GameHarness& h, const Marks& want) {
    for (const auto& [type, tiles] : want) EXPECT_EQ(marked(h, type.c_str()), tiles) << type;
}

// The marks need name just the panels the step is about, since the rest go unchecked.
struct Step {
    const char* what;
    std::function<void(GameHarness&)> act;
    Marks marks;
};

// The steps share one harness, so each starts from the look the one before it left, and moving or
// removing a step changes what the later ones must expect. The frame run after the act comes
// before the marks are read.
void play(GameHarness& h, const std::vector<Step>& steps) {
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(h);
        h.frames(1);
        expectMarks(h, s.marks);
    }
}

// Its signature fits Step::act, so the tables below can name it without a lambda around it.
void undo(GameHarness& h) { ASSERT_TRUE(h.press("OnButtonUndo")); }

}  // namespace

TEST(WornMarks, GarmentPanelsFollowPicksCancelsAndUndo) {
    GameHarness h;
    h.toGarments(1);  // Mia: shirt sh1, pants p1, shoes s2, no dress
    // Three changes are made (pants, dress, the dress's cancel) and three are taken back, the
    // middle one by Ctrl+Z instead of the button. The marks therefore pass through slot2, cancel
    // and the own outfit in reverse order of the picks.
    play(
        h,
        {
            {"as the screen starts",
             [](GameHarness&) {},
             {{"DRESS", {"cancel"}}, {"SHIRT", {"slot0"}}, {"PANT", {"slot0"}}, {"SHOE", {"slot1"}}}},
            {"pants picked", [](GameHarness& h) { h.pick("PANT", 1); }, {{"PANT", {"slot1"}}}},
            {"a dress picked", [](GameHarness& h) { h.pick("DRESS", 2); }, {{"DRESS", {"slot2"}}, {"PANT", {"slot1"}}}},
            {"the dress cancelled", [](GameHarness& h) { h.pickCancel("DRESS"); }, {{"DRESS", {"cancel"}}}},
            {"undo puts the dress back", undo, {{"DRESS", {"slot2"}}, {"PANT", {"slot1"}}}},
            {"Ctrl+Z takes the dress back",
             [](GameHarness& h) { h.key("Z", true); },
             {{"DRESS", {"cancel"}}, {"PANT", {"slot1"}}}},
            {"the last undo takes the pants back: the character's own outfit",
             undo,
             {{"DRESS", {"cancel"}}, {"SHIRT", {"slot0"}}, {"PANT", {"slot0"}}, {"SHOE", {"slot1"}}}},
        });
}

TEST(WornMarks, AccessoryPanelsMarkTheWornItemAndTheBackgroundShownButNoSticker) {
    GameHarness h;
    h.toAccessories();  // Mia: bag b1, hair h2, no necklace; the default background bk1
    // Tiles count from 0 and item names from 1, so hair h2 is slot1. Four steps change the look:
    // background, sticker, background cancel, hair. The bag's cancel leaves b1 on and adds nothing
    // to undo, so the first Undo reaches the hair and the second the background cancel, which
    // brings slot3 back.
    play(h, {
                {"as the screen starts",
                 [](GameHarness&) {},
                 {{"HAIR", {"slot1"}}, {"BAG", {"slot0"}}, {"NECKLACE", {"cancel"}}, {"BG", {"slot0"}}, {"EXTRA", {}}}},
                {"a background picked", [](GameHarness& h) { h.pick("BG", 3); }, {{"BG", {"slot3"}}}},
                {"a sticker placed", [](GameHarness& h) { h.pick("EXTRA", 0); }, {{"EXTRA", {}}, {"BG", {"slot3"}}}},
                {"the background cancelled: the default again",
                 [](GameHarness& h) { h.pickCancel("BG"); },
                 {{"BG", {"slot0"}}}},
                {"hair picked", [](GameHarness& h) { h.pick("HAIR", 0); }, {{"HAIR", {"slot0"}}}},
                {"the bag cancelled: the character's own",
                 [](GameHarness& h) { h.pickCancel("BAG"); },
                 {{"BAG", {"slot0"}}, {"HAIR", {"slot0"}}}},
                {"undo takes the hair back (the bag's cancel changed nothing)",
                 undo,
                 {{"HAIR", {"slot1"}}, {"BAG", {"slot0"}}, {"BG", {"slot0"}}}},
                {"undo takes the background's cancel back", undo, {{"BG", {"slot3"}}}},
            });
}

TEST(WornMarks, TheMarksOfALookBuiltBeforeShowOnTheScreensReturnTo) {
    GameHarness h;
    h.toGarments(1);
    // The own shoes are slot1, so a mark on slot0 after the return can come only from the pick and
    // not from the character's default outfit.
    h.pick("SHOE", 0);
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "GarbSelect");
    h.frames(1);
    expectMarks(h, {{"SHOE", {"slot0"}}, {"PANT", {"slot0"}}});
}
