// The gallery and the viewer: one thumbnail per stored record, oldest first, drawn from the
// record's outfit keys only; a tap makes the record the current look and opens the viewer,
// whose save stores a copy and whose Back returns to the gallery.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "game/Automation.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "ui/Grid.h"

using namespace gametest;
using game::GameData;
using nlohmann::json;

namespace {

engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*game::Kel_MusicControl::Instance()->source());
}

// Three records as a player who saved them left them: the second without a bag, with two
// stickers and the stage background; the third without a body.
void seedThreeRecords(engine::Prefs& p) {
    p.setInt("numOfHero", 3);
    for (auto [k, v] : {std::pair{"BODY1", "body1"},
                        {"DRESS1", "d1"},
                        {"SHOE1", "s1"},
                        {"HAIR1", "h1"},
                        {"BAG1", "b1"},
                        {"BG1", "bk2"},
                        {"BODY2", "body3"},
                        {"SHIRT2", "sh2"},
                        {"PANT2", "p3"},
                        {"SHOE2", "s2"},
                        {"NECKLACE2", "n2"},
                        {"HAIR2", "h5"},
                        {"BG2", "bk5"},
                        {"DRESS3", "d3"},
                        {"BG3", "bk1"}})
        p.setString(k, v);
    p.setInt("EXTRA_CT2", 2);
    p.setString("EXTRA_SP2_ID_0", "e2");
    p.setFloat("EXTRA_POSX2_ID_0", 100);
    p.setFloat("EXTRA_POSY2_ID_0", -50);
    p.setFloat("EXTRA_POSZ2_ID_0", 0);
    p.setString("EXTRA_SP2_ID_1", "e6");
    p.setFloat("EXTRA_POSX2_ID_1", -200);
    p.setFloat("EXTRA_POSY2_ID_1", 120);
    p.setFloat("EXTRA_POSZ2_ID_1", 0);
}

void openGallery(GameHarness& h) {
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonGallery"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    h.wait(0.5);
}

json thumbnails(GameHarness& h) { return game::dumpState(h.engine())["thumbnails"]; }

void tapLook(GameHarness& h, int id) {
    auto n = game::resolveTarget(h.engine(), "look:" + std::to_string(id));
    ASSERT_TRUE(n && *n) << "look:" << id;
    h.tap(*n);
    h.frames(1);
}

const json kRecord1 = json::parse(R"({"id": 0, "opens": true, "spBody": "body1", "spDress": "d1", "spPant": null,
    "spShoe": "s1", "spShirt": null, "spNecklace": null, "spBag": "b1", "spHair": "h1"})");
const json kRecord2 = json::parse(R"({"id": 1, "opens": true, "spBody": "body3", "spDress": null, "spPant": "p3",
    "spShoe": "s2", "spShirt": "sh2", "spNecklace": "n2", "spBag": null, "spHair": "h5"})");

}  // namespace

TEST(Gallery, WithNoRecordTheGridStaysEmptyAndHomeLeadsToTheMenu) {
    GameHarness h;
    openGallery(h);
    EXPECT_TRUE(h.field("uiGrid")->children().empty());
    EXPECT_TRUE(h.field("lblEmpty")->activeInHierarchy()) << "the player is told why it is empty";
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    EXPECT_EQ(music().plays(), 1) << "the main music never restarts";
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    EXPECT_EQ(h.scene(), "MainMenu");
    EXPECT_EQ(music().plays(), 1);
}

TEST(Gallery, ListsOneThumbnailPerRecordOldestFirstFromTheOutfitKeysOnly) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    EXPECT_FALSE(h.field("lblEmpty")->activeInHierarchy());
    json t = thumbnails(h);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], kRecord1);
    EXPECT_EQ(t[1], kRecord2) << "no bag stored, no bag shown";
    EXPECT_EQ(t[2]["spBody"], nullptr) << "a record without a body keeps the template's body layer";
    EXPECT_EQ(t[2]["spDress"], "d3");
    EXPECT_EQ(t[2]["opens"], false) << "and cannot be opened";
    // Never the background or the stickers: a thumbnail holds its eight layers and nothing more.
    for (const auto& thumb : h.field("uiGrid")->children()) {
        EXPECT_EQ(thumb->name(), "Character");
        EXPECT_EQ(thumb->children().size(), 8u);
        for (const auto& layer : thumb->children()) EXPECT_TRUE(layer->children().empty());
    }
    // Laid out by the grid, oldest first, left to right.
    auto& kids = h.field("uiGrid")->children();
    EXPECT_LT(kids[0]->worldRect().x, kids[1]->worldRect().x);
    EXPECT_EQ(kids[0]->worldRect().y, kids[1]->worldRect().y);
}

TEST(Gallery, TappingTheSecondOpensRecordTwoWithItsBackgroundAndStickersInTheViewer) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    tapLook(h, 1);
    ASSERT_EQ(h.scene(), "ShowHero");
    h.wait(1.0);
    json state = game::dumpState(h.engine());
    const json outfit = json::parse(R"({"BODY": "body3", "DRESS": null, "PANT": "p3", "SHOE": "s2", "SHIRT": "sh2",
        "NECKLACE": "n2", "BAG": null, "HAIR": "h5"})");
    EXPECT_EQ(state["state"]["tCharacter"], outfit);
    EXPECT_EQ(state["state"]["tCharacterOrg"], outfit);
    EXPECT_EQ(state["state"]["tOther"]["BG"], "bk5") << "the stored background, not bk1";
    EXPECT_EQ(state["state"]["tOther"]["EXTRA_SP"], json::parse(R"(["e2", "e6"])"));
    for (const auto& info : game::kSlots) EXPECT_EQ(state["shown"][info.holder], outfit[info.name]) << info.holder;
    EXPECT_EQ(state["shown"]["spBG"], "bk5");
    auto& o = GameData::Instance()->tOther;
    ASSERT_EQ(o.EXTRA.size(), 2u);
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{100, -50, 0}));
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-200, 120, 0}));
    h.drag(o.EXTRA[1], {300, 0});
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-200, 120, 0})) << "not draggable";
    EXPECT_EQ(music().clip(), "audio/complete.ogg");

    EXPECT_FALSE(*game::resolveTarget(h.engine(), "look:0")) << "no thumbnails outside the gallery";
    h.key("Escape");
    h.frames(2);
    EXPECT_EQ(h.scene(), "Gallery") << "the viewer's Back leads to the gallery";
}

TEST(Gallery, ARecordWithoutABodyCannotBeOpened) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    tapLook(h, 2);
    h.frames(2);
    EXPECT_EQ(h.scene(), "Gallery");
}

TEST(Gallery, SavingTheReopenedLookAddsACopyThatTheGalleryShowsNewest) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    const int plays = music().plays();
    tapLook(h, 1);
    h.wait(1.0);
    const int viewerPlays = music().plays();
    EXPECT_EQ(viewerPlays, plays + 1);
    ASSERT_TRUE(h.press("OnButtonSave"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonSaveGallery"));
    EXPECT_EQ(GameData::Instance()->numOfHero, 4);
    auto copy = game::SavedLook::read(h.prefs(), 4), original = game::SavedLook::read(h.prefs(), 2);
    EXPECT_EQ(copy.slots, original.slots);
    ASSERT_EQ(copy.extras.size(), 2u);
    EXPECT_EQ(copy.extras[1].name, "e6");
    EXPECT_EQ(copy.extras[1].position, (engine::Vec3{-200, 120, 0}));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    json t = thumbnails(h);
    ASSERT_EQ(t.size(), 4u);
    json fourth = t[3];
    fourth["id"] = 1;
    EXPECT_EQ(fourth, kRecord2) << "the copy's thumbnail is the second's";
    EXPECT_EQ(t[3]["id"], 3);
    EXPECT_EQ(music().clip(), "audio/complete.ogg") << "the completion music goes on in the gallery";
    EXPECT_EQ(music().plays(), viewerPlays);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    EXPECT_EQ(music().clip(), "audio/main.ogg");
}

TEST(Gallery, AStoreCountingMoreLooksThanItHasKeysShowsNoMoreThumbnailsThanKeys) {
    // An edited store: two billion looks counted, one of them there.
    GameHarness h;
    h.prefs().setInt("numOfHero", 2000000000);
    h.prefs().setString("BODY1", "body2");
    engine::Log::Capture log;
    openGallery(h);
    const size_t keys = h.prefs().keyCount();
    json t = thumbnails(h);
    ASSERT_EQ(t.size(), keys) << "each look the game saves keeps a key of its own";
    EXPECT_EQ(t[0]["spBody"], "body2");
    EXPECT_EQ(t[1]["opens"], false);
    EXPECT_EQ(game::dumpState(h.engine())["records"].size(), keys);
    EXPECT_TRUE(log.contains("Saved looks: \"numOfHero\" counts 2000000000, more than the store's " +
                             std::to_string(keys) + " keys; only the first " + std::to_string(keys) + " are read"));
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 2000000000) << "the stored count stays as it was";
}
