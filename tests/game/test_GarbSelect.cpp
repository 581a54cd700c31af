// Dressing on the garment screen: locked items and categories bought with coins, undo,
// the panels, the keys, and a popup that keeps the keys behind it from the screen.
#include <gtest/gtest.h>

#include <functional>

#include "DressingScreens.h"
#include "GameHarness.h"
#include "game/Automation.h"
#include "game/state/GameData.h"
#include "ui/Button.h"

using namespace gametest;
using game::GameData;

// Plays the garment screen through the harness: taps and keys go in, and the outfit in GameData,
// the stored prefs and the pictures on screen are compared afterwards. GameData is shared state,
// so a test creates its harness and brings up a scene before it relies on what the instance holds.
// Item indices count from 0 while item keys count from 1, so index 8 of DRESS is "d9". The two
// Screens tests run tables of cases, with a new harness per case, and also cover the accessory
// screen, the character screen and the main menu.
TEST(GarbSelect, ALockedDressOpensThePopupAndTheCategoryUnlockCases) {
    // The three balances surround the price of 300: well above it (1000 - 300 = 700), exactly
    // equal (300 - 300 = 0, still enough), and one coin short, where the 299 must stay untouched.
    struct Case {
        int coins;
        bool unlocks;
        int left;
    };
    for (Case c : {Case{1000, true, 700}, Case{300, true, 0}, Case{299, false, 299}}) {
        GameHarness h;
        // The balance has to be in the prefs before the scenes load, because the game takes its
        // coins from there; the expected remainders below start from this number.
        h.prefs().setInt("coin", c.coins);
        h.toGarments();
        GameData* gd = GameData::Instance();
        // The expected balances are worked out for a price of 300, and the popup opens only on a
        // locked item, so both are asserted before the pick.
        ASSERT_EQ(gd->price_Dress, 300);
        ASSERT_FALSE(gd->dressUnlock[8]);
        h.pick("DRESS", 8);
        EXPECT_TRUE(visible(h.field("popupUnlock")));
        EXPECT_EQ(label(h, "uiTitle"), "DRESS");
        EXPECT_EQ(label(h, "uiDetail"), "Unlock DRESS ?");
        EXPECT_FALSE(gd->tCharacter.DRESS) << "a locked item changes nothing";
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
        EXPECT_EQ(gd->coin, c.left);
        // The purchase must reach the store as well as memory, or a restart would bring back the
        // old balance or lose the unlock.
        EXPECT_EQ(h.prefs().getInt("coin"), c.left);
        EXPECT_EQ(h.prefs().getInt("unlockDress"), c.unlocks ? 1 : 0);
        EXPECT_EQ(label(h, "lblCoin"), std::to_string(c.left));
        EXPECT_EQ(gd->dressUnlock[8], c.unlocks);
        EXPECT_EQ(visible(h.item("DRESS", 8)->parent()->findChild("lock")), !c.unlocks);
        // An empty slot reads "<unset>" in the state but "" on screen, which is why the two lines
        // expect different text for the same failed purchase.
        EXPECT_EQ(slot(gd->tCharacter.DRESS), c.unlocks ? "d9" : "<unset>") << "the dress tapped is put on once bought";
        EXPECT_EQ(h.shown("spDress"), c.unlocks ? "d9" : "");
    }
}

TEST(GarbSelect, ACategoryBoughtWithCoinsIsOpenAgainAfterARestart) {
    // Both harnesses get this directory, so the second one starts from the prefs file the first
    // one left.
    std::string dir = freshDir("restart");
    {
        // The inner block destroys the first harness before the second opens the same files, which
        // is what makes this a restart.
        GameHarness h(GameHarness::Store::File, dir);
        h.toGarments();
        h.pick("SHOE", 6);
        ASSERT_TRUE(h.press("OnButtonUnlock"));
    }
    GameHarness h(GameHarness::Store::File, dir);
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    EXPECT_FALSE(gd->shoeUnlock[6]) << "the item tables start from the catalogue";
    EXPECT_TRUE(gd->unlockShoe);
    // The starting 1000 coins less 150 for the shoe category; the spent balance survives the
    // restart along with the unlock.
    EXPECT_EQ(gd->coin, 850);
    // After loading, the purchase is known only as the unlockShoe flag. Choosing a character leads
    // to the refresh that turns the flag into open entries in shoeUnlock, so the same entry is
    // checked before and after this call.
    h.chooseCharacter(1);
    EXPECT_TRUE(gd->shoeUnlock[6]) << "the first refresh opens the category again";
    EXPECT_FALSE(visible(h.item("SHOE", 6)->parent()->findChild("lock")));
}

TEST(GarbSelect, UndoTakesBackThePicksNewestFirstThenDoesNothing) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // A copy rather than a reference, so the later comparisons are with the outfit as it was on
    // entry, whatever the picks do to the state.
    const game::Character base = gd->tCharacterOrg;
    ASSERT_TRUE(h.press("OnButtonUndo"));  // right after the start: nothing
    EXPECT_EQ(slot(gd->tCharacter.SHIRT), slot(base.SHIRT));
    h.pick("SHIRT", 2);
    h.pick("PANT", 1);
    EXPECT_EQ(h.shown("spShirt"), "sh3");
    EXPECT_EQ(h.shown("spPant"), "p2");
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(h.shown("spShirt"), "sh3") << "the shirt stays";
    EXPECT_EQ(h.shown("spPant"), slot(base.PANT)) << "the pants are taken back";
    ASSERT_TRUE(h.press("OnButtonUndo"));
    // Walks the whole slot table through its member pointers, so an undo that restored shirt and
    // pants but disturbed another slot would show up here.
    for (const auto& info : game::kSlots)
        EXPECT_EQ(slot(gd->tCharacter.*info.slot), slot(base.*info.slot)) << info.name;
    EXPECT_EQ(h.shown("spShirt"), slot(base.SHIRT));
    // Three picks in one slot: Undo goes back to the second.
    for (int shirt : {1, 2, 0}) h.pick("SHIRT", shirt);
    // The picks were sh2, sh3 and sh1 in that order, so one undo gives sh3. Going straight back to
    // the base shirt would mean that the steps within a slot had been merged.
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(h.shown("spShirt"), "sh3");
    EXPECT_EQ(slot(gd->tCharacter.SHIRT), "sh3");
}

TEST(GarbSelect, DressAndCancelPutTheBaseShirtBackInTheOutfitToo) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // The character must come with a shirt and without a dress; otherwise putting the base back
    // could not be told apart from leaving the slots alone.
    ASSERT_TRUE(gd->tCharacterOrg.SHIRT);
    ASSERT_FALSE(gd->tCharacterOrg.DRESS);
    h.pick("SHIRT", 2);
    // Putting on a dress replaces the picked sh3 with the base shirt, and the outfit must record
    // that as well as the picture.
    h.pick("DRESS", 1);
    EXPECT_EQ(slot(gd->tCharacter.DRESS), "d2");
    EXPECT_EQ(slot(gd->tCharacter.SHIRT), slot(gd->tCharacterOrg.SHIRT));
    EXPECT_EQ(h.shown("spShirt"), slot(gd->tCharacterOrg.SHIRT)) << "what the screen shows is what the state holds";
    // Cancel returns the slot to the base outfit's value, which for DRESS is unset.
    h.pickCancel("DRESS");
    EXPECT_FALSE(gd->tCharacter.DRESS) << "the base outfit has no dress";
    EXPECT_EQ(h.shown("spDress"), "");
}

TEST(GarbSelect, APickUndoneToTheBaseThenPickedAgainReachesTheAccessories) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    h.pick("DRESS", 2);
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.DRESS), "<unset>") << "as the screen was entered";
    // The same item as before the undo. It must count as a new pick although it equals the last
    // one made, or the accessory screen would open without the dress.
    h.pick("DRESS", 2);
    ASSERT_TRUE(h.press("OnButtonNext"));
    // The scene change is not complete when the press returns, so frames are run before the scene
    // name is read.
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    EXPECT_EQ(h.shown("spDress"), "d3");
}

TEST(GarbSelect, UndoToTheStartLeavesASlotUnsetAsItWasEntered) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    h.pick("DRESS", 0);
    // Cancelling is a step of its own in the undo history: two actions here need two undos, first
    // back to d1 and then to no dress.
    h.pickCancel("DRESS");
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(h.shown("spDress"), "d1") << "the cancel taken back";
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(h.shown("spDress"), "");
    EXPECT_FALSE(gd->tCharacter.DRESS) << "unset, as the character came";
}

TEST(GarbSelect, APressOnTheDressPanelWithinADebounceDoesNothing) {
    GameHarness h;
    h.toGarments();
    ASSERT_TRUE(h.press("OnButton_Dress"));  // the tap ends one frame after the press
    // The panel slides in over 0.35 s; its buttons came back on after 0.1 s.
    h.wait(0.5);
    h.tap(h.item("DRESS", 1));
    EXPECT_EQ(slot(GameData::Instance()->tCharacter.DRESS), "d2");
    // Pressing Dress again and an item at once: the item is still switched off.
    GameHarness h2;
    // This relies on the second harness starting with DRESS unset, although the first one has just
    // put d2 on in the same GameData.
    h2.toGarments();
    ASSERT_TRUE(h2.press("OnButton_Dress"));
    h2.wait(0.5);
    // A real tap on the category button, with the item tapped straight after it and no wait
    // between, so the second tap falls inside the 0.1 s.
    h2.tap(h2.buttonFor("OnButton_Dress"));  // the panel's buttons are off for 0.1 s from here
    h2.tap(h2.item("DRESS", 1));
    EXPECT_FALSE(GameData::Instance()->tCharacter.DRESS);
}

// A category button whose panel is not showing shows it at the first press, whatever was
// pressed before; the button of the panel that shows hides it.
TEST(Screens, CategoryPanelsSlideOutAndBack) {
    struct Case {
        bool accessories;
        std::vector<const char*> presses;  // the category handlers, in order
        const char* showing;               // the panel on the screen after them, or null
    };
    const Case cases[] = {
        {false, {"OnButton_Dress"}, "svDress"},
        {false, {"OnButton_Dress", "OnButton_Dress"}, nullptr},
        {false, {"OnButton_Dress", "OnButton_Shirt"}, "svShirt"},
        {false, {"OnButton_Dress", "OnButton_Shirt", "OnButton_Dress"}, "svDress"},
        {false, {"OnButton_Dress", "OnButton_Shirt", "OnButton_Shirt"}, nullptr},
        {false, {"OnButton_Dress", "OnButton_Shirt", "OnButton_Pant", "OnButton_Shirt"}, "svShirt"},
        {true, {"OnButton_Hair", "OnButton_Bag", "OnButton_Hair"}, "svHair"},
        {true, {"OnButton_Extra", "OnButton_BG", "OnButton_Extra", "OnButton_Extra"}, nullptr},
    };
    for (const Case& c : cases) {
        // The presses joined into one text name the failing sequence in the test's output.
        std::string name;
        for (const char* p : c.presses) name += std::string(p) + " ";
        SCOPED_TRACE(name);
        GameHarness h;
        if (c.accessories) h.toAccessories();
        else h.toGarments();
        for (const char* p : c.presses) {
            ASSERT_TRUE(h.press(p));
            // Longer than the 0.35 s slide, so the next press, and the position check at the end,
            // meet a panel that has come to rest.
            h.wait(0.6);
        }
        const std::vector<const char*> panels =
            c.accessories ? std::vector<const char*>{"svHair", "svBag", "svNecklace", "svExtra", "svBG"}
                          : std::vector<const char*>{"svDress", "svShirt", "svPant", "svShoe"};
        // The design space is 1920 wide and a hidden panel rests at or beyond its right edge, so a
        // left edge below 1920 means showing. The null test comes first because a std::string must
        // not be built from a null pointer.
        for (const char* panel : panels)
            EXPECT_EQ(h.field(panel)->worldRect().x < 1920, c.showing && std::string(panel) == c.showing) << panel;
    }
}

TEST(GarbSelect, CtrlZPressesUndoAndEscapePressesBack) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // Two picks and one undo leave p3 on, so the look still differs from the base and Escape has a
    // reason to ask.
    h.pick("PANT", 2);
    h.pick("PANT", 1);
    h.key("Z", true);
    EXPECT_EQ(slot(gd->tCharacter.PANT), "p3");
    h.key("Escape");
    h.wait(0.5);
    EXPECT_EQ(h.scene(), "GarbSelect") << "the look has changed: Back asks first";
    ASSERT_TRUE(h.press("OnButtonConfirmYes"));
    h.frames(1);
    EXPECT_EQ(h.scene(), "CharSelect");
}

// With a popup open the keys belong to it: Ctrl+Z does nothing behind it, and Esc closes it
// as its close (or No) button does; the next Esc is the screen's own again (on a look the
// player changed, or on the main menu, that asks first).
TEST(Screens, KeysBehindAnOpenPopupDoNothingAndEscapeClosesIt) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> open;  // from a fresh start, with the popup up
        const char* popup;                       // its target
        const char* afterSecondEscape;           // the scene; null: the Yes / No popup asks
    };
    const Case cases[] = {
        {"garment unlock popup",
         [](GameHarness& h) {
             // The pants picked first give Ctrl+Z something to take back and make the look a
             // changed one, so the second Escape has to ask. Without this pick the undo check
             // would pass for lack of history.
             h.toGarments();
             h.pick("PANT", 2);
             h.pick("DRESS", 8);
         },
         "field:popupUnlock", nullptr},
        {"accessory unlock popup",
         [](GameHarness& h) {
             h.toAccessories();
             h.pick("HAIR", 2);
             h.pick("HAIR", 7);
         },
         "field:popupUnlock", nullptr},
        {"character unlock popup",
         [](GameHarness& h) {
             ASSERT_TRUE(h.load("MainMenu"));
             h.chooseCharacter(3);
         },
         "field:popupUnlock", "MainMenu"},
        {"free unlock popup",
         [](GameHarness& h) {
             ASSERT_TRUE(h.load("MainMenu"));
             ASSERT_TRUE(h.load("CharSelect"));
             h.wait(0.5);
             h.tap(*game::resolveTarget(h.engine(), "freebadge:4"));
         },
         "field:popupFreeUnlock", "MainMenu"},
        {"leave popup",
         [](GameHarness& h) {
             h.toAccessories();
             h.pick("HAIR", 2);
             h.key("Escape");
             h.wait(0.5);
         },
         "path:ConfirmPopup/pnConfirm", nullptr},
        {"quit popup",
         [](GameHarness& h) {
             ASSERT_TRUE(h.load("MainMenu"));
             h.wait(1.0);
             h.key("Escape");
             h.wait(0.5);
         },
         "path:ConfirmPopup/pnConfirm", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        c.open(h);
        GameData* gd = GameData::Instance();
        const std::string scene = h.scene();
        ASSERT_TRUE(visible(h.target(c.popup)));
        // Copied before the key press. PANT and HAIR are the slots the cases change, so these two
        // would reveal an undo.
        const game::Character before = gd->tCharacter;
        h.key("Z", true);
        EXPECT_EQ(slot(gd->tCharacter.PANT), slot(before.PANT)) << "no undo behind the popup";
        EXPECT_EQ(slot(gd->tCharacter.HAIR), slot(before.HAIR)) << "no undo behind the popup";
        h.key("Escape");
        h.frames(1);
        EXPECT_EQ(h.scene(), scene);
        EXPECT_FALSE(visible(h.target(c.popup)));
        // Closing the free unlock popup must not use up the free unlock.
        EXPECT_FALSE(gd->useFreeLock);
        EXPECT_EQ(h.services().quits, 0);
        h.wait(0.2);
        h.key("Escape");
        h.frames(2);
        // Null means the scene stays and the Yes / No popup appears; a name means the scene is
        // left, or already was that one, without a question.
        EXPECT_EQ(h.scene(), c.afterSecondEscape ? c.afterSecondEscape : scene);
        EXPECT_EQ(visible(h.target("path:ConfirmPopup/pnConfirm")), !c.afterSecondEscape);
    }
}

TEST(GarbSelect, CoinScreenReturnsHereAfterItsOwnCoinButtonTwice) {
    GameHarness h;
    h.toGarments();
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "GetCoin");
    // The coin screen's own button opens the coin screen again. If that overwrote the remembered
    // origin, Home would lead back to GetCoin; the second round checks that repeating it does no
    // harm either.
    for (int i = 0; i < 2; ++i) {
        h.wait(0.5);
        ASSERT_TRUE(h.press("OnButtonGetCoin"));
        h.frames(2);
        ASSERT_EQ(h.scene(), "GetCoin");
    }
    ASSERT_TRUE(h.press("OnButtonHome"));
    h.frames(2);
    EXPECT_EQ(h.scene(), "GarbSelect");
}

TEST(GarbSelect, CategoryButtonsToggleBehaviourSwitchesOffAndOn) {
    GameHarness h;
    h.toGarments();
    auto* tab = h.field("btnShoe")->get<engine::ui::Button>();
    ASSERT_TRUE(tab->toggleEnabled());
    // The handler is called by name on the controller, and its result tells whether the name was
    // known: the garment screen accepts Disable_Shoe but refuses Disable_Hair.
    ASSERT_TRUE(h.controller()->invokeHandler("Disable_Shoe", *h.field("btnShoe")));
    EXPECT_FALSE(tab->toggleEnabled());
    EXPECT_TRUE(h.field("btnDress")->get<engine::ui::Button>()->toggleEnabled()) << "only its own button";
    ASSERT_TRUE(h.controller()->invokeHandler("Enable_Shoe", *h.field("btnShoe")));
    EXPECT_TRUE(tab->toggleEnabled());
    EXPECT_FALSE(h.controller()->invokeHandler("Disable_Hair", *h.field("btnShoe"))) << "not a garment";
}
