// The gallery and the viewer: one thumbnail per stored record, oldest first, showing the look
// as the viewer does (background, figure, stickers where they were placed); a tap makes the
// record the current look and opens the viewer, whose save stores a copy and whose Back
// returns to the gallery.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "SeedLooks.h"
#include "game/Automation.h"
#include "game/gallery/LookScreen.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "game/state/TempID.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Grid.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"

using namespace gametest;
using game::GameData;
using nlohmann::json;
using testing_fixtures::seedLooks;

namespace {

// The cast is unchecked, so the tests rely on the music control's source being a
// SilentAudioSource. They read its clip() and plays(): an unchanged play count across a scene
// change shows that the same music went on instead of starting again.
engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*game::Kel_MusicControl::Instance()->source());
}

// Three records as a player who saved them left them: the second without a bag, with two
// stickers and the stage background; the third without a body.
void seedThreeRecords(engine::Prefs& p) {
    // Stored keys number the records from 1, while the gallery's ids and the "look:" targets count
    // from 0, so the keys ending in 2 describe look 1.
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
    // The record number stands before "_ID_" and the sticker's index, from 0, after it. The count
    // written here has to match the sticker keys below.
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

// A failed ASSERT in a helper like this one leaves the helper and not the test that called it, so
// a test may run on after a failure here and report more failures that follow from the first.
void openGallery(GameHarness& h) {
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonGallery"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    h.wait(0.5);
}

// The result is a snapshot. A test that changes the gallery or the store has to call this again to
// see the effect.
json thumbnails(GameHarness& h) { return game::dumpState(h.engine())["thumbnails"]; }

// Two checks are needed: the optional says whether the target was understood, the pointer inside
// it whether a node was found. The id counts from 0.
void tapLook(GameHarness& h, int id) {
    auto n = game::resolveTarget(h.engine(), "look:" + std::to_string(id));
    ASSERT_TRUE(n && *n) << "look:" << id;
    h.tap(*n);
    h.frames(1);
}

// Expected dumps of the seeded records 1 and 2. A layer with no stored key is null, and "id" is
// the record number less one. The tests that copy or move record 2 compare against these after
// adjusting the id.
const json kRecord1 = json::parse(R"({"id": 0, "opens": true, "spBody": "body1", "spDress": "d1", "spPant": null,
    "spShoe": "s1", "spShirt": null, "spNecklace": null, "spBag": "b1", "spHair": "h1", "spBG": "bk2",
    "stickers": []})");
const json kRecord2 = json::parse(R"({"id": 1, "opens": true, "spBody": "body3", "spDress": null, "spPant": "p3",
    "spShoe": "s2", "spShirt": "sh2", "spNecklace": "n2", "spBag": null, "spHair": "h5", "spBG": "bk5",
    "stickers": ["e2", "e6"]})");

// The thumbnail that shows look i (0-based), if one does.
engine::Node* thumbnailOf(GameHarness& h, int i) {
    // Thumbnails are rebound to other looks as the gallery scrolls, so a look is found by its
    // TempID and not by its place among the children. For the same reason a returned node stands
    // for look i only until the next scroll.
    for (const auto& t : h.field("uiGrid")->children())
        if (t->activeSelf() && t->get<game::TempID>()->id == i) return t.get();
    return nullptr;
}

// The stickers a thumbnail shows, in drawing order.
std::vector<engine::Node*> stickersOf(engine::Node* thumb) {
    // The stickers are siblings of the node named "pfSticker". Filtering by name leaves that node
    // out of the result, and filtering by activeSelf leaves out the stickers that are switched
    // off. The thumbnail must contain a "pfSticker", since the result of the search is used
    // unchecked.
    std::vector<engine::Node*> out;
    for (const auto& s : thumb->findDescendant("pfSticker")->parent()->children())
        if (s->activeSelf() && s->name() == "Sticker") out.push_back(s.get());
    return out;
}

}  // namespace

TEST(Gallery, WithNoRecordTheGridStaysEmptyAndHomeLeadsToTheMenu) {
    GameHarness h;
    openGallery(h);
    EXPECT_TRUE(h.field("uiGrid")->children().empty());
    EXPECT_TRUE(h.field("lblEmpty")->activeInHierarchy()) << "the player is told why it is empty";
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    // One play since the harness started covers both the menu and the gallery, and the same count
    // after going home shows that neither change of scene started the clip again.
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
    EXPECT_EQ(t[2]["spBG"], "bk1");
    // The whole look, background and stickers too, each sticker where the viewer shows it: the
    // thumbnail's look is the screen scaled into the card.
    engine::Node* second = thumbnailOf(h, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(game::Automation::shownPicture(second->findDescendant("spBG")), "bk5");
    // The background fills the thumbnail's small screen, so its rectangle gives both the origin
    // and the scale for the sticker checks below.
    const engine::Rect screen = second->findDescendant("spBG")->worldRect();
    const float scale = screen.w / engine::kDesignWidth;
    EXPECT_NEAR(screen.h / engine::kDesignHeight, scale, 1e-4) << "the screen's shape";
    const std::vector<engine::Node*> stickers = stickersOf(second);
    ASSERT_EQ(stickers.size(), 2u);
    const std::pair<const char*, engine::Vec2> placed[] = {{"e2", {100, -50}}, {"e6", {-200, 120}}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(game::Automation::shownPicture(stickers[i]), placed[i].first);
        const engine::Vec2 c = stickers[i]->worldRect().center();
        // Sticker positions are stored relative to the centre of the screen, so half the design
        // size is added before scaling. The sticker stored at x 100 is expected at the card
        // screen's left edge plus (half the design width + 100) times the scale.
        EXPECT_NEAR(c.x, screen.x + (engine::kDesignWidth / 2 + placed[i].second.x) * scale, 0.01f);
        EXPECT_NEAR(c.y, screen.y + (engine::kDesignHeight / 2 + placed[i].second.y) * scale, 0.01f);
        EXPECT_NEAR(stickers[i]->worldRect().w, 180 * scale, 0.01f) << "as big as in the viewer";
    }
    EXPECT_TRUE(stickersOf(thumbnailOf(h, 0)).empty());
    // Laid out by the grid, oldest first, left to right.
    auto& kids = h.field("uiGrid")->children();
    // Reading the children by index is fine here because the gallery has not been scrolled since
    // it opened.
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
    // This is keyed by slot name, while the "shown" part of the dump is keyed by the slot's holder
    // node. The loop over kSlots below pairs the two, so both the state and the picture on screen
    // are checked against the same outfit.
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
    // The position was checked just before, so finding it the same after a drag of 300 shows that
    // the drag had no effect.
    h.drag(o.EXTRA[1], {300, 0});
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-200, 120, 0})) << "not draggable";
    EXPECT_EQ(music().clip(), "audio/complete.ogg");

    // Outside the gallery the target is still understood, so the optional holds a value and it is
    // the node inside that is null. That is why tapLook tests both.
    EXPECT_FALSE(*game::resolveTarget(h.engine(), "look:0")) << "no thumbnails outside the gallery";
    h.key("Escape");
    h.frames(2);
    EXPECT_EQ(h.scene(), "Gallery") << "the viewer's Back leads to the gallery";
}

TEST(Gallery, AnOutfitKeyHoldingNoNameLeavesItsLayerEmptyAndIsSaidOnce) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    // These two replace names seeded as strings with numbers: one in a body, which also decides
    // whether the look opens, and one in another layer.
    h.prefs().setInt("BODY1", 4);
    h.prefs().setFloat("SHOE2", 1.5f);
    // The capture has to start before the gallery opens, because the messages counted below are
    // logged while its thumbnails are filled.
    engine::Log::Capture log;
    openGallery(h);
    json t = thumbnails(h);
    EXPECT_EQ(t[0]["spBody"], nullptr);
    EXPECT_EQ(t[0]["opens"], false);
    EXPECT_EQ(t[1]["spShoe"], nullptr);
    EXPECT_EQ(t[1]["spBody"], "body3");
    const auto lines = log.lines();
    for (const char* key : {"BODY1", "SHOE2"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "Gallery: \"" + std::string(key) +
                                 "\" holds no item name; its layer of the thumbnail stays empty"),
                  1)
            << key;
}

TEST(Gallery, ARecordWithoutABodyCannotBeOpened) {
    const struct {
        const char* name;
        std::function<void(engine::Prefs&)> seed;
        int look;
    } cases[] = {
        {"the third of three", seedThreeRecords, 2},
        // Reached by scrolling: its thumbnail showed a look with a body first.
        {"far down among many",
         [](engine::Prefs& p) {
             ASSERT_TRUE(seedLooks(p, 200));
             // Record 151 is look 150, the one the case taps.
             p.remove("BODY151");
         },
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.seed(h.prefs());
        openGallery(h);
        // For the second case this also covers the target bringing a far look within reach, since
        // the gallery has just opened at its top.
        tapLook(h, c.look);
        h.frames(2);
        EXPECT_EQ(h.scene(), "Gallery");
    }
}

TEST(Gallery, SavingTheReopenedLookAddsACopyThatTheGalleryShowsNewest) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    const int plays = music().plays();
    tapLook(h, 1);
    h.wait(1.0);
    // Taken after the viewer has started its own music, one play more than in the gallery. The
    // later comparison with this number shows that going back did not restart it.
    const int viewerPlays = music().plays();
    EXPECT_EQ(viewerPlays, plays + 1);
    ASSERT_TRUE(h.press("OnButtonSave"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonSaveGallery"));
    EXPECT_EQ(GameData::Instance()->numOfHero, 4);
    // SavedLook::read takes the record number, from 1: the copy is the new record 4, and look 1 is
    // record 2.
    auto copy = game::SavedLook::read(h.prefs(), 4), original = game::SavedLook::read(h.prefs(), 2);
    // The slots include the background as their last entry, so this one comparison covers the
    // outfit and the background. The stickers are checked separately.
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
    // The copy has an id of its own, so the id is overwritten in a separate json value to compare
    // all the other fields at once. The real id is checked on the next line but one.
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
    // Counted after the gallery has opened, so a key written on the way there is included in the
    // limit the thumbnails are held to.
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

namespace {

// The scroll panel sits on the grid's parent, and its node is the window that onScreen measures
// against.
engine::ui::ScrollPanel& panelOf(GameHarness& h) {
    return *h.field("uiGrid")->parent()->get<engine::ui::ScrollPanel>();
}

// What a thumbnail shows against what record i + 1 holds: layer by layer, the background and
// the stickers.
void expectShowsRecord(GameHarness& h, engine::Node* thumb, int i) {
    ASSERT_TRUE(thumb) << "look " << i << " has no thumbnail";
    const game::SavedLook stored = game::SavedLook::read(h.prefs(), i + 1);
    // A slot with no stored name becomes a json null, which is what an empty layer is expected to
    // give.
    auto name = [](const std::optional<std::string>& n) { return n ? json(*n) : json(nullptr); };
    // Comparing by index relies on the saved slots being in the order of kSlots, followed by one
    // more entry for the background, which is checked after the loop.
    for (size_t s = 0; s < game::kSlots.size(); ++s)
        EXPECT_EQ(game::Automation::shownPicture(thumb->findDescendant(game::kSlots[s].holder)),
                  name(stored.slots[s].second))
            << "look " << i << ", " << game::kSlots[s].holder;
    EXPECT_EQ(game::Automation::shownPicture(thumb->findDescendant("spBG")), name(stored.slots.back().second))
        << "look " << i;
    // Compared as whole lists, so the number and the drawing order of the stickers must match too.
    std::vector<json> shown, kept;
    for (engine::Node* s : stickersOf(thumb)) shown.push_back(game::Automation::shownPicture(s));
    for (const auto& e : stored.extras) kept.push_back(e.name);
    EXPECT_EQ(shown, kept) << "look " << i;
}

// The grid's columns and the height of one of its rows.
std::pair<int, float> rowsOf(GameHarness& h) {
    const auto* grid = h.field("uiGrid")->get<engine::ui::Grid>();
    return {grid->columns(), grid->cellSize().y + grid->spacing().y};
}

// Whether the node lies wholly inside the gallery's scroll window.
bool onScreen(GameHarness& h, engine::Node* n) {
    const engine::Rect v = panelOf(h).node().worldRect(), r = n->worldRect();
    return r.y >= v.y && r.y + r.h <= v.y + v.h;
}

}  // namespace

TEST(Gallery, ALookFarDownReachedByScrollingShowsItsOwnOutfitAndTheThumbnailsStayAsFewAsAScreenNeeds) {
    // Zero means not yet set. The first round, with 120 looks, fills it, and the round with 3000
    // is compared with it.
    size_t fewLooksThumbs = 0;
    for (const int looks : {120, 3000}) {
        SCOPED_TRACE(looks);
        GameHarness h;
        ASSERT_TRUE(seedLooks(h.prefs(), looks));
        openGallery(h);
        const size_t thumbs = h.field("uiGrid")->children().size();
        EXPECT_LT(thumbs, 120u) << "thumbnails for the rows near the screen, not for every look";
        if (fewLooksThumbs == 0) fewLooksThumbs = thumbs;
        EXPECT_EQ(thumbs, fewLooksThumbs) << "as many for 3,000 looks as for 120";
        expectShowsRecord(h, thumbnailOf(h, 0), 0);
        expectShowsRecord(h, thumbnailOf(h, 7), 7);

        // Far down, then the last stretch dragged as a player drags.
        const auto [cols, rowH] = rowsOf(h);
        // The integer division rounds down to a whole row. With 3 columns and 120 looks, 100 / 3 *
        // 3 gives 99, the first look of row 33 counted from 0, which leaves rows below it to
        // scroll into.
        const int far = (looks - 20) / cols * cols;  // the first of its row
        auto& panel = panelOf(h);
        // scrollBy takes a distance, so the current offset is subtracted to land on a chosen row.
        // The target is the row before the one wanted, which leaves exactly one row for the drag.
        panel.scrollBy((far / cols - 1) * rowH - panel.scrollOffset());
        h.frames(1);
        // The drag starts on a thumbnail of the row now at the top. Moving up by one row height
        // brings the row of look "far" to the top.
        h.drag(thumbnailOf(h, far - cols), {0, -rowH});
        h.frames(1);
        for (int i : {far, far + 1, far + 2, far + 3, far + cols + 1}) {
            engine::Node* t = thumbnailOf(h, i);
            expectShowsRecord(h, t, i);
            EXPECT_TRUE(t && onScreen(h, t)) << "look " << i;
        }
        EXPECT_EQ(h.field("uiGrid")->children().size(), thumbs) << "the same thumbnails, rebound";
        EXPECT_EQ(thumbnailOf(h, 0), nullptr) << "the first look's thumbnail went to another look";
        // The division drops an unfilled last row, so this is a lower bound on the grid's height.
        EXPECT_GE(h.field("uiGrid")->localRect().h, float(looks / cols) * rowH)
            << "the grid is as long as all the looks";

        // At the very end the thumbnails show the last looks, and none beyond them.
        panel.scrollBy(h.field("uiGrid")->localRect().h);
        h.frames(1);
        std::vector<int> shown, last;
        for (const auto& t : h.field("uiGrid")->children()) shown.push_back(t->get<game::TempID>()->id);
        // Rebinding need not leave the children in look order, so the ids are sorted before the
        // comparison. With 30 thumbnails and 120 looks, the expected ids would be 90 to 119.
        std::sort(shown.begin(), shown.end());
        for (int i = looks - static_cast<int>(thumbs); i < looks; ++i) last.push_back(i);
        EXPECT_EQ(shown, last);

        // Tapping it opens that look, and "look:I" reaches one anywhere.
        tapLook(h, 3);
        ASSERT_EQ(h.scene(), "ShowHero");
        // Look 3 is record 4, and the seeded bodies repeat every six records: 1 + 4 % 6 gives
        // "body5".
        EXPECT_EQ(GameData::Instance()->tCharacter.BODY->name, "body" + std::to_string(1 + 4 % 6));
    }
}

TEST(Gallery, ComingBackFromTheViewerTheGalleryIsWhereThePlayerLeftItForTheRunOnly) {
    // The lambda returns a value, so it has to use EXPECT: a gtest ASSERT returns without one and
    // would not compile here.
    auto scrolledAway = [](GameHarness& h) {
        EXPECT_TRUE(seedLooks(h.prefs(), 200));
        openGallery(h);
        h.drag(thumbnailOf(h, 0), {0, -700});
        h.frames(1);
        return panelOf(h).scrollOffset();
    };
    GameHarness h(GameHarness::Store::File, freshDir("gallery-place"));
    const float left = scrolledAway(h);
    // The bound is looser than the drag of 700. What matters is that the gallery has clearly
    // moved; the offset actually reached is what the later checks compare with.
    ASSERT_GT(left, 600);
    engine::Node* shown = nullptr;
    // Goes through the ids in order and stops at the first look lying wholly in the window, so the
    // tap cannot land on a thumbnail cut off by the edge.
    for (int i = 0; i < 200 && !shown; ++i)
        if (engine::Node* t = thumbnailOf(h, i); t && onScreen(h, t)) shown = t;
    ASSERT_TRUE(shown);
    // The id is read before the tap and kept in place of the node, because the gallery is built
    // again on the way back.
    const int firstShown = shown->get<game::TempID>()->id;
    h.tap(shown);
    h.frames(2);
    ASSERT_EQ(h.scene(), "ShowHero");
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    EXPECT_EQ(panelOf(h).scrollOffset(), left);
    engine::Node* again = thumbnailOf(h, firstShown);
    EXPECT_TRUE(again && onScreen(h, again)) << "the same looks on screen";
    expectShowsRecord(h, again, firstShown);
    // Through the menu too.
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_TRUE(h.press("OnButtonGallery"));
    h.frames(2);
    EXPECT_EQ(panelOf(h).scrollOffset(), left);
    EXPECT_TRUE(h.prefs().keysWithPrefix("Gallery").empty()) << "nothing of it stored";

    // A second harness stands for a new run of the game, with as many looks, so an offset of 0
    // cannot come from having too little to scroll.
    GameHarness next;
    ASSERT_TRUE(seedLooks(next.prefs(), 200));
    openGallery(next);
    EXPECT_EQ(panelOf(next).scrollOffset(), 0) << "a new run opens at the top";
}

namespace {

// Opens look i of the three in the viewer, and its delete popup.
void askToDelete(GameHarness& h, int i) {
    openGallery(h);
    tapLook(h, i);
    ASSERT_EQ(h.scene(), "ShowHero");
    h.wait(1.0);
    ASSERT_TRUE(h.field("btnDelete")->activeInHierarchy());
    h.tap(h.field("btnDelete"));
    h.wait(0.6);
}

}  // namespace

// A player who presses Accept on the bin and Accept again has said No: No is the popup's
// first button, where its focus starts.
TEST(Gallery, AcceptTwiceFromTheBinKeepsTheLook) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    tapLook(h, 0);
    h.wait(1.0);
    auto& focus = engine::ui::Focus::of(h.engine());
    // Focus is put on the bin directly, so the test does not depend on the way the arrow keys
    // would take to reach it.
    ASSERT_TRUE(focus.setFocus(h.field("btnDelete")->get<engine::ui::Button>()));
    for (int i = 0; i < 3; ++i) {  // the first press shows the focus, the next two press
        h.engine().input().nav = {engine::NavAction::Accept};
        h.engine().input().device = engine::InputDevice::Keyboard;
        h.frames(1);
        h.wait(1.5);  // the popup comes in and its focus is placed
    }
    // Had the popup's focus started on Yes, the third press would have deleted the look, leading
    // to the gallery and a count of 2.
    EXPECT_EQ(h.scene(), "ShowHero") << "No was pressed, not Yes";
    EXPECT_EQ(GameData::Instance()->numOfHero, 3);
}

TEST(Gallery, TheViewerDeletesItsLookAfterAYesAndTheGalleryShowsTheRest) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    askToDelete(h, 0);
    // No, and Esc, keep it.
    ASSERT_TRUE(h.press("OnButtonDeleteNo"));
    h.wait(0.6);
    h.tap(h.field("btnDelete"));
    h.wait(0.6);
    h.key("Escape");
    h.wait(0.6);
    EXPECT_EQ(h.scene(), "ShowHero") << "Esc closes the popup first";
    EXPECT_EQ(GameData::Instance()->numOfHero, 3);
    h.tap(h.field("btnDelete"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonDeleteYes"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    h.wait(0.5);
    json t = thumbnails(h);
    ASSERT_EQ(t.size(), 2u);
    json first = t[0];
    // Deleting record 1 moves the later ones down by one, so the old second look now has id 0.
    // Setting it back to 1 lets the rest be compared with kRecord2.
    first["id"] = 1;
    EXPECT_EQ(first, kRecord2) << "the second look is now the first";
    EXPECT_EQ(t[1]["spDress"], "d3");
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 2);
    EXPECT_EQ(h.prefs().getString("BG1"), "bk5");
    // After the move down, the old last record's keys must be gone as well, or they would remain
    // in the store beyond the new count.
    EXPECT_TRUE(game::storedKeysOf(h.prefs(), 3).empty());
}

TEST(Gallery, ADeletionTheStoreRefusesIsSaidInThePopupAndTheLookStays) {
    auto prefs = std::make_unique<StoreDouble>();
    // The harness takes ownership of the store, so a plain pointer is kept to control it. It is
    // valid while h lives.
    StoreDouble* store = prefs.get();
    GameHarness h(std::move(prefs));
    seedThreeRecords(*store);
    askToDelete(h, 1);
    // Switched on only now, so that seeding the records and opening the look still reach the
    // store.
    store->refuse = true;
    ASSERT_TRUE(h.press("OnButtonDeleteYes"));
    h.wait(0.6);
    EXPECT_EQ(h.scene(), "ShowHero");
    EXPECT_EQ(h.field("lblConfirm")->get<engine::ui::Label>()->text(), game::LookScreen::kDeleteFailed);
    EXPECT_TRUE(h.field("pnPopupConfirm")->activeInHierarchy());
    // Both the count in memory and the stored record must be untouched: a refused deletion may not
    // leave one ahead of the other.
    EXPECT_EQ(GameData::Instance()->numOfHero, 3);
    EXPECT_EQ(store->getString("BODY2"), "body3");
    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    EXPECT_EQ(thumbnails(h).size(), 3u);
}

TEST(Gallery, TheFinishedLookHasNoDeleteButton) {
    GameHarness h;
    h.toCompleted();
    // A null result means that no button leads to this method. The delete button belongs to a look
    // opened from the gallery, where askToDelete finds it.
    EXPECT_EQ(h.buttonFor("OnButtonDelete"), nullptr);
}
