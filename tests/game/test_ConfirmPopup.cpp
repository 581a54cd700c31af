// The Yes / No question: asked before a way off a screen gives up a look the player made, and
// before Back on the main menu ends the game; No (or Back again) keeps everything as it was,
// Yes does what the way off did before there was a question.
#include <gmock/gmock.h>

#include <functional>

#include "GameHarness.h"
#include "StoreDouble.h"
#include "game/screen/ConfirmPopup.h"
#include "game/state/GameData.h"
#include "game/state/Look.h"
#include "ui/Focus.h"
#include "ui/Label.h"

using namespace gametest;
using engine::NavAction;
using game::GameData;
using game::Look;

namespace {

// Drives whole screens through the game harness and checks when a question appears and what its
// answers do. Tables of starts and ways off are crossed: a start brings a new game onto a screen,
// a way leaves it, and expectAsksOrLeaves compares the scene and the look with what the row
// predicts. The look is read from the GameData singleton, so a test takes its copy before the way
// off is used. The popup and the next scene arrive over later frames, which is why time is let
// pass between a press and its check.
game::ConfirmPopup* question(GameHarness& h) { return h.engine().findObjectOfType<game::ConfirmPopup>(); }
// Finding the popup object is not enough, because it can be in the scene while closed; the null
// check comes first for scenes without one.
bool asking(GameHarness& h) { return question(h) && question(h)->isOpen(); }
// Gives an empty text when nothing is open as well as when the title has no label, so a comparison
// with the expected words fails in both cases. Testing asking() first keeps question() from being
// dereferenced when it is null.
std::string asked(GameHarness& h) {
    auto* l = asking(h) && question(h)->uiTitle ? question(h)->uiTitle->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "";
}
Look look() { return Look::current(*GameData::Instance()); }

// A controller's button as the platform hands it to the screens.
void controller(GameHarness& h, NavAction a) {
    // The whole list is replaced, so this action is the one the frame starts with, and the device
    // is set to a controller before the frame runs.
    h.engine().input().nav = {a};
    h.engine().input().device = engine::InputDevice::Xbox;
    h.frames(1);
}

struct Way {
    const char* name;
    std::function<void(GameHarness&)> take;
};
// The main menu test takes entries 1 to 3 by index and leaves out the on-screen button at 0, so a
// new way belongs at the end.
const Way kBackWays[] = {
    {"the Back button", [](GameHarness& h) { ASSERT_TRUE(h.press("OnButtonBack")); }},
    {"Esc", [](GameHarness& h) { h.key("Escape"); }},
    {"Android's back key", [](GameHarness& h) { h.key("AC Back"); }},
    {"a controller's east button", [](GameHarness& h) { controller(h, NavAction::Back); }},
};

struct Start {
    const char* name;
    std::function<void(GameHarness&)> reach;  // from a fresh start, onto the screen
    bool changed;                             // the look holds something of the player's
    const char* leadsTo;                      // where the way off goes
};

// Shared by the start table, the answer cases and the focus test, which all need a look that
// differs from the character's own.
void toDressPicked(GameHarness& h) {
    h.toGarments();
    h.pick("DRESS", 2);
}

// The accessories again after the finished look, a sticker placed before.
void backFromTheFinishedLook(GameHarness& h) {
    h.toAccessories();
    h.pick("EXTRA", 1);
    h.toCompleted();
    ASSERT_TRUE(h.press("OnButtonBack"));
    // The scene changes after the press and not inside it, so the caller must not touch the
    // accessories before these frames have run.
    h.frames(2);
    h.wait(1.0);
}

// Picks that put the look back as the character came are no change.
const Start kDressingStarts[] = {
    {"garments as the character came", [](GameHarness& h) { h.toGarments(); }, false, "CharSelect"},
    {"a dress picked", toDressPicked, true, "CharSelect"},
    {"a dress picked, then the character's own again",
     [](GameHarness& h) {
         h.toGarments();
         h.pick("DRESS", 2);
         h.pickCancel("DRESS");
     },
     false, "CharSelect"},
    {"accessories as the character came", [](GameHarness& h) { h.toAccessories(); }, false, "GarbSelect"},
    {"hair picked",
     [](GameHarness& h) {
         h.toAccessories();
         h.pick("HAIR", 2);
     },
     true, "GarbSelect"},
    {"a sticker added",
     [](GameHarness& h) {
         h.toAccessories();
         h.pick("EXTRA", 0);
     },
     true, "GarbSelect"},
    {"a background picked",
     [](GameHarness& h) {
         h.toAccessories();
         h.pick("BG", 3);
     },
     true, "GarbSelect"},
    {"a dress picked on the garment screen, nothing here",
     [](GameHarness& h) {
         // The change is made one screen earlier. Back on the accessories must ask all the same,
         // so the question weighs the whole look and not just the picks of the current screen.
         h.toGarments();
         h.pick("DRESS", 2);
         ASSERT_TRUE(h.press("OnButtonNext"));
         h.frames(2);
         h.wait(1.0);
     },
     true, "GarbSelect"},
    {"back from the finished look, nothing changed since", backFromTheFinishedLook, true, "GarbSelect"},
};

// Three presses in a fixed order: save, the destination named by handler, then OK. The refused
// save goes through the same three, so OK has to be there after a failure too.
void saveTo(GameHarness& h, const char* handler) {
    ASSERT_TRUE(h.press("OnButtonSave"));
    h.wait(0.6);
    ASSERT_TRUE(h.press(handler));
    h.wait(0.6);
    ASSERT_TRUE(h.press("OnButtonOK"));
    h.wait(0.6);
}

// The finished look of a character given other hair.
void toUnsavedLook(GameHarness& h) {
    h.toAccessories();
    h.pick("HAIR", 2);
    h.toCompleted();
}

const Start kFinishedStarts[] = {
    {"the character as it came", [](GameHarness& h) { h.toCompleted(); }, false, "MainMenu"},
    {"a look not saved", toUnsavedLook, true, "MainMenu"},
    {"a look kept in the gallery",
     [](GameHarness& h) {
         toUnsavedLook(h);
         saveTo(h, "OnButtonSaveGallery");
     },
     false, "MainMenu"},
    {"a look kept in the photo album",
     [](GameHarness& h) {
         toUnsavedLook(h);
         saveTo(h, "OnButtonSavePhotos");
     },
     false, "MainMenu"},
    {"a look kept, then changed",
     [](GameHarness& h) {
         toUnsavedLook(h);
         saveTo(h, "OnButtonSaveGallery");
         ASSERT_TRUE(h.press("OnButtonBack"));
         h.frames(2);
         h.wait(1.0);
         // The bag comes after the save, so the look in hand is no longer the one that was kept
         // and the question is due again.
         h.pick("BAG", 1);
         h.toCompleted();
     },
     true, "MainMenu"},
    {"a look the gallery refused to keep",
     [](GameHarness& h) {
         toUnsavedLook(h);
         // Set after the look is reached, so that the save is what meets the refusal. The cast is
         // unchecked and relies on the harness having a StoreDouble as its store when none is
         // passed in.
         static_cast<StoreDouble&>(h.prefs()).refuse = true;
         saveTo(h, "OnButtonSaveGallery");
     },
     true, "MainMenu"},
};

// Runs one start and one way in a game of its own. A changed look must leave the screen and the
// look as they were with the question open; an unchanged one must reach leadsTo with nothing
// asked.
void expectAsksOrLeaves(const Start& s, const Way& w) {
    SCOPED_TRACE(std::string(s.name) + ", by " + w.name);
    GameHarness h;
    s.reach(h);
    // A failed ASSERT returns just from the function or lambda it stands in, so without this check
    // the case would go on from the wrong screen.
    if (::testing::Test::HasFatalFailure()) return;
    const std::string screen = h.scene();
    const Look before = look();
    w.take(h);
    h.wait(0.5);
    if (s.changed) {
        EXPECT_TRUE(asking(h)) << "nothing asked";
        EXPECT_EQ(h.scene(), screen);
        EXPECT_TRUE(look() == before) << "the look changed while asking";
    } else {
        EXPECT_FALSE(asking(h)) << "asked about " << asked(h);
        EXPECT_EQ(h.scene(), s.leadsTo);
    }
}

}  // namespace

TEST(LeavingALook, EveryWayBackAsksOnlyWhenItWouldGiveUpTheLookThePlayerMade) {
    // Nine starts by four ways make 36 games; the trace set in the helper names the pair that
    // failed.
    for (const Start& s : kDressingStarts)
        for (const Way& w : kBackWays) expectAsksOrLeaves(s, w);
}

TEST(LeavingALook, HomeOnTheFinishedLookAsksOnlyWhenNoSaveKeptItAndBackNever) {
    const Way home{"the Home button", [](GameHarness& h) { ASSERT_TRUE(h.press("OnButtonHome")); }};
    for (const Start& s : kFinishedStarts) expectAsksOrLeaves(s, home);
    // Back to the accessories keeps the look: nothing to ask.
    for (const Way& w : kBackWays) expectAsksOrLeaves({"a look not saved", toUnsavedLook, false, "AcceSelect"}, w);
}

TEST(LeavingALook, NoKeepsEverythingAndYesDoesWhatTheWayOffDidBefore) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> reach;
        const char* leave;    // the handler of the way off
        const char* leadsTo;  // after Yes
        // The look after Yes, given the look before the question.
        std::function<void(GameData&, const Look&)> check;
    };
    // For the garments' Back and for Home even Yes leaves the look in GameData; the accessories'
    // Back is the case that resets it, so it has its own check.
    auto kept = [](GameData&, const Look& before) {
        EXPECT_TRUE(look() == before) << "the look as the way off left it";
    };
    const Case cases[] = {
        {"the garments' Back", toDressPicked, "OnButtonBack", "CharSelect", kept},
        {"the accessories' Back", backFromTheFinishedLook, "OnButtonBack", "GarbSelect",
         [](GameData& gd, const Look&) {
             EXPECT_TRUE(Look::current(gd) == Look::own(gd)) << "the whole look given up";
             EXPECT_FALSE(gd.tOther.BG);
         }},
        {"the finished look's Home", toUnsavedLook, "OnButtonHome", "MainMenu", kept},
    };
    const Way answersNo[] = {
        {"No", [](GameHarness& h) { ASSERT_TRUE(h.press("OnButtonConfirmNo")); }},
        {"Esc", [](GameHarness& h) { h.key("Escape"); }},
        {"a controller's east button", [](GameHarness& h) { controller(h, NavAction::Back); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.reach(h);
        const std::string screen = h.scene();
        const Look before = look();
        // The three refusals run one after another in the same game, so they also show that the
        // question can be asked again after a No. The Yes below is the fourth asking.
        for (const Way& no : answersNo) {
            SCOPED_TRACE(no.name);
            ASSERT_TRUE(h.press(c.leave));
            h.wait(0.5);
            ASSERT_TRUE(asking(h));
            no.take(h);
            h.wait(0.5);
            EXPECT_FALSE(asking(h));
            EXPECT_EQ(h.scene(), screen);
            EXPECT_TRUE(look() == before);
        }
        ASSERT_TRUE(h.press(c.leave));
        h.wait(0.5);
        ASSERT_TRUE(h.press("OnButtonConfirmYes"));
        h.frames(2);
        EXPECT_EQ(h.scene(), c.leadsTo);
        c.check(*GameData::Instance(), before);
    }
}

TEST(ConfirmPopup, TheFocusStartsOnNoAndTheScreenBehindTakesNoKey) {
    GameHarness h;
    toDressPicked(h);
    auto& focus = engine::ui::Focus::of(h.engine());
    h.key("Down");  // the ring shows
    h.key("Escape");
    h.wait(0.8);
    ASSERT_TRUE(asking(h));
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(&focus.focused()->node(), question(h)->btnNo);
    const Look before = look();
    // The picked dress is there to be undone, so a key that got through to the garments would show
    // as a changed look.
    h.key("Z", true);
    EXPECT_TRUE(look() == before) << "no undo behind the question";
    h.key("Return");  // No
    h.wait(0.5);
    EXPECT_FALSE(asking(h));
    EXPECT_EQ(h.scene(), "GarbSelect");
    EXPECT_TRUE(look() == before);
}

TEST(MainMenu, BackAsksWhetherToQuitAndOnlyYesEndsTheGame) {
    const Way ways[] = {kBackWays[1], kBackWays[2], kBackWays[3]};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        GameHarness h;
        ASSERT_TRUE(h.load("MainMenu"));
        h.wait(1.0);
        w.take(h);
        h.wait(0.5);
        // The label's text is compared with its bold markup still in it.
        EXPECT_EQ(asked(h), "[b]Quit the game?[/b]");
        auto& focus = engine::ui::Focus::of(h.engine());
        ASSERT_NE(focus.focused(), nullptr);
        EXPECT_EQ(&focus.focused()->node(), question(h)->btnNo);
        w.take(h);  // Back again answers No
        h.wait(0.5);
        EXPECT_FALSE(asking(h));
        EXPECT_EQ(h.services().quits, 0);
        w.take(h);
        h.wait(0.5);
        ASSERT_TRUE(h.press("OnButtonConfirmYes"));
        h.frames(1);
        // The service double counts quits, so the count can be 0 after the No and must be exactly
        // 1 after the Yes.
        EXPECT_EQ(h.services().quits, 1);
    }
}

TEST(MainMenu, WhereBackLeavesAnAppAtItsHomeScreenItEndsTheGameWithoutAsking) {
    GameHarness h;
    // With this set, the key that brings up the question in the test above must end the game
    // within a frame.
    h.services().backLeaves = true;
    ASSERT_TRUE(h.load("MainMenu"));
    h.wait(1.0);
    h.key("AC Back");
    h.frames(1);
    EXPECT_FALSE(asking(h));
    EXPECT_EQ(h.services().quits, 1);
}
