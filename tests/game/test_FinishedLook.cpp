// The finished look: drawn from the state with fixed stickers, saved to the gallery (one
// record per tap) and to the photo album (captured with the four buttons and the popups
// off), shared by e-mail; Esc closes the open popup first; failures are never confirmed as
// saves, and an e-mail that no composer opened is said.
#include <gmock/gmock.h>

#include "GameHarness.h"
#include "game/gallery/LookScreen.h"
#include "game/shell/Kel_MusicControl.h"
#include "game/state/GameData.h"
#include "game/state/SavedLook.h"
#include "ui/Label.h"
#include "ui/UIAnimation.h"

using namespace gametest;
using game::GameData;
using game::LookScreen;

namespace {

// The cast is unchecked: these tests rely on the music control holding the silent source, whose
// clip, playing state and play count they read.
engine::SilentAudioSource& music() {
    return static_cast<engine::SilentAudioSource&>(*game::Kel_MusicControl::Instance()->source());
}

// Asks the popup's animation, not its node's active flag, because a closed popup's node can still
// be active. The answer changes with the press itself, so tests read it before the 0.6 second
// wait. A missing field or animation also reads as closed.
bool popupOpen(GameHarness& h, const char* field) {
    auto* a = h.field(field) ? h.field(field)->get<engine::ui::UIAnimation>() : nullptr;
    return a && !a->isOut();
}

// A missing label gives a text that matches no expected message, so the comparison fails readably
// instead of following a null pointer.
std::string confirmText(GameHarness& h) {
    auto* l = h.field("lblConfirm") ? h.field("lblConfirm")->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}

// Background bk4 and two stickers dragged apart on the accessory screen, then Next.
void finishALook(GameHarness& h) {
    h.toAccessories();
    // Picks count from 0, so index 3 is the background the tests later see as "bk4".
    h.pick("BG", 3);
    h.pick("EXTRA", 0);
    h.pick("EXTRA", 1);
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds in
    // saveVia and shareByEmail.
    ASSERT_TRUE(h.press("OnButton_Extra"));
    h.wait(0.6);
    auto& o = GameData::Instance()->tOther;
    // The second sticker is moved first, yet each keeps its index: later checks expect EXTRA[0] at
    // (-300, 150) and EXTRA[1] at (400, -200).
    h.dragTo(o.EXTRA[1], {400, -200, 0});
    h.dragTo(o.EXTRA[0], {-300, 150, 0});
    h.toCompleted();
}

// Opens the save popup and presses one of its buttons, each once it is on the screen.
void saveVia(GameHarness& h, const char* handler) {
    ASSERT_TRUE(h.press("OnButtonSave"));
    h.wait(0.6);
    ASSERT_TRUE(h.press(handler));
    // Lets the confirmation come in as well, so a caller may press its OK straight away.
    h.wait(0.6);
}

// Opens the share popup and presses its e-mail button once it is on the screen.
void shareByEmail(GameHarness& h) {
    ASSERT_TRUE(h.press("OnButtonShare"));
    h.wait(0.6);
    // There is no wait after this press, so a caller that goes on to press something else has to
    // wait for the popup itself.
    ASSERT_TRUE(h.press("OnButtonEmail"));
}

// Compares the outfit slots, then the stickers by name and exact position. Order counts: the same
// two stickers stored the other way round are a different record.
bool sameRecord(engine::Prefs& p, int a, int b) {
    auto x = game::SavedLook::read(p, a), y = game::SavedLook::read(p, b);
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    if (x.slots != y.slots || x.extras.size() != y.extras.size()) return false;
    for (size_t i = 0; i < x.extras.size(); ++i)
        if (x.extras[i].name != y.extras[i].name || !(x.extras[i].position == y.extras[i].position)) return false;
    return true;
}

}  // namespace

TEST(FinishedLook, ShowsTheLookFromTheStateWithStickersThatCannotBeDragged) {
    GameHarness h;
    finishALook(h);
    GameData* gd = GameData::Instance();
    for (const auto& info : game::kSlots) {
        // Each entry of kSlots carries a pointer to a member of tCharacter beside the name of the
        // node that shows it, so one loop covers the whole outfit.
        const game::Slot& s = gd->tCharacter.*info.slot;
        // A slot with nothing chosen has no name to compare, so its holder is left unchecked.
        if (s) {
            EXPECT_EQ(h.shown(info.holder), s->name) << info.holder;
        }
    }
    EXPECT_EQ(h.shown("spBG"), "bk4");
    auto& o = gd->tOther;
    // Fatal, because the lines below index both stickers.
    ASSERT_EQ(o.EXTRA.size(), 2u);
    EXPECT_EQ(o.EXTRA[0]->parent(), h.field("anchorCenter")) << "the objects of this screen";
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{-300, 150, 0}));
    EXPECT_EQ(o.EXTRA[1]->worldPosition(), (engine::Vec3{400, -200, 0}));
    // Tries to move a sticker that could be dragged on the accessory screen; the same position
    // afterwards shows that dragging is off here.
    h.drag(o.EXTRA[0], {200, 200});
    EXPECT_EQ(o.EXTRA[0]->worldPosition(), (engine::Vec3{-300, 150, 0})) << "stickers stay where they were put";
    EXPECT_EQ(music().clip(), "audio/complete.ogg");
    EXPECT_TRUE(music().isPlaying());
}

TEST(FinishedLook, EachGallerySaveAppendsTheSameLookAndBackKeepsIt) {
    GameHarness h;
    finishALook(h);
    GameData* gd = GameData::Instance();
    // The first save is pressed step by step instead of through saveVia, so that the popups can be
    // checked between the presses. The second save needs no such checks.
    ASSERT_TRUE(h.press("OnButtonSave"));
    EXPECT_TRUE(popupOpen(h, "pnPopup"));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonSaveGallery"));
    // Read without any wait: the count has risen and the popups have changed over by the time the
    // press returns.
    EXPECT_EQ(gd->numOfHero, 1);
    EXPECT_FALSE(popupOpen(h, "pnPopup"));
    EXPECT_TRUE(popupOpen(h, "pnPopupConfirm"));
    EXPECT_EQ(confirmText(h), "[b]Yay![/b]\n\nYour Dore  Is Saved!\nYou can find it in the Gallery!");
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonOK"));
    EXPECT_FALSE(popupOpen(h, "pnPopupConfirm"));
    h.wait(0.6);
    saveVia(h, "OnButtonSaveGallery");
    EXPECT_EQ(gd->numOfHero, 2);
    EXPECT_EQ(h.prefs().getInt("numOfHero"), 2);
    // Records are numbered from 1, so after two saves the numbers are 1 and 2, and numOfHero is
    // also the number of the newest record.
    EXPECT_TRUE(sameRecord(h.prefs(), 1, 2));
    auto stored = game::SavedLook::read(h.prefs(), 2);
    ASSERT_EQ(stored.extras.size(), 2u);
    EXPECT_EQ(stored.extras[1].position, (engine::Vec3{400, -200, 0}));
    // A record's keys end in its number: "BG2" is the background of look 2.
    EXPECT_EQ(h.prefs().getString("BG2"), "bk4");

    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
    // The hair is taken from the stored record and compared with the accessory screen after Back,
    // which ties what was saved to what the state still holds.
    const auto outfit = h.engine().prefs().getString("HAIR2");
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    EXPECT_EQ(h.shown("spHair"), outfit);
    EXPECT_EQ(h.shown("spBG"), "bk4");
    ASSERT_EQ(gd->tOther.EXTRA.size(), 2u);
    EXPECT_EQ(gd->tOther.EXTRA[1]->worldPosition(), (engine::Vec3{400, -200, 0}));
}

TEST(FinishedLook, AnUnsetBackgroundShowsBk1AndIsStoredAsBk1) {
    GameHarness h;
    h.toAccessories();
    GameData* gd = GameData::Instance();
    gd->tOther.BG.reset();  // as a look that never had one
    h.toCompleted();
    EXPECT_EQ(h.shown("spBG"), "bk1");
    // The default is written back into the state, not just drawn, which is why the save below
    // stores "bk1" and not an empty background.
    ASSERT_TRUE(gd->tOther.BG);
    EXPECT_EQ(gd->tOther.BG->name, "bk1");
    EXPECT_TRUE(gd->tOther.EXTRA.empty()) << "a look without stickers makes no sticker objects";
    EXPECT_EQ(h.field("anchorCenter")->children().size(), 1u) << "only the template";
    saveVia(h, "OnButtonSaveGallery");
    EXPECT_EQ(h.prefs().getString("BG1"), "bk1");
    // With no stickers this key is absent from record 1 altogether, rather than stored with an
    // empty value.
    EXPECT_FALSE(h.prefs().has("EXTRA_CT1"));
}

// One outcome of the capture: whether the device layer's screenshot works, and the exact
// confirmation text that must follow.
struct PhotoCase {
    const char* name;
    bool works;
    const char* confirm;
};
class PhotoAlbum : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoAlbum, IsCapturedWithTheFourButtonsOffAndTheConfirmationTellsTheTruth) {
    const PhotoCase& c = GetParam();
    GameHarness h;
    finishALook(h);
    auto& devices = h.services().deviceLayer;
    devices.screenshotWorks = c.works;
    // What the screen draws at the moment of the capture: the four buttons, then the popups.
    const char* const parts[] = {"btnBack", "btnHome",        "btnSave",     "btnShare",
                                 "pnPopup", "pnPopupConfirm", "pnPopupShare"};
    std::vector<bool> shownAtCapture;
    // Runs inside the save, at the moment of the capture, and notes whether each part is active.
    // It holds references to locals of this test, which outlive the call.
    devices.atCapture = [&] {
        for (const char* part : parts) shownAtCapture.push_back(h.field(part)->activeInHierarchy());
    };
    // Has to exist before the save, since it is the save that writes the messages checked below.
    engine::Log::Capture log;
    saveVia(h, "OnButtonSavePhotos");
    ASSERT_EQ(devices.screenshots.size(), 1u);
    EXPECT_EQ(devices.screenshots[0].fileName, "MyScreenshot");
    EXPECT_EQ(devices.screenshots[0].albumName, "MyScreenshotFolder");
    EXPECT_EQ(devices.screenshots[0].fileType, "jpeg");
    EXPECT_TRUE(devices.screenshots[0].area.empty()) << "the whole screen";
    // Comparing whole vectors also checks the number of captures: one gives seven entries, a
    // second would give fourteen.
    EXPECT_EQ(shownAtCapture, std::vector<bool>(std::size(parts), false)) << "the picture holds the look alone";
    // Active is not the same as open: all three popup nodes are active again here, while the
    // animation of pnPopup says it is closed.
    for (const char* part : parts) EXPECT_TRUE(h.field(part)->activeInHierarchy()) << part << " is back";
    EXPECT_FALSE(popupOpen(h, "pnPopup"));
    EXPECT_TRUE(popupOpen(h, "pnPopupConfirm"));
    EXPECT_EQ(confirmText(h), c.confirm);
    EXPECT_EQ(GameData::Instance()->numOfHero, 0) << "the photo album is not the gallery";
    // The log names the file with ".jpg" although the type passed to the device layer is "jpeg".
    EXPECT_TRUE(log.contains(c.works ? "\nScreenshot saved to: MyScreenshotFolder/MyScreenshot.jpg"
                                     : "\nScreenshot saved to: failed: recorded failure"));
    // Comparing two booleans checks both cases: the message must be there after a failure and must
    // be missing after a success.
    EXPECT_EQ(log.contains("Photo album: the screenshot was not saved: recorded failure"), !c.works)
        << "the screen says why the photo album was not written";
}

INSTANTIATE_TEST_SUITE_P(
    FinishedLook, PhotoAlbum,
    ::testing::Values(PhotoCase{"Kept", true, LookScreen::kSavedToPhotos},
                      PhotoCase{"NotWritten", false,
                                "[b]Oh no![/b]\n\nYour Dore  Was Not Saved!\nThe photo album could not be written."}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(FinishedLook, AGallerySaveTheStoreRefusesIsNotConfirmedAsSaved) {
    auto prefs = std::make_unique<StoreDouble>();
    // The harness takes ownership in the move below, so the plain pointer is taken first; it is
    // used only while the harness lives.
    StoreDouble* store = prefs.get();
    GameHarness h(std::move(prefs));
    h.toCompleted();
    // Refusal starts only once the finished look is on the screen, so whatever the store was given
    // on the way there is not refused.
    store->refuse = true;
    engine::Log::Capture log;
    saveVia(h, "OnButtonSaveGallery");
    EXPECT_EQ(confirmText(h), "[b]Oh no![/b]\n\nYour Dore  Was Not Saved!\nThe gallery could not keep it.");
    EXPECT_TRUE(log.contains("Saved looks: the store did not keep look 1; nothing was saved"));
    EXPECT_EQ(GameData::Instance()->numOfHero, 0);
    // The fallback of -1 tells a stored 0 from a missing key: the count must be in the store and
    // still be 0.
    EXPECT_EQ(store->getInt("numOfHero", -1), 0);
}

TEST(FinishedLook, EscapeClosesTheOpenPopupBeforeItLeavesTheScreen) {
    GameHarness h;
    h.toCompleted();
    const struct {
        const char* open;  // the button that opens it, then the popup
        const char* popup;
    } popups[] = {{"OnButtonSave", "pnPopup"}, {"OnButtonShare", "pnPopupShare"}};
    for (const auto& p : popups) {
        ASSERT_TRUE(h.press(p.open));
        h.wait(0.6);
        h.key("Escape");
        EXPECT_FALSE(popupOpen(h, p.popup)) << p.popup;
        EXPECT_EQ(h.scene(), "Completed");
        h.wait(0.6);
    }
    // The confirmation has no button that opens it; it follows from an action, so it is tested
    // apart from the loop by making a real save.
    saveVia(h, "OnButtonSaveGallery");
    ASSERT_TRUE(popupOpen(h, "pnPopupConfirm"));
    h.key("Escape");
    EXPECT_FALSE(popupOpen(h, "pnPopupConfirm"));
    h.wait(0.6);
    // The same key now finds no popup to close and leaves the screen; the scene change gets two
    // frames before it is checked.
    h.key("Escape");
    h.frames(2);
    EXPECT_EQ(h.scene(), "AcceSelect") << "with no popup open Esc is Back";
}

TEST(FinishedLook, EmailOpensTheComposerWithTheFixedFieldsAndTheSocialButtonSharesNothing) {
    GameHarness h;
    h.toCompleted();
    auto& devices = h.services().deviceLayer;
    shareByEmail(h);
    ASSERT_EQ(devices.emails.size(), 1u);
    const auto& e = devices.emails[0];
    EXPECT_EQ(e.subject, "Check out my Glimmer Squad!");
    EXPECT_EQ(e.body, "<html><body><b>This is an email sent from my App!</b></body></html>");
    EXPECT_EQ(e.attachment, "") << "no picture was picked";
    // The joined text is empty only if all three address fields are.
    EXPECT_EQ(e.to + e.cc + e.bcc, "");
    EXPECT_FALSE(popupOpen(h, "pnPopupShare"));
    h.wait(0.6);
    for (const char* handler : {"OnButtonFacebook", "OnButtonCancelShare"}) {
        ASSERT_TRUE(h.press("OnButtonShare"));
        h.wait(0.6);
        ASSERT_TRUE(h.press(handler));
        EXPECT_FALSE(popupOpen(h, "pnPopupShare")) << handler;
        h.wait(0.6);
    }
    // Still the single e-mail sent before the loop, so neither handler in it has sent another.
    EXPECT_EQ(devices.emails.size(), 1u);
    EXPECT_TRUE(devices.calls.empty());
}

TEST(FinishedLook, AnEmailThatNoComposerOpenedIsSaidInTheConfirmationPopup) {
    GameHarness h;
    h.toCompleted();
    auto& devices = h.services().deviceLayer;
    shareByEmail(h);
    h.wait(0.6);
    EXPECT_FALSE(popupOpen(h, "pnPopupShare"));
    EXPECT_FALSE(popupOpen(h, "pnPopupConfirm")) << "nothing is said before the device answers";
    // The test gives the device's answer itself, which makes the moment before it checkable; one
    // frame later the popup is open.
    devices.answerEmailNotOpened("no e-mail program is set up");
    h.frames(1);
    EXPECT_TRUE(popupOpen(h, "pnPopupConfirm"));
    EXPECT_EQ(confirmText(h), "[b]Oh no![/b]\n\nYour Dore  Was Not Sent!\nNo e-mail program opened it.");
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
    EXPECT_FALSE(popupOpen(h, "pnPopupConfirm"));

    // An answer that arrives after the screen was left finds no one.
    shareByEmail(h);
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "MainMenu");
    // The request came from a screen that is gone by now. The answer must neither fail nor change
    // the scene.
    devices.answerEmailNotOpened("no e-mail program is set up");
    h.frames(2);
    EXPECT_EQ(h.scene(), "MainMenu");
}

TEST(FinishedLook, TheCompletionMusicStartsFromItsBeginningEachTimeTheLookIsReached) {
    GameHarness h;
    h.toCompleted();
    EXPECT_EQ(music().clip(), "audio/complete.ogg");
    EXPECT_TRUE(music().isPlaying()) << "a new clip starts from its beginning";
    // The baseline already counts the first start of the completion music. If it is 2, Back starts
    // the main music (3), reaching the look again starts the completion music (4), and Home starts
    // the main music (5): hence plays + 2 and plays + 3 below.
    const int plays = music().plays();
    ASSERT_TRUE(h.press("OnButtonBack"));
    h.frames(2);
    EXPECT_EQ(music().clip(), "audio/main.ogg") << "the accessory screen switches back";
    h.wait(1.0);
    h.toCompleted();
    EXPECT_EQ(music().clip(), "audio/complete.ogg");
    EXPECT_EQ(music().plays(), plays + 2);
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "MainMenu");
    EXPECT_EQ(music().clip(), "audio/main.ogg");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().plays(), plays + 3);
}
