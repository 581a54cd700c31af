// The screens, popups and ads the player looks at, and the ways to them.
#include "ScreenViews.h"

#include <gtest/gtest.h>

#include "core/Clock.h"
#include "game/Automation.h"
#include "houseads/HouseAdSdk.h"

using namespace gametest;

namespace legibility {

// Builds the one table of views that a test can walk through, each leading a fresh GameHarness to
// a single screen, popup or ad. An entry's `open` chains the small steps defined first (load,
// press, savedVia and the file's own helpers), and its `front` then looks up the node whose texts
// count. The lambdas keep no harness of their own; they work on the one handed to them and, for
// the daily reward, on the global clock. Order matters inside a path: stored values, the clock and
// the ad fill are set before the scene is loaded, while a store that refuses is switched on only
// after the steps that must still succeed.
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

// Null stands both for a name that did not resolve and for one that resolved to no node, so a
// caller cannot tell the two apart.
engine::Node* target(GameHarness& h, const std::string& t) {
    auto n = game::resolveTarget(h.engine(), t);
    return n ? *n : nullptr;
}

void press(GameHarness& h, const char* handler, double settle) {
    // A failed ASSERT leaves only this function: the wait is skipped, but the caller carries on
    // with its next step. Callers that must stop have to ask HasFatalFailure themselves, as
    // question() does.
    ASSERT_TRUE(h.press(handler)) << handler;
    h.wait(settle);
}

void load(GameHarness& h, const char* scene) {
    // gtest's ASSERT macros need a function returning void, which is why these helpers report
    // failure through the test and not by a return value.
    ASSERT_TRUE(h.load(scene));
    h.wait(1.5);
}

namespace {

// Serves twice: as the whole way to Completed_Save, and as the first half of savedVia.
void savePopup(GameHarness& h) {
    h.toCompleted();
    press(h, "OnButtonSave", 0.6);
}

}  // namespace

void savedVia(GameHarness& h, const char* handler) {
    savePopup(h);
    // The handler belongs to a button of the popup that savePopup has just opened, so the 0.6
    // seconds it waited have to pass before this press.
    press(h, handler, 0.6);
}

namespace {

// The lookup runs when the view is looked at, not when the table is built, since there is no
// harness yet at that time. Only the pointer is captured, so `name` must outlive the view; the
// table passes string literals.
std::function<engine::Node*(GameHarness&)> field(const char* name) {
    return [name](GameHarness& h) { return h.field(name); };
}
// For the ad views: an ad on show is the engine's modal node, and with no ad up test_Ads finds it
// null.
engine::Node* modal(GameHarness& h) { return h.engine().modal(); }
void garmentPanel(GameHarness& h, const char* handler) {
    h.toGarments();
    // No settle time is given, so the 0.8 seconds set as the default in the header apply.
    press(h, handler);
}
void accessoryPanel(GameHarness& h, const char* handler) {
    h.toAccessories();
    press(h, handler);
}

// The coin screen at that moment, a day's reward claimed on 1 March at 10:00.
void coinScreenAt(GameHarness& h, const char* now) {
    h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
    // The result of parse is dereferenced unchecked, so `now` must be a text it accepts. With the
    // claim at 10:00 on 1 March, 14:47:30 that day is 4 h 47 min 30 s later, and 10:00:00 on 2
    // March is exactly 24 hours later. Both the claim and the clock are in place before the screen
    // loads.
    engine::Clock::get().setNow(*engine::Clock::parse(now));
    load(h, "GetCoin");
}

// A look kept in the gallery, opened in the viewer, its delete popup open.
void deletePopup(GameHarness& h) {
    // The look has to be saved before the gallery is loaded; a fresh store has none, which is what
    // Gallery_Empty shows.
    savedVia(h, "OnButtonSaveGallery");
    press(h, "OnButtonOK", 0.6);
    load(h, "Gallery");
    // On a fresh store the look just saved is the only one, so it is number 0.
    h.tap(target(h, "look:0"));
    // The viewer must be up before its delete button can be pressed, and it gets twice the 0.6
    // seconds a popup gets.
    h.wait(1.2);
    press(h, "OnButtonDelete", 0.6);
}

// The Yes / No question the screen asks, opened by `way` once `reach` has got there.
View question(const char* name, std::function<void(GameHarness&)> reach, const char* way) {
    // `reach` and `way` are captured by value because the view outlives this call. `way` and
    // `name` are still bare pointers, so pass string literals.
    return {name,
            [reach, way](GameHarness& h) {
                reach(h);
                // A fatal failure inside `reach` returns only from the helper it happened in.
                // Without this check the press would go to whatever screen is up and add a second,
                // misleading failure.
                if (::testing::Test::HasFatalFailure()) return;
                press(h, way, 0.6);
            },
            [](GameHarness& h) { return h.target("path:ConfirmPopup/pnConfirm"); }, nullptr};
}

}  // namespace

// The table is built on the first call and kept for the rest of the run, so the reference stays
// valid. Since no lambda captures a harness, a view can be opened again on another one.
const std::vector<View>& screenViews() {
    // Every screen with text, every popup and both ads. The finished look and the viewer show
    // no text of their own: their popups are here (the viewer's are the finished look's, and
    // its delete popup).
    static const std::vector<View> views = {
        {"MainMenu", [](GameHarness& h) { load(h, "MainMenu"); }, nullptr, nullptr},
        {"MainMenu_DailyReward",
         [](GameHarness& h) {
             // The last claim is set 24 and a half hours before the clock's time, so the main menu
             // comes up with the daily reward dialog open.
             h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
             engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
             load(h, "MainMenu");
         },
         [](GameHarness& h) { return h.engine().sceneRoot()->find("DailyRewardDlg"); }, nullptr},
        {"MainMenu_Quit",
         [](GameHarness& h) {
             load(h, "MainMenu");
             // On the main menu Escape asks whether to quit, in the same ConfirmPopup node that
             // the Leave questions use.
             h.key("Escape");
             h.wait(0.6);
         },
         [](GameHarness& h) { return h.target("path:ConfirmPopup/pnConfirm"); }, nullptr},
        {"MainMenu_CannotSave",
         [](GameHarness& h) {
             // static_cast checks nothing: it is right only because this view's `make` builds the
             // harness on a StoreDouble. A view that casts the store must bring its own `make`.
             // The switch comes before the load so that the menu starts on such a store.
             static_cast<StoreDouble&>(h.prefs()).readOnly = true;
             load(h, "MainMenu");
         },
         field("lblNoSave"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
        {"MainMenu_DailyRewardCannotKeep",
         [](GameHarness& h) {
             // The claim date is written before readOnly is switched on, so it is in the store
             // whatever the switch does to later writes.
             h.prefs().setString("PlayDate", "2026-03-01 10:00:00");
             static_cast<StoreDouble&>(h.prefs()).readOnly = true;
             engine::Clock::get().setNow(*engine::Clock::parse("2026-03-02 10:30:00"));
             load(h, "MainMenu");
         },
         [](GameHarness& h) { return h.engine().sceneRoot()->find("DailyRewardDlg"); },
         [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
        {"CharSelect", [](GameHarness& h) { load(h, "CharSelect"); }, nullptr, nullptr},
        {"CharSelect_Unlock",
         [](GameHarness& h) {
             load(h, "CharSelect");
             h.tap(target(h, "char:3"));
             h.wait(0.6);
         },
         field("popupUnlock"), nullptr},
        {"CharSelect_UnlockShort",
         [](GameHarness& h) {
             // The balance is set before the scene loads. With 300 coins the Unlock press for
             // character 4 falls short, so popupUnlock is still open afterwards and is the node to
             // look at.
             h.prefs().setInt("coin", 300);
             load(h, "CharSelect");
             h.tap(target(h, "char:4"));
             h.wait(0.6);
             press(h, "OnButtonUnlock", 0.3);
         },
         field("popupUnlock"), nullptr},
        {"CharSelect_FreeUnlock",
         [](GameHarness& h) {
             load(h, "CharSelect");
             // The badge opens the free-unlock popup without any ad being loaded, so no fill is
             // set here.
             h.tap(target(h, "freebadge:2"));
             h.wait(0.6);
         },
         field("popupFreeUnlock"), nullptr},
        {"GarbSelect_Dresses", [](GameHarness& h) { garmentPanel(h, "OnButton_Dress"); }, nullptr, nullptr},
        {"GarbSelect_Shirts", [](GameHarness& h) { garmentPanel(h, "OnButton_Shirt"); }, nullptr, nullptr},
        {"GarbSelect_Pants", [](GameHarness& h) { garmentPanel(h, "OnButton_Pant"); }, nullptr, nullptr},
        {"GarbSelect_Shoes", [](GameHarness& h) { garmentPanel(h, "OnButton_Shoe"); }, nullptr, nullptr},
        {"GarbSelect_Unlock",
         [](GameHarness& h) {
             h.toGarments();
             // Dress 8 is still locked on a fresh store, so picking it brings up the unlock popup.
             h.pick("DRESS", 8);
             h.wait(0.6);
         },
         field("popupUnlock"), nullptr},
        {"GarbSelect_UnlockShort",
         [](GameHarness& h) {
             // Here the popup is looked at as it opens on 120 coins; unlike
             // CharSelect_UnlockShort, Unlock is not pressed.
             h.prefs().setInt("coin", 120);
             h.toGarments();
             h.pick("DRESS", 8);
             h.wait(0.6);
         },
         field("popupUnlock"), nullptr},
        question(
            "GarbSelect_Leave",
            [](GameHarness& h) {
                h.toGarments();
                // The pick gives Back a changed look to ask about.
                h.pick("DRESS", 2);
            },
            "OnButtonBack"),
        {"AcceSelect_Hair", [](GameHarness& h) { accessoryPanel(h, "OnButton_Hair"); }, nullptr, nullptr},
        {"AcceSelect_Bags", [](GameHarness& h) { accessoryPanel(h, "OnButton_Bag"); }, nullptr, nullptr},
        {"AcceSelect_Necklaces", [](GameHarness& h) { accessoryPanel(h, "OnButton_Necklace"); }, nullptr, nullptr},
        {"AcceSelect_Stickers", [](GameHarness& h) { accessoryPanel(h, "OnButton_Extra"); }, nullptr, nullptr},
        {"AcceSelect_Backgrounds", [](GameHarness& h) { accessoryPanel(h, "OnButton_BG"); }, nullptr, nullptr},
        {"AcceSelect_Unlock",
         [](GameHarness& h) {
             h.toAccessories();
             h.pick("NECKLACE", 5);
             h.wait(0.6);
         },
         field("popupUnlock"), nullptr},
        {"AcceSelect_UnlockShort",
         [](GameHarness& h) {
             // 40 coins do not cover the extras, so after the Unlock press the popup stays open
             // with its answer.
             h.prefs().setInt("coin", 40);
             h.toAccessories();
             h.pick("EXTRA", 9);
             h.wait(0.6);
             press(h, "OnButtonUnlock", 0.3);
         },
         field("popupUnlock"), nullptr},
        question(
            "AcceSelect_Leave",
            [](GameHarness& h) {
                h.toAccessories();
                h.pick("HAIR", 2);
            },
            "OnButtonBack"),
        {"Completed_Save", savePopup, field("pnPopup"), nullptr},
        {"Completed_Share",
         [](GameHarness& h) {
             h.toCompleted();
             press(h, "OnButtonShare", 0.6);
         },
         field("pnPopupShare"), nullptr},
        {"Completed_SavedToGallery", [](GameHarness& h) { savedVia(h, "OnButtonSaveGallery"); },
         field("pnPopupConfirm"), nullptr},
        {"Completed_GalleryRefused",
         [](GameHarness& h) {
             h.toCompleted();
             // Refusing starts only once the finished look is reached, so what the store is given
             // on the way there goes through and just the save to the gallery fails.
             // pnPopupConfirm shows that failure too, not only success.
             static_cast<StoreDouble&>(h.prefs()).refuse = true;
             press(h, "OnButtonSave", 0.6);
             press(h, "OnButtonSaveGallery", 0.6);
         },
         field("pnPopupConfirm"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
        {"Completed_SavedToPhotos", [](GameHarness& h) { savedVia(h, "OnButtonSavePhotos"); }, field("pnPopupConfirm"),
         nullptr},
        {"Completed_PhotosFailed",
         [](GameHarness& h) {
             // Set before the save is pressed, so the photo route fails while the popups on the
             // way behave as usual.
             h.services().deviceLayer.screenshotWorks = false;
             savedVia(h, "OnButtonSavePhotos");
         },
         field("pnPopupConfirm"), nullptr},
        {"Completed_EmailNotSent",
         [](GameHarness& h) {
             h.toCompleted();
             press(h, "OnButtonShare", 0.6);
             press(h, "OnButtonEmail", 0.6);
             // The device layer's answer is given by hand after the e-mail button was pressed; the
             // confirm popup comes up in reply, hence one more wait.
             h.services().deviceLayer.answerEmailNotOpened("no e-mail program is set up");
             h.wait(0.6);
         },
         field("pnPopupConfirm"), nullptr},
        question(
            "Completed_Leave",
            [](GameHarness& h) {
                h.toAccessories();
                // The hair is picked on the way to the finished look, so Home has an unsaved
                // change to ask about.
                h.pick("HAIR", 2);
                h.toCompleted();
            },
            "OnButtonHome"),
        {"ShowHero_Delete", deletePopup, field("pnPopupDelete"), nullptr},
        {"ShowHero_DeleteRefused",
         [](GameHarness& h) {
             deletePopup(h);
             // The look had to be stored for the delete popup to open at all, so the store starts
             // refusing only now, just before Yes.
             static_cast<StoreDouble&>(h.prefs()).refuse = true;
             press(h, "OnButtonDeleteYes", 0.6);
         },
         field("pnPopupConfirm"), [] { return std::make_unique<GameHarness>(std::make_unique<StoreDouble>()); }},
        {"Gallery_Empty", [](GameHarness& h) { load(h, "Gallery"); }, nullptr, nullptr},
        {"Gallery_OneLook",
         [](GameHarness& h) {
             savedVia(h, "OnButtonSaveGallery");
             // OK closes the saved message before the gallery is loaded.
             press(h, "OnButtonOK", 0.6);
             load(h, "Gallery");
         },
         nullptr, nullptr},
        {"GetCoin", [](GameHarness& h) { load(h, "GetCoin"); }, nullptr, nullptr},
        {"GetCoin_NextReward", [](GameHarness& h) { coinScreenAt(h, "2026-03-01 14:47:30"); }, nullptr, nullptr},
        {"GetCoin_RewardWaits", [](GameHarness& h) { coinScreenAt(h, "2026-03-02 10:00:00"); }, nullptr, nullptr},
        {"GetCoin_NoVideo",
         [](GameHarness& h) {
             load(h, "GetCoin");
             // No fill is set, unlike in the ad views, so the press finds no video. The screen
             // answers in its own labels, which is why `front` is null.
             press(h, "OnButtonGetCoin", 0.5);
         },
         nullptr, nullptr},
        {"Ad_InterstitialCountdown",
         [](GameHarness& h) {
             // The fill must be chosen before the load, because the first ads are requested as the
             // scene comes up. The 1.5 seconds inside load() are enough for one to be ready when
             // Play is pressed.
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             load(h, "MainMenu");
             // 0.8 seconds after Play the countdown still reads 2 and there is no close button
             // yet; it turns to 1 at about one second.
             press(h, "OnButtonPlay", 0.8);
         },
         modal, nullptr},
        {"Ad_Interstitial",
         [](GameHarness& h) {
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             load(h, "MainMenu");
             // 2.5 seconds is past the two-second countdown, so this view has the close button in
             // its place.
             press(h, "OnButtonPlay", 2.5);
         },
         modal, nullptr},
        {"Ad_RewardedPlaying",
         [](GameHarness& h) {
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             h.toGarments();
             // Two seconds in, the video is still running and the reward has not been given.
             press(h, "OnButtonFreeCoin", 2.0);
         },
         modal, nullptr},
        {"Ad_RewardedEnded",
         [](GameHarness& h) {
             h.ads().setFill(platform::HouseAdSdk::Fill::Fill);
             h.toGarments();
             // 5.5 seconds is past the video's end, so the overlay shows its closing line about
             // the reward.
             press(h, "OnButtonFreeCoin", 5.5);
         },
         modal, nullptr},
    };
    return views;
}

}  // namespace legibility
