// Choosing a character: locks and badges, the layers it gives both outfits, and unlocking
// one with coins or with a free video.
#include <gtest/gtest.h>

#include "DressingScreens.h"
#include "GameHarness.h"
#include "game/Automation.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"

using namespace gametest;
using game::GameData;

TEST(CharSelect, FreshInstallShowsLocksAndBadgesOnTheLockedCharactersOnly) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    auto* root = h.engine().sceneRoot();
    for (int i = 0; i < 6; ++i) {
        std::string c = "char" + std::to_string(i);
        // Characters 0 and 1 start open and 2 to 5 start locked, so i = 1 must show neither node
        // and i = 2 must show both.
        EXPECT_EQ(visible(root->findOrNull(c + "/lock")), i >= 2) << i;
        EXPECT_EQ(visible(root->findOrNull(c + "/freeBadge")), i >= 2) << i;
    }
    EXPECT_EQ(label(h, "lblCoin"), "1000");
}

TEST(CharSelect, ChoosingACharacterCopiesItsLayersIntoBothOutfitsAndDropsTheOldLook) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    // A sticker with its position and a bag are planted before the choice, so anything that
    // survives it is caught: the bag by the slot loop, the sticker by the two empty lists.
    gd->tOther.EXTRA_SP.push_back({"e1", nullptr});
    gd->tOther.EXTRA_POS.push_back({1, 2, 0});
    gd->tCharacter.BAG = game::Item{"b3", nullptr};
    h.chooseCharacter(0);
    ASSERT_EQ(h.scene(), "GarbSelect");
    const auto& own = game::Catalog::get(h.engine().resources()).characters[0].outfit;
    for (const auto& info : game::kSlots) {
        auto it = own.find(info.name);
        // A slot the outfit doesn't name must end up unset in both looks, not keep what was worn
        // before. A null slot in the catalogue is left out of the parsed outfit, so it lands here
        // too.
        std::string want = it == own.end() ? "<unset>" : it->second;
        EXPECT_EQ(slot(gd->tCharacter.*info.slot), want) << info.name;
        EXPECT_EQ(slot(gd->tCharacterOrg.*info.slot), want) << info.name;
    }
    EXPECT_TRUE(gd->tOther.EXTRA_SP.empty());
    EXPECT_TRUE(gd->tOther.EXTRA_POS.empty());
    EXPECT_FALSE(gd->tOther.BG);
    // The checks above read only the game state; a frame is run before looking at the body sprite
    // on screen.
    h.frames(1);
    EXPECT_EQ(h.shown("spBody"), own.at("BODY"));
}

TEST(CharSelect, CoinUnlockOfACharacter) {
    struct Case {
        int coins;
        bool unlocks;
        int left;
    };
    // At a price of 500, a balance of 500 is just enough and leaves 0, 499 is refused and stays
    // whole, and 1000 leaves 500.
    for (Case c : {Case{500, true, 0}, Case{499, false, 499}, Case{1000, true, 500}}) {
        GameHarness h;
        // Stored before the first scene loads, so the game state starts from this balance instead
        // of the 1000 of a fresh install.
        h.prefs().setInt("coin", c.coins);
        ASSERT_TRUE(h.load("MainMenu"));
        ASSERT_TRUE(h.load("CharSelect"));
        GameData* gd = GameData::Instance();
        // The balances in the case table hold only for this price, so another price stops the test
        // here.
        ASSERT_EQ(gd->price_Hero, 500);
        h.chooseCharacter(3);
        EXPECT_EQ(h.scene(), "CharSelect") << "a locked character is not chosen";
        EXPECT_TRUE(visible(h.field("popupUnlock")));
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(visible(h.field("popupUnlock")), !c.unlocks) << "too few coins: the popup says so";
        EXPECT_EQ(gd->coin, c.left) << c.coins;
        EXPECT_EQ(h.prefs().getInt("coin"), c.left);
        EXPECT_EQ(h.prefs().getInt("charUnLock3"), c.unlocks ? 1 : 0);
        EXPECT_EQ(gd->charUnLock[3], c.unlocks);
        EXPECT_EQ(label(h, "lblCoin"), std::to_string(c.left));
        auto* root = h.engine().sceneRoot();
        EXPECT_EQ(visible(root->findOrNull("char3/lock")), !c.unlocks);
        EXPECT_EQ(visible(root->findOrNull("char3/freeBadge")), !c.unlocks);
        // Paying with coins doesn't use up the free unlock: the other locked characters keep their
        // badges.
        EXPECT_TRUE(visible(root->findOrNull("char4/freeBadge")));
    }
}

// The popup's wording comes from the scene data, its price from the game state.
TEST(CharSelect, TheUnlockPopupShowsThePriceInForce) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    for (int price : {500, 750}) {
        GameData::Instance()->price_Hero = price;
        h.chooseCharacter(3);
        EXPECT_EQ(label(h, "uiDetail"), "Unlock this friend\nfor [b]" + std::to_string(price) + "[/b] coins?");
        // Closed so that the second pass opens the popup afresh; its 750 shows that the text
        // follows price_Hero and isn't fixed at 500.
        ASSERT_TRUE(h.press("OnButtonClosePopup"));
    }
}

TEST(CharSelect, FreeUnlockIsUsedOnceAndOnlyWhileTheScreenIsOpen) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    GameData* gd = GameData::Instance();
    // This tap is what picks character 4: FreeUnlock() takes no index, so the reward below goes to
    // the character whose popup is open.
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
    ext->FreeUnlock();
    EXPECT_TRUE(gd->charUnLock[4]);
    EXPECT_TRUE(gd->useFreeLock);
    // The free way costs nothing, so the starting balance is untouched.
    EXPECT_EQ(gd->coin, 1000);
    EXPECT_EQ(h.prefs().getInt("charUnLock4"), 1);
    EXPECT_EQ(h.prefs().getInt("useFreeLock"), 1);
    EXPECT_FALSE(visible(h.field("popupFreeUnlock")));
    auto* root = h.engine().sceneRoot();
    // One free unlock takes the badge off all six characters, including those still locked.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(visible(root->findOrNull("char" + std::to_string(i) + "/freeBadge"))) << i;
    // Badges stay hidden on later visits; a reward arriving elsewhere unlocks nothing.
    ASSERT_TRUE(h.load("GarbSelect"));
    // CharSelect is no longer the open scene, so this second reward has no character to go to.
    ext->FreeUnlock();
    EXPECT_FALSE(gd->charUnLock[5]);
    ASSERT_TRUE(h.load("CharSelect"));
    // Badge and lock are separate: character 5 is still locked, but can no longer be had for free.
    EXPECT_FALSE(visible(h.engine().sceneRoot()->findOrNull("char5/freeBadge")));
    EXPECT_TRUE(visible(h.engine().sceneRoot()->findOrNull("char5/lock")));
}

TEST(CharSelect, NoInTheFreePopupUnlocksNothingEvenWhenARewardArrivesLater) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    ASSERT_TRUE(h.load("CharSelect"));
    h.tap(*game::resolveTarget(h.engine(), "freebadge:2"));
    ASSERT_TRUE(h.press("OnButtonFreeUnlockNo"));
    // The screen is still open here, so it is the No that makes the reward void: neither character
    // 2 nor the single free unlock may be affected.
    game::Kel_Extension::Instance()->FreeUnlock();
    EXPECT_FALSE(GameData::Instance()->charUnLock[2]);
    EXPECT_FALSE(GameData::Instance()->useFreeLock);
}
