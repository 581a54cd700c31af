// The gallery: one thumbnail per stored record, oldest first, showing the look as the viewer
// does (background, figure, stickers where they were placed), as few thumbnails as a screen
// needs however many looks there are, and the place the player left it for the run.
#include <gtest/gtest.h>

#include "GalleryRoads.h"
#include "GameHarness.h"
#include "SeedLooks.h"
#include "game/Automation.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "game/state/TempID.h"
#include "ui/Grid.h"
#include "ui/ScrollPanel.h"

using namespace gametest;
using game::GameData;
using nlohmann::json;
using testing_fixtures::seedLooks;

namespace {

// The thumbnail that shows look i (0-based), if one does.
engine::Node* thumbnailOf(GameHarness& h, int i) {
    // Thumbnails are rebound to other looks while the panel scrolls, so one is found by the id it
    // holds now, not by its place among the grid's children. One that is switched off does not
    // count, whatever id it holds.
    for (const auto& t : h.field("uiGrid")->children())
        if (t->activeSelf() && t->get<game::TempID>()->id == i) return t.get();
    // Null means that no active thumbnail is bound to the look at present, which is normal for a
    // look far from the screen. Callers check it before reading the node.
    return nullptr;
}

// The stickers a thumbnail shows, in drawing order.
std::vector<engine::Node*> stickersOf(engine::Node* thumb) {
    std::vector<engine::Node*> out;
    // The stickers are siblings of the node "pfSticker", so its parent's children are searched.
    // The name test keeps that node itself out, and the children's order is the order of the
    // result.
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
    EXPECT_EQ(music().plays(), 1) << "the main music never restarts";
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    EXPECT_EQ(h.scene(), "MainMenu");
    // The count is still 1 after the scene change, so the clip went on playing from the gallery
    // into the menu.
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
    // The thumbnail's background stands for the whole screen, so its width against the design
    // width gives the scale for everything else in the card.
    const engine::Rect screen = second->findDescendant("spBG")->worldRect();
    const float scale = screen.w / engine::kDesignWidth;
    EXPECT_NEAR(screen.h / engine::kDesignHeight, scale, 1e-4) << "the screen's shape";
    const std::vector<engine::Node*> stickers = stickersOf(second);
    ASSERT_EQ(stickers.size(), 2u);
    // The stored places are offsets from the screen's centre. At a scale of 0.1, the sticker at
    // (100, -50) must have its centre 10 to the right of the background's centre and 5 less in y,
    // and its width must be 18.
    const std::pair<const char*, engine::Vec2> placed[] = {{"e2", {100, -50}}, {"e6", {-200, 120}}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(game::Automation::shownPicture(stickers[i]), placed[i].first);
        const engine::Vec2 c = stickers[i]->worldRect().center();
        EXPECT_NEAR(c.x, screen.x + (engine::kDesignWidth / 2 + placed[i].second.x) * scale, 0.01f);
        EXPECT_NEAR(c.y, screen.y + (engine::kDesignHeight / 2 + placed[i].second.y) * scale, 0.01f);
        EXPECT_NEAR(stickers[i]->worldRect().w, 180 * scale, 0.01f) << "as big as in the viewer";
    }
    EXPECT_TRUE(stickersOf(thumbnailOf(h, 0)).empty());
    // Laid out by the grid, oldest first, left to right.
    auto& kids = h.field("uiGrid")->children();
    // A smaller x at the same y: the first two records stand side by side in one row.
    EXPECT_LT(kids[0]->worldRect().x, kids[1]->worldRect().x);
    EXPECT_EQ(kids[0]->worldRect().y, kids[1]->worldRect().y);
}

TEST(Gallery, AnOutfitKeyHoldingNoNameLeavesItsLayerEmptyAndIsSaidOnce) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    // A whole number and a fraction replace two of the seeded names. Record 1 loses its body and
    // so cannot be opened, while record 2 loses only its shoe and keeps its body.
    h.prefs().setInt("BODY1", 4);
    h.prefs().setFloat("SHOE2", 1.5f);
    // The capture has to exist before the gallery opens, because the warnings are written while
    // the records are read.
    engine::Log::Capture log;
    openGallery(h);
    json t = thumbnails(h);
    EXPECT_EQ(t[0]["spBody"], nullptr);
    EXPECT_EQ(t[0]["opens"], false);
    EXPECT_EQ(t[1]["spShoe"], nullptr);
    EXPECT_EQ(t[1]["spBody"], "body3");
    const auto lines = log.lines();
    // Exactly one line for each key: none at all fails, and so does a warning repeated by a second
    // read of the record.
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
             // Record keys count from 1 and looks from 0, so removing BODY151 takes the body from
             // look 150, the one tapped below.
             p.remove("BODY151");
         },
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.seed(h.prefs());
        openGallery(h);
        tapLook(h, c.look);
        // Two frames give a scene change the time to show, so still being in the gallery means
        // that the tap opened nothing.
        h.frames(2);
        EXPECT_EQ(h.scene(), "Gallery");
    }
}

TEST(Gallery, AStoreCountingMoreLooksThanItHasKeysShowsNoMoreThumbnailsThanKeys) {
    // An edited store: two billion looks counted, one of them there.
    GameHarness h;
    h.prefs().setInt("numOfHero", 2000000000);
    h.prefs().setString("BODY1", "body2");
    engine::Log::Capture log;
    openGallery(h);
    // Counted after the gallery has opened, because starting the game writes default keys to the
    // store and these raise the limit too.
    const size_t keys = h.prefs().keyCount();
    json t = thumbnails(h);
    ASSERT_EQ(t.size(), keys) << "each look the game saves keeps a key of its own";
    EXPECT_EQ(t[0]["spBody"], "body2");
    // The second look is counted but has no keys, so it gets a thumbnail without a body, which
    // cannot be opened.
    EXPECT_EQ(t[1]["opens"], false);
    EXPECT_EQ(game::dumpState(h.engine())["records"].size(), keys);
    EXPECT_TRUE(log.contains("Saved looks: \"numOfHero\" counts 2000000000, more than the store's " +
                             std::to_string(keys) + " keys; only the first " + std::to_string(keys) + " are read"));
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 2000000000) << "the stored count stays as it was";
}

namespace {

engine::ui::ScrollPanel& panelOf(GameHarness& h) {
    return *h.field("uiGrid")->parent()->get<engine::ui::ScrollPanel>();
}

// What a thumbnail shows against what record i + 1 holds: layer by layer, the background and
// the stickers.
void expectShowsRecord(GameHarness& h, engine::Node* thumb, int i) {
    ASSERT_TRUE(thumb) << "look " << i << " has no thumbnail";
    // Look i is record i + 1: look 7 is compared with what record 8 holds. The record is read
    // afresh from the store, so a thumbnail left with another look's pictures is caught.
    const game::SavedLook stored = game::SavedLook::read(h.prefs(), i + 1);
    // A slot with nothing stored becomes a JSON null, which is what an empty layer reports, so an
    // item left over from an earlier look fails the comparison.
    auto name = [](const std::optional<std::string>& n) { return n ? json(*n) : json(nullptr); };
    for (size_t s = 0; s < game::kSlots.size(); ++s)
        EXPECT_EQ(game::Automation::shownPicture(thumb->findDescendant(game::kSlots[s].holder)),
                  name(stored.slots[s].second))
            << "look " << i << ", " << game::kSlots[s].holder;
    EXPECT_EQ(game::Automation::shownPicture(thumb->findDescendant("spBG")), name(stored.slots.back().second))
        << "look " << i;
    // Names are compared as whole lists, so a missing sticker, one too many or a changed drawing
    // order each fail.
    std::vector<json> shown, kept;
    for (engine::Node* s : stickersOf(thumb)) shown.push_back(game::Automation::shownPicture(s));
    for (const auto& e : stored.extras) kept.push_back(e.name);
    EXPECT_EQ(shown, kept) << "look " << i;
}

// The grid's columns and the height of one of its rows.
std::pair<int, float> rowsOf(GameHarness& h) {
    const auto* grid = h.field("uiGrid")->get<engine::ui::Grid>();
    // The distance from one row's top to the next is the cell plus the gap: cells 300 high with a
    // gap of 20 give 320, so row 5 starts at 1600.
    return {grid->columns(), grid->cellSize().y + grid->spacing().y};
}

// Whether the node lies wholly inside the gallery's scroll window.
bool onScreen(GameHarness& h, engine::Node* n) {
    // Only the vertical extent is compared, and a thumbnail cut by the window's upper or lower
    // edge counts as off screen.
    const engine::Rect v = panelOf(h).node().worldRect(), r = n->worldRect();
    return r.y >= v.y && r.y + r.h <= v.y + v.h;
}

}  // namespace

TEST(Gallery, ALookFarDownReachedByScrollingShowsItsOwnOutfitAndTheThumbnailsStayAsFewAsAScreenNeeds) {
    size_t fewLooksThumbs = 0;
    // The smaller store comes first and sets the number of thumbnails that the larger one must
    // match.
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
        // Integer division rounds down to a row's start. With 120 looks and 3 columns, 100 / 3 * 3
        // gives 99, the first look of row 33.
        const int far = (looks - 20) / cols * cols;  // the first of its row
        auto& panel = panelOf(h);
        // scrollBy takes a distance, not a target, so the present offset is subtracted. The target
        // is the top of the row before the one wanted, which leaves one row for the drag.
        panel.scrollBy((far / cols - 1) * rowH - panel.scrollOffset());
        h.frames(1);
        // Look far - cols begins the row now at the top. Dragging it up by one row height brings
        // the row of look far into its place.
        h.drag(thumbnailOf(h, far - cols), {0, -rowH});
        h.frames(1);
        for (int i : {far, far + 1, far + 2, far + 3, far + cols + 1}) {
            engine::Node* t = thumbnailOf(h, i);
            expectShowsRecord(h, t, i);
            EXPECT_TRUE(t && onScreen(h, t)) << "look " << i;
        }
        EXPECT_EQ(h.field("uiGrid")->children().size(), thumbs) << "the same thumbnails, rebound";
        EXPECT_EQ(thumbnailOf(h, 0), nullptr) << "the first look's thumbnail went to another look";
        EXPECT_GE(h.field("uiGrid")->localRect().h, float(looks / cols) * rowH)
            << "the grid is as long as all the looks";

        // At the very end the thumbnails show the last looks, and none beyond them.
        panel.scrollBy(h.field("uiGrid")->localRect().h);
        h.frames(1);
        std::vector<int> shown, last;
        for (const auto& t : h.field("uiGrid")->children()) shown.push_back(t->get<game::TempID>()->id);
        // Rebinding leaves the children in no fixed order of looks, so the ids are sorted before
        // the comparison. With 30 thumbnails and 120 looks they must be 90 to 119, each once.
        std::sort(shown.begin(), shown.end());
        for (int i = looks - static_cast<int>(thumbs); i < looks; ++i) last.push_back(i);
        EXPECT_EQ(shown, last);

        // Tapping it opens that look, and "look:I" reaches one anywhere.
        tapLook(h, 3);
        ASSERT_EQ(h.scene(), "ShowHero");
        // Look 3 is record 4, and 1 + 4 % 6 is 5, so the viewer must hold "body5".
        EXPECT_EQ(GameData::Instance()->tCharacter.BODY->name, "body" + std::to_string(1 + 4 % 6));
    }
}

TEST(Gallery, ComingBackFromTheViewerTheGalleryIsWhereThePlayerLeftItForTheRunOnly) {
    auto scrolledAway = [](GameHarness& h) {
        // An EXPECT, because the lambda returns the offset and gtest's ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(seedLooks(h.prefs(), 200));
        openGallery(h);
        h.drag(thumbnailOf(h, 0), {0, -700});
        h.frames(1);
        return panelOf(h).scrollOffset();
    };
    GameHarness h(GameHarness::Store::File, freshDir("gallery-place"));
    const float left = scrolledAway(h);
    // The gallery must really have moved, or the later comparisons would also pass for one that
    // opens at the top.
    ASSERT_GT(left, 600);
    engine::Node* shown = nullptr;
    // Looks are tried in rising order, so this finds the first one wholly inside the window.
    for (int i = 0; i < 200 && !shown; ++i)
        if (engine::Node* t = thumbnailOf(h, i); t && onScreen(h, t)) shown = t;
    ASSERT_TRUE(shown);
    // The id is kept rather than the node, because the node belongs to the scene that the tap
    // leaves. After the return the look is searched for again by this id.
    const int firstShown = shown->get<game::TempID>()->id;
    h.tap(shown);
    h.frames(2);
    ASSERT_EQ(h.scene(), "ShowHero");
    h.wait(1.0);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "Gallery");
    // Exact equality: the offset must come back unchanged, not rounded to a row.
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

    // A second harness stands for the next run. It gets its own 200 looks so that there is
    // something to scroll, and an offset of 0 is not just the result of a short list.
    GameHarness next;
    ASSERT_TRUE(seedLooks(next.prefs(), 200));
    openGallery(next);
    EXPECT_EQ(panelOf(next).scrollOffset(), 0) << "a new run opens at the top";
}
