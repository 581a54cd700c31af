// Choosing a character, dressing it, undo, and spending coins on characters and categories.
#include <gmock/gmock.h>

#include <functional>

#include "GameHarness.h"
#include "game/Automation.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"
#include "ui/Button.h"
#include "ui/Label.h"

using namespace gametest;
using game::GameData;

namespace {

// A missing field and a field without a Label both give "<no label>", so either shows up as a text
// mismatch instead of a null dereference.
std::string label(GameHarness& h, const std::string& field) {
    engine::Node* n = h.field(field);
    auto* l = n ? n->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}

// Unset slots get a text of their own, so an outfit with nothing in a slot can be compared, and
// printed, like one that wears something.
std::string slot(const game::Slot& s) { return s ? s->name : "<unset>"; }

// A null node counts as not visible, so a false result does not tell a hidden node from one that
// is not there.
bool visible(engine::Node* n) { return n && n->activeInHierarchy(); }

}  // namespace

TEST(CharSelect, FreshInstallShowsLocksAndBadgesOnTheLockedCharactersOnly) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    auto* root = h.engine().sceneRoot();
    // Characters 0 and 1 come open; 2 to 5 must carry both the lock and the badge.
    for (int i = 0; i < 6; ++i) {
        std::string c = "char" + std::to_string(i);
        EXPECT_EQ(visible(root->findOrNull(c + "/lock")), i >= 2) << i;
        EXPECT_EQ(visible(root->findOrNull(c + "/freeBadge")), i >= 2) << i;
    }
    EXPECT_EQ(label(h, "lblCoin"), "1000");
}

TEST(CharSelect, ChoosingACharacterCopiesItsLayersIntoBothOutfitsAndDropsTheOldLook) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    // A leftover sticker, its position and a bag are planted first, so the checks below fail if
    // choosing a character leaves any of them behind.
    gd->tOther.EXTRA_SP.push_back({"e1", nullptr});
    gd->tOther.EXTRA_POS.push_back({1, 2, 0});
    gd->tCharacter.BAG = game::Item{"b3", nullptr};
    h.chooseCharacter(0);
    ASSERT_EQ(h.scene(), "GarbSelect");
    // The catalogue lists just the slots a character fills. A slot it does not name must end up
    // unset, not keep what was there: the planted b3 has to give way to the character's own bag or
    // to nothing.
    const auto& own = game::Catalog::get(h.engine().resources()).characters[0].outfit;
    for (const auto& info : game::kSlots) {
        auto it = own.find(info.name);
        std::string want = it == own.end() ? "<unset>" : it->second;
        EXPECT_EQ(slot(gd->tCharacter.*info.slot), want) << info.name;
        EXPECT_EQ(slot(gd->tCharacterOrg.*info.slot), want) << info.name;
    }
    EXPECT_TRUE(gd->tOther.EXTRA_SP.empty());
    EXPECT_TRUE(gd->tOther.EXTRA_POS.empty());
    EXPECT_FALSE(gd->tOther.BG);
    h.frames(1);
    EXPECT_EQ(h.shown("spBody"), own.at("BODY"));
}

TEST(CharSelect, CoinUnlockOfACharacter) {
    struct Case {
        int coins;
        bool unlocks;
        int left;
    };
    // The price is 500: a balance of exactly 500 buys and leaves 0, 499 is one short and stays
    // whole, and 1000 leaves 500.
    for (Case c : {Case{500, true, 0}, Case{499, false, 499}, Case{1000, true, 500}}) {
        GameHarness h;
        // The balance goes into the store before the first scene loads, so the game state starts
        // from it rather than from the 1000 of a fresh install.
        h.prefs().setInt("coin", c.coins);
        ASSERT_TRUE(h.load("MainMenu"));
        ASSERT_TRUE(h.load("CharSelect"));
        GameData* gd = GameData::Instance();
        // The case table is worked out for this price, so a change of price stops the test here
        // instead of failing in each sum below.
        ASSERT_EQ(gd->price_Hero, 500);
        h.chooseCharacter(3);
        EXPECT_EQ(h.scene(), "CharSelect") << "a locked character is not chosen";
        EXPECT_TRUE(visible(h.field("popupUnlock")));
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
        EXPECT_EQ(gd->coin, c.left) << c.coins;
        // Memory, store and label are checked apart, because a purchase has to reach the three of
        // them and a refusal has to leave the three alone.
        EXPECT_EQ(h.prefs().getInt("coin"), c.left);
        EXPECT_EQ(h.prefs().getInt("charUnLock3"), c.unlocks ? 1 : 0);
        EXPECT_EQ(gd->charUnLock[3], c.unlocks);
        EXPECT_EQ(label(h, "lblCoin"), std::to_string(c.left));
        auto* root = h.engine().sceneRoot();
        EXPECT_EQ(visible(root->findOrNull("char3/lock")), !c.unlocks);
        EXPECT_EQ(visible(root->findOrNull("char3/freeBadge")), !c.unlocks);
        // Another locked character keeps its badge: paying with coins does not use up the free
        // unlock.
        EXPECT_TRUE(visible(root->findOrNull("char4/freeBadge")));
    }
}

// The popup's wording comes from the scene data, its price from the game state.
TEST(CharSelect, TheUnlockPopupShowsThePriceInForce) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    // Both prices run in one game, with the second set after the popup has been shown once. A text
    // filled in just at the first opening would still say 500 on the second round.
    for (int price : {500, 750}) {
        GameData::Instance()->price_Hero = price;
        h.chooseCharacter(3);
        EXPECT_EQ(label(h, "uiDetail"), "Unlock this friend\nfor [b]" + std::to_string(price) + "[/b] coins?");
        // The popup is closed so that the next round opens it again and has its text written anew.
        ASSERT_TRUE(h.press("OnButtonClosePopup"));
    }
}

TEST(CharSelect, FreeUnlockIsUsedOnceAndOnlyWhileTheScreenIsOpen) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    GameData* gd = GameData::Instance();
    // Tapping the badge both opens the popup and picks character 4 as the one a later reward
    // unlocks.
    h.tap(*game::resolveTarget(h.engine(), "freebadge:4"));
    EXPECT_TRUE(visible(h.field("popupFreeUnlock")));
    // No video is ready yet: Yes keeps the popup open and unlocks nothing.
    engine::Log::Capture log;
    ASSERT_TRUE(h.press("OnButtonFreeUnlockYes"));
    EXPECT_TRUE(log.contains("Reward based video ad is not ready yet"));
    EXPECT_TRUE(visible(h.field("popupFreeUnlock")));
    EXPECT_FALSE(gd->charUnLock[4]);
    // The reward arrives through the registry.
    auto* ext = game::Kel_Extension::Instance();
    ASSERT_NE(ext, nullptr);
    // This call stands in for the end of a video. It unlocks the character whose badge was tapped,
    // spends no coins and closes the popup that Yes had left open.
    ext->FreeUnlock();
    EXPECT_TRUE(gd->charUnLock[4]);
    EXPECT_TRUE(gd->useFreeLock);
    EXPECT_EQ(gd->coin, 1000);
    EXPECT_EQ(h.prefs().getInt("charUnLock4"), 1);
    EXPECT_EQ(h.prefs().getInt("useFreeLock"), 1);
    EXPECT_FALSE(visible(h.field("popupFreeUnlock")));
    auto* root = h.engine().sceneRoot();
    // Using the free unlock hides the badges of the characters that are still locked too, since
    // useFreeLock is one flag for the whole game and not one for each character.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(visible(root->findOrNull("char" + std::to_string(i) + "/freeBadge"))) << i;
    // Badges stay hidden on later visits; a reward arriving elsewhere unlocks nothing.
    ASSERT_TRUE(h.load("GarbSelect"));
    // The garment screen is open now, so this second reward finds no character waiting for it.
    // Character 5 has to stay locked, and its lock is looked at again on the next visit.
    ext->FreeUnlock();
    EXPECT_FALSE(gd->charUnLock[5]);
    ASSERT_TRUE(h.load("CharSelect"));
    EXPECT_FALSE(visible(h.engine().sceneRoot()->findOrNull("char5/freeBadge")));
    EXPECT_TRUE(visible(h.engine().sceneRoot()->findOrNull("char5/lock")));
}

TEST(CharSelect, NoInTheFreePopupUnlocksNothingEvenWhenARewardArrivesLater) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    h.tap(*game::resolveTarget(h.engine(), "freebadge:2"));
    // No has to drop the choice made by tapping the badge. If it closed just the popup, the reward
    // below would still unlock character 2.
    ASSERT_TRUE(h.press("OnButtonFreeUnlockNo"));
    game::Kel_Extension::Instance()->FreeUnlock();
    EXPECT_FALSE(GameData::Instance()->charUnLock[2]);
    // The flag stays down, so the free unlock is still there to be used on a later try.
    EXPECT_FALSE(GameData::Instance()->useFreeLock);
}

TEST(GarbSelect, ALockedDressOpensThePopupAndTheCategoryUnlockCases) {
    struct Case {
        int coins;
        bool unlocks;
        int left;
    };
    // The dress price is 300, so the three cases leave 700, exactly 0, and an untouched 299.
    for (Case c : {Case{1000, true, 700}, Case{300, true, 0}, Case{299, false, 299}}) {
        GameHarness h;
        h.prefs().setInt("coin", c.coins);
        h.toGarments();
        GameData* gd = GameData::Instance();
        ASSERT_EQ(gd->price_Dress, 300);
        // The dress must start locked, or the pick below would put it on at once and no popup
        // would open.
        ASSERT_FALSE(gd->dressUnlock[8]);
        h.pick("DRESS", 8);
        EXPECT_TRUE(visible(h.field("popupUnlock")));
        EXPECT_EQ(label(h, "uiTitle"), "DRESS");
        EXPECT_EQ(label(h, "uiDetail"), "Unlock DRESS ?");
        EXPECT_FALSE(gd->tCharacter.DRESS) << "a locked item changes nothing";
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
        EXPECT_EQ(gd->coin, c.left);
        EXPECT_EQ(h.prefs().getInt("coin"), c.left);
        EXPECT_EQ(h.prefs().getInt("unlockDress"), c.unlocks ? 1 : 0);
        EXPECT_EQ(label(h, "lblCoin"), std::to_string(c.left));
        EXPECT_EQ(gd->dressUnlock[8], c.unlocks);
        EXPECT_EQ(visible(h.item("DRESS", 8)->parent()->findChild("lock")), !c.unlocks);
        // The tapped dress is remembered while the popup is up: buying the category puts it on
        // without a second tap. Index 8 is the ninth dress, d9. After a refusal the slot stays
        // unset.
        EXPECT_EQ(slot(gd->tCharacter.DRESS), c.unlocks ? "d9" : "<unset>") << "the dress tapped is put on once bought";
        EXPECT_EQ(h.shown("spDress"), c.unlocks ? "d9" : "");
    }
}

TEST(GarbSelect, ACategoryBoughtWithCoinsIsOpenAgainAfterARestart) {
    std::string dir = freshDir("restart");
    {
        // The first game lives in its own block so that it is closed before the second opens the
        // same directory, as in a real restart.
        GameHarness h(GameHarness::Store::File, dir);
        h.toGarments();
        h.pick("SHOE", 6);
        ASSERT_TRUE(h.press("OnButtonUnlock"));
    }
    GameHarness h(GameHarness::Store::File, dir);
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    // The store keeps one flag for the category, not one for each item. After the start the flag
    // is already up while the table still has the item locked, and the two agree only once a
    // dressing screen has refreshed.
    EXPECT_FALSE(gd->shoeUnlock[6]) << "the item tables start from the catalogue";
    EXPECT_TRUE(gd->unlockShoe);
    // The start balance of 1000 less the 150 paid for the shoes in the first game.
    EXPECT_EQ(gd->coin, 850);
    h.chooseCharacter(1);
    EXPECT_TRUE(gd->shoeUnlock[6]) << "the first refresh opens the category again";
    EXPECT_FALSE(visible(h.item("SHOE", 6)->parent()->findChild("lock")));
}

TEST(GarbSelect, UndoTakesBackThePicksNewestFirstThenDoesNothing) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // A copy, not a reference, so the comparisons below hold to the outfit as it was here even if
    // the state changes.
    const game::Character base = gd->tCharacterOrg;
    // The press itself succeeds: with nothing to take back the button still answers, and the
    // outfit stays as it is.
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
    for (const auto& info : game::kSlots)
        EXPECT_EQ(slot(gd->tCharacter.*info.slot), slot(base.*info.slot)) << info.name;
    EXPECT_EQ(h.shown("spShirt"), slot(base.SHIRT));
    // Three picks in one slot: Undo goes back to the second.
    for (int shirt : {1, 2, 0}) h.pick("SHIRT", shirt);
    // The picks were sh2, sh3 and sh1, so one Undo lands on sh3. A list that kept one entry for
    // each slot would fall back further than that.
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(h.shown("spShirt"), "sh3");
    EXPECT_EQ(slot(gd->tCharacter.SHIRT), "sh3");
}

TEST(GarbSelect, DressAndCancelPutTheBaseShirtBackInTheOutfitToo) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // The two conditions give the later checks their meaning: a shirt to go back to, and no dress
    // for the cancel to go back to.
    ASSERT_TRUE(gd->tCharacterOrg.SHIRT);
    ASSERT_FALSE(gd->tCharacterOrg.DRESS);
    h.pick("SHIRT", 2);
    // Putting on a dress replaces the picked sh3 with the character's own shirt, in the state as
    // well as on the figure.
    h.pick("DRESS", 1);
    EXPECT_EQ(slot(gd->tCharacter.DRESS), "d2");
    EXPECT_EQ(slot(gd->tCharacter.SHIRT), slot(gd->tCharacterOrg.SHIRT));
    EXPECT_EQ(h.shown("spShirt"), slot(gd->tCharacterOrg.SHIRT)) << "what the screen shows is what the state holds";
    h.pickCancel("DRESS");
    EXPECT_FALSE(gd->tCharacter.DRESS) << "the base outfit has no dress";
    EXPECT_EQ(h.shown("spDress"), "");
}

TEST(GarbSelect, APickUndoneToTheBaseThenPickedAgainReachesTheAccessories) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    h.pick("DRESS", 2);
    // The dress is taken back and then picked again. The second pick must count as a new change,
    // and must reach the state and not just the figure, because the next screen is built from the
    // state.
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.DRESS), "<unset>") << "as the screen was entered";
    h.pick("DRESS", 2);
    ASSERT_TRUE(h.press("OnButtonNext"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "AcceSelect");
    EXPECT_EQ(h.shown("spDress"), "d3");
}

TEST(GarbSelect, UndoToTheStartLeavesASlotUnsetAsItWasEntered) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    h.pick("DRESS", 0);
    h.pickCancel("DRESS");
    // Two changes are on the list, the dress and its cancel. The first Undo brings d1 back and the
    // second takes it off, leaving the slot unset and not filled with some default item.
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
    h2.toGarments();
    ASSERT_TRUE(h2.press("OnButton_Dress"));
    h2.wait(0.5);
    h2.tap(h2.buttonFor("OnButton_Dress"));  // the panel's buttons are off for 0.1 s from here
    // No wait stands between the two taps. Adding one longer than 0.1 s would let the item answer,
    // and the test would no longer cover the lock.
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
        std::string name;
        // The presses themselves make the case's name, so a failure shows the sequence that led to
        // it.
        for (const char* p : c.presses) name += std::string(p) + " ";
        SCOPED_TRACE(name);
        GameHarness h;
        if (c.accessories) h.toAccessories();
        else h.toGarments();
        for (const char* p : c.presses) {
            ASSERT_TRUE(h.press(p));
            // Each slide of 0.35 s has to finish before the next press, and before the positions
            // are read at the end.
            h.wait(0.6);
        }
        const std::vector<const char*> panels =
            c.accessories ? std::vector<const char*>{"svHair", "svBag", "svNecklace", "svExtra", "svBG"}
                          : std::vector<const char*>{"svDress", "svShirt", "svPant", "svShoe"};
        // A panel counts as showing when its left edge lies left of 1920. Each panel of the screen
        // is checked, so one that should have slid away fails as well as one that did not come.
        // The test for null comes first because a std::string cannot be made from a null pointer.
        for (const char* panel : panels)
            EXPECT_EQ(h.field(panel)->worldRect().x < 1920, c.showing && std::string(panel) == c.showing) << panel;
    }
}

TEST(GarbSelect, CtrlZPressesUndoAndEscapePressesBack) {
    GameHarness h;
    h.toGarments();
    GameData* gd = GameData::Instance();
    // The first pick, p3, is there to be gone back to. After Ctrl+Z it is still a change against
    // the outfit as entered, which is why Escape asks before leaving.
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
        // Where nothing on the screen has changed, as on the character screen, the second Escape
        // goes straight back to the main menu.
        const char* afterSecondEscape;           // the scene; null: the Yes / No popup asks
    };
    // In the dressing cases an open item (index 2) is picked before the popup opens. That gives
    // Ctrl+Z a change it could wrongly take back, and makes the second Escape ask before leaving.
    const Case cases[] = {
        {"garment unlock popup",
         [](GameHarness& h) {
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
        // The outfit is copied, since a reference would change along with the state and the two
        // comparisons below could not fail.
        const game::Character before = gd->tCharacter;
        h.key("Z", true);
        EXPECT_EQ(slot(gd->tCharacter.PANT), slot(before.PANT)) << "no undo behind the popup";
        EXPECT_EQ(slot(gd->tCharacter.HAIR), slot(before.HAIR)) << "no undo behind the popup";
        h.key("Escape");
        h.frames(1);
        EXPECT_EQ(h.scene(), scene);
        EXPECT_FALSE(visible(h.target(c.popup)));
        EXPECT_FALSE(gd->useFreeLock);
        // For the quit popup this shows that Escape answers No: the popup goes away and the game
        // keeps running.
        EXPECT_EQ(h.services().quits, 0);
        h.wait(0.2);
        h.key("Escape");
        h.frames(2);
        EXPECT_EQ(h.scene(), c.afterSecondEscape ? c.afterSecondEscape : scene);
        // The Yes / No popup must be up exactly in the cases that name no scene, whichever popup
        // the first Escape closed.
        EXPECT_EQ(visible(h.target("path:ConfirmPopup/pnConfirm")), !c.afterSecondEscape);
    }
}

TEST(GarbSelect, CoinScreenReturnsHereAfterItsOwnCoinButtonTwice) {
    GameHarness h;
    h.toGarments();
    ASSERT_TRUE(h.press("OnButtonGetCoin"));
    h.frames(2);
    ASSERT_EQ(h.scene(), "GetCoin");
    // The coin screen's own coin button opens the coin screen again. If that press noted the
    // current scene as the one to return to, Home would lead back to GetCoin and not to the
    // garments.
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

TEST(AcceSelect, UndoCases) {
    // The rows below mix kUndo with a plain -1, so the two must stay equal. No item index is
    // negative, which keeps both values clear of real picks.
    constexpr int kUndo = -1, kCancel = -2;
    struct Step {
        const char* type;
        int index;
    };  // index kUndo: Undo; kCancel: the type's cancel button
    // An extra dropped by that item, dragged to `at` and stored by Next, before the steps, which
    // then start on the accessory screen entered again.
    struct Placed {
        int item;
        engine::Vec3 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The hair and bag expected at the end; "<base>" stands for whatever the chosen character
        // came with.
        std::string hair, bag;
        std::vector<std::string> extras;
        std::vector<Placed> placed = {};
        std::vector<engine::Vec3> positions = {};  // of the extras left; none given: all at zero
    };
    // Hair h2 and bag b1 are the character's own, so picking HAIR 1 or BAG 0 on a fresh screen
    // adds nothing to undo. In "the own hair and bag" one Undo therefore takes back the h3 pick
    // and lands on the base look.
    const Case cases[] = {
        {"hair H1 then H2, Undo", {{"HAIR", 0}, {"HAIR", 1}, {nullptr, -1}}, "h1", "<base>", {}},
        {"hair H2, H3, H1, Undo", {{"HAIR", 1}, {"HAIR", 2}, {"HAIR", 0}, {nullptr, kUndo}}, "h3", "<base>", {}},
        {"hair then bag, Undo", {{"HAIR", 2}, {"BAG", 1}, {nullptr, -1}}, "h3", "<base>", {}},
        {"hair then bag, Undo twice", {{"HAIR", 2}, {"BAG", 1}, {nullptr, -1}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"the own hair and bag, Undo", {{"HAIR", 1}, {"BAG", 0}, {"HAIR", 2}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"extra then hair, Undo", {{"EXTRA", 0}, {"HAIR", 2}, {nullptr, -1}}, "<base>", "<base>", {"e1"}},
        {"hair then extra, Undo", {{"HAIR", 2}, {"EXTRA", 0}, {nullptr, -1}}, "h3", "<base>", {}},
        {"hair then extra, Undo twice",
         {{"HAIR", 2}, {"EXTRA", 0}, {nullptr, -1}, {nullptr, -1}},
         "<base>",
         "<base>",
         {}},
        {"two extras, Undo twice", {{"EXTRA", 0}, {"EXTRA", 1}, {nullptr, -1}, {nullptr, -1}}, "<base>", "<base>", {}},
        {"Undo at the start", {{nullptr, -1}}, "<base>", "<base>", {}},
        {"two placed extras, a third, Undo",
         {{"EXTRA", 2}, {nullptr, kUndo}},
         "<base>",
         "<base>",
         {"e1", "e2"},
         {{0, {-300, 150, 0}}, {1, {400, -200, 0}}},
         {{-300, 150, 0}, {400, -200, 0}}},
        {"two placed extras, cancel",
         {{"EXTRA", kCancel}},
         "<base>",
         "<base>",
         {"e1"},
         {{0, {-300, 150, 0}}, {1, {400, -200, 0}}},
         {{-300, 150, 0}}},
        {"two placed extras, cancel, Undo: the newest is back where it stood",
         {{"EXTRA", kCancel}, {nullptr, kUndo}},
         "<base>",
         "<base>",
         {"e1", "e2"},
         {{0, {-300, 150}}, {1, {400, -200}}},
         {{-300, 150, 0}, {400, -200, 0}}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        h.toAccessories();
        GameData* gd = GameData::Instance();
        if (!c.placed.empty()) {
            for (const Placed& p : c.placed) h.pick("EXTRA", p.item);
            // With no extras given this block is skipped, and the steps run on the first visit to
            // the screen.
            ASSERT_TRUE(h.press("OnButton_Extra"));  // slide the panel away to reach the stickers
            h.wait(0.6);
            // Newest first: each one is dragged to its place, clear of where the others start.
            for (size_t i = c.placed.size(); i-- > 0;) h.dragTo(gd->tOther.EXTRA[i], c.placed[i].at);
            // Next stores where the stickers stand, and loading the screen again makes that the
            // look as entered. The steps can then undo their own changes but not the placing done
            // here.
            ASSERT_TRUE(h.press("OnButtonNext"));
            ASSERT_TRUE(h.load("AcceSelect"));  // back from the finished look
            h.wait(1.0);
        }
        for (const Step& s : c.steps) {
            if (s.index == kUndo) ASSERT_TRUE(h.press("OnButtonUndo")) << c.name;
            else if (s.index == kCancel) h.pickCancel(s.type);
            else h.pick(s.type, s.index);
        }
        // Resolved after the steps against tCharacterOrg, which keeps the character's own outfit
        // while picks change tCharacter.
        auto want = [&](const std::string& w, const game::Slot& base) { return w == "<base>" ? slot(base) : w; };
        EXPECT_EQ(slot(gd->tCharacter.HAIR), want(c.hair, gd->tCharacterOrg.HAIR)) << c.name;
        EXPECT_EQ(h.shown("spHair"), want(c.hair, gd->tCharacterOrg.HAIR)) << c.name;
        EXPECT_EQ(slot(gd->tCharacter.BAG), want(c.bag, gd->tCharacterOrg.BAG)) << c.name;
        std::vector<std::string> extras;
        for (const auto& e : gd->tOther.EXTRA_SP) extras.push_back(e.name);
        EXPECT_EQ(extras, c.extras) << c.name;
        // The nodes, the sprites and the positions are parallel lists, one entry for each extra at
        // the same index. Adding, cancelling and undoing must change the three together.
        EXPECT_EQ(gd->tOther.EXTRA.size(), gd->tOther.EXTRA_POS.size()) << c.name;
        EXPECT_EQ(gd->tOther.EXTRA_SP.size(), gd->tOther.EXTRA_POS.size()) << c.name;
        const std::vector<engine::Vec3> positions =
            c.positions.empty() ? std::vector<engine::Vec3>(c.extras.size(), engine::Vec3{0, 0, 0}) : c.positions;
        EXPECT_EQ(gd->tOther.EXTRA_POS, positions) << c.name << ": the stored positions";
        // The stored positions are not enough: a sticker put back by Undo gets a node again, and
        // that node must stand at the stored place too.
        std::vector<engine::Vec3> shownAt;
        for (const auto* e : gd->tOther.EXTRA) shownAt.push_back(e->worldPosition());
        EXPECT_EQ(shownAt, positions) << c.name << ": where the extras stand";
    }
}

TEST(AcceSelect, UndoHereNeverTakesBackTheGarmentsChosenBefore) {
    GameHarness h;
    h.toGarments();
    h.pick("PANT", 2);
    ASSERT_TRUE(h.press("OnButtonNext"));
    h.frames(2);
    h.wait(1.0);
    GameData* gd = GameData::Instance();
    EXPECT_EQ(h.shown("spPant"), "p3");
    h.pick("HAIR", 2);
    // The first Undo takes the hair back. The second finds the list empty, as this screen began
    // its own, and must not reach the pants picked on the screen before.
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.HAIR), slot(gd->tCharacterOrg.HAIR));
    ASSERT_TRUE(h.press("OnButtonUndo"));
    EXPECT_EQ(slot(gd->tCharacter.PANT), "p3");
    EXPECT_EQ(h.shown("spPant"), "p3");
}

TEST(AcceSelect, AccessoryCategoryUnlockCases) {
    struct Case {
        const char* type;
        int index;
        int coins;
        bool unlocks;
    };
    // Hair costs 250, so the first two cases sit on the price and one coin below it.
    for (Case c : {Case{"HAIR", 7, 250, true}, Case{"HAIR", 7, 249, false}, Case{"EXTRA", 9, 1000, true},
                   Case{"NECKLACE", 4, 200, true}}) {
        GameHarness h;
        h.prefs().setInt("coin", c.coins);
        h.toAccessories();
        GameData* gd = GameData::Instance();
        // The category row holds the price, the unlock table and the store key as a set, so the
        // checks below follow one type through all three. Both lookups are dereferenced unchecked:
        // a case must name a type that has a category.
        const game::ItemCategory& category = *game::categoryOf(*game::typeFromName(c.type));
        const int price = gd->*category.price;
        h.pick(c.type, c.index);
        EXPECT_EQ(label(h, "uiDetail"), std::string("Unlock ") + c.type + " ?");
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(gd->coin, c.unlocks ? c.coins - price : c.coins) << c.type;
        EXPECT_EQ(h.prefs().getInt(category.flagKey), c.unlocks ? 1 : 0) << c.type;
        EXPECT_EQ((gd->*category.table)[static_cast<size_t>(c.index)], c.unlocks) << c.type;
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
    }
}

TEST(AcceSelect, BackgroundItemsAreNeverLocked) {
    GameHarness h;
    h.toAccessories();
    // Nothing was bought beforehand, yet the sixth background, bk6, goes on at once with no popup.
    h.pick("BG", 5);
    EXPECT_FALSE(visible(h.field("popupUnlock")));
    EXPECT_EQ(h.shown("spBG"), "bk6");
}

TEST(GarbSelect, CategoryButtonsToggleBehaviourSwitchesOffAndOn) {
    GameHarness h;
    h.toGarments();
    auto* tab = h.field("btnShoe")->get<engine::ui::Button>();
    ASSERT_TRUE(tab->toggleEnabled());
    // The handlers are called by name, as the scene data would call them, and take effect on the
    // button of the category in the name.
    ASSERT_TRUE(h.controller()->invokeHandler("Disable_Shoe", *h.field("btnShoe")));
    EXPECT_FALSE(tab->toggleEnabled());
    EXPECT_TRUE(h.field("btnDress")->get<engine::ui::Button>()->toggleEnabled()) << "only its own button";
    ASSERT_TRUE(h.controller()->invokeHandler("Enable_Shoe", *h.field("btnShoe")));
    EXPECT_TRUE(tab->toggleEnabled());
    // A screen answers false to a handler name it does not have; hair belongs to the accessory
    // screen.
    EXPECT_FALSE(h.controller()->invokeHandler("Disable_Hair", *h.field("btnShoe"))) << "not a garment";
}
