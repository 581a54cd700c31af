// The look viewer, reached from the gallery: a tap makes the record the current look and
// opens it, its save stores a copy that the gallery shows newest, its Back returns to the
// gallery, and its bin deletes the look after a Yes.
#include <gtest/gtest.h>

#include "GalleryRoads.h"
#include "GameHarness.h"
#include "game/Automation.h"
#include "game/gallery/LookScreen.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Label.h"

using namespace gametest;
using game::GameData;
using nlohmann::json;

// Thumbnails count from 0 and records from 1, so tapLook(h, 1) opens record 2. The test compares
// three views of that look with the seeded record: the game state, the names of the pictures
// shown, and the sticker nodes with their positions.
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
    // The second copy of the outfit must equal the first: opening a stored look fills both from
    // the same record.
    EXPECT_EQ(state["state"]["tCharacterOrg"], outfit);
    EXPECT_EQ(state["state"]["tOther"]["BG"], "bk5") << "the stored background, not bk1";
    EXPECT_EQ(state["state"]["tOther"]["EXTRA_SP"], json::parse(R"(["e2", "e6"])"));
    // kSlots ties each slot's name to the node that shows it. An unset slot such as DRESS is null
    // in the outfit, so its holder must show nothing as well.
    for (const auto& info : game::kSlots) EXPECT_EQ(state["shown"][info.holder], outfit[info.name]) << info.holder;
    EXPECT_EQ(state["shown"]["spBG"], "bk5");
    auto& o = GameData::Instance()->tOther;
    // An assertion and not an expectation, because the lines below index the two stickers.
    ASSERT_EQ(o.EXTRA.size(), 2u);
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{100, -50, 0}));
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-200, 120, 0}));
    h.drag(o.EXTRA[1], {300, 0});
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{-200, 120, 0})) << "not draggable";
    EXPECT_EQ(music().clip(), "audio/complete.ogg");

    // The result has two layers. The outer one is taken as present, and the node inside it is what
    // has to be null here.
    EXPECT_FALSE(*game::resolveTarget(h.engine(), "look:0")) << "no thumbnails outside the gallery";
    h.key("Escape");
    h.frames(2);
    EXPECT_EQ(h.scene(), "Gallery") << "the viewer's Back leads to the gallery";
}

TEST(Gallery, SavingTheReopenedLookAddsACopyThatTheGalleryShowsNewest) {
    GameHarness h;
    seedThreeRecords(h.prefs());
    openGallery(h);
    // The play count is taken before the tap. A clip name alone could not tell music that plays on
    // from the same clip started again.
    const int plays = music().plays();
    tapLook(h, 1);
    h.wait(1.0);
    const int viewerPlays = music().plays();
    EXPECT_EQ(viewerPlays, plays + 1);
    ASSERT_TRUE(h.press("OnButtonSave"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonSaveGallery"));
    // Three looks were seeded, so the copy becomes number 4, and read() below takes these numbers
    // counted from 1.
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
    // The id is the thumbnail's place in the list, 3 for the copy and 1 in kRecord2. It is
    // overwritten so that the comparison covers everything else, and the real id is checked after
    // it.
    json fourth = t[3];
    fourth["id"] = 1;
    EXPECT_EQ(fourth, kRecord2) << "the copy's thumbnail is the second's";
    EXPECT_EQ(t[3]["id"], 3);
    EXPECT_EQ(music().clip(), "audio/complete.ogg") << "the completion music goes on in the gallery";
    // Same clip and same count as in the viewer: the return to the gallery did not start the music
    // again.
    EXPECT_EQ(music().plays(), viewerPlays);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    EXPECT_EQ(music().clip(), "audio/main.ogg");
}

namespace {

// Opens look i of the three in the viewer, and its delete popup.
void askToDelete(GameHarness& h, int i) {
    // The records must be seeded before this is called. An ASSERT that fails in here leaves only
    // this helper, so the calling test still runs on.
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
    // Focus is set on the Button component, not on its node. Starting on the bin means the presses
    // below need no movement first.
    ASSERT_TRUE(focus.setFocus(h.field("btnDelete")->get<engine::ui::Button>()));
    for (int i = 0; i < 3; ++i) {  // the first press shows the focus, the next two press
        // The press is put in anew on each turn: turn 0 brings up the focus, turn 1 presses the
        // bin, and turn 2 presses whatever the popup focused.
        h.engine().input().nav = {engine::NavAction::Accept};
        h.engine().input().device = engine::InputDevice::Keyboard;
        h.frames(1);
        h.wait(1.5);  // the popup comes in and its focus is placed
    }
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
    // The popup is opened again for each way out of it, with a wait for it to come in or leave
    // before the next input.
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
    // The old second look now has id 0, while kRecord2 was written with id 1, so the id is set
    // before comparing.
    json first = t[0];
    first["id"] = 1;
    EXPECT_EQ(first, kRecord2) << "the second look is now the first";
    EXPECT_EQ(t[1]["spDress"], "d3");
    // The store is read directly too. Of looks 1 to 3 the first went, 2 and 3 became 1 and 2, and
    // no key may stay under number 3.
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 2);
    EXPECT_EQ(h.prefs().getString("BG1"), "bk5");
    EXPECT_TRUE(game::storedKeysOf(h.prefs(), 3).empty());
}

TEST(Gallery, ADeletionTheStoreRefusesIsSaidInThePopupAndTheLookStays) {
    auto prefs = std::make_unique<StoreDouble>();
    // The harness takes over the store, so this plain pointer is kept to steer it. It is valid
    // only as long as h lives.
    StoreDouble* store = prefs.get();
    GameHarness h(std::move(prefs));
    seedThreeRecords(*store);
    askToDelete(h, 1);
    // Refusal starts only now, so the seeding and the opening of the look worked with a store that
    // still accepted writes.
    store->refuse = true;
    engine::Log::Capture log;
    ASSERT_TRUE(h.press("OnButtonDeleteYes"));
    h.wait(0.6);
    EXPECT_TRUE(log.contains("Saved looks: the store did not keep the deletion of look 2; nothing was deleted"));
    EXPECT_EQ(h.scene(), "ShowHero");
    EXPECT_EQ(h.field("lblConfirm")->get<engine::ui::Label>()->text(), game::LookScreen::kDeleteFailed);
    EXPECT_TRUE(h.field("pnPopupConfirm")->activeInHierarchy());
    EXPECT_EQ(GameData::Instance()->numOfHero, 3);
    // Index 1 of the gallery is look 2 in the message and in the keys. Its body must still be the
    // seeded one.
    EXPECT_EQ(store->getString("BODY2"), "body3");
    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    EXPECT_EQ(thumbnails(h).size(), 3u);
}

TEST(Gallery, TheFinishedLookHasNoDeleteButton) {
    // This viewer is reached by finishing a look and not through the gallery, and no button there
    // may be bound to the deletion.
    GameHarness h;
    h.toCompleted();
    EXPECT_EQ(h.buttonFor("OnButtonDelete"), nullptr);
}
