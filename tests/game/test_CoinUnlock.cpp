// A payment and what it buys are one store transaction: a crash can never take the coins
// without the unlock.
#include <gmock/gmock.h>

#include <functional>

#include "GameHarness.h"
#include "OtherProgram.h"
#include "game/Automation.h"
#include "game/dressup/CoinUnlock.h"
#include "game/screen/Kel_Extension.h"
#include "game/state/Catalog.h"
#include "game/state/GameData.h"
#include "ui/Label.h"

using namespace gametest;
using testing_fixtures::OtherProgram;

TEST(CoinUnlock, PaymentAndUnlockLandInOneTransaction) {
    auto prefs = std::make_unique<StoreDouble>();
    std::vector<std::string>& journal = prefs->journal;
    GameHarness h(std::move(prefs));
    ASSERT_TRUE(h.load("MainMenu"));
    game::GameData* gd = game::GameData::Instance();

    journal.clear();
    ASSERT_TRUE(game::buyCategory(*gd, game::HAIR));
    EXPECT_THAT(journal, ::testing::ElementsAre("begin", "coin=750", "unlockHair=1", "commit"));

    journal.clear();
    ASSERT_TRUE(game::buyCharacter(*gd, 4));
    EXPECT_THAT(journal, ::testing::ElementsAre("begin", "coin=250", "charUnLock4=1", "commit"));

    journal.clear();
    EXPECT_FALSE(game::buyCharacter(*gd, 5)) << "250 coins buy no character";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(gd->coin, 250);
    EXPECT_FALSE(gd->charUnLock[5]);
}

// A category's stored flag opens that category and no other: at the first refresh of the
// screen that offers it, every item of it is open and its lock icons are gone, while the other
// categories of that screen keep the locks the catalogue gives them.
TEST(CoinUnlock, AStoredFlagOpensItsOwnCategoryAlone) {
    struct Case {
        std::string_view key;
        const char* type;
        bool accessories;
    };
    const Case cases[] = {{"unlockDress", "DRESS", false},      {"unlockShirt", "SHIRT", false},
                          {"unlockPant", "PANT", false},        {"unlockShoe", "SHOE", false},
                          {"unlockHair", "HAIR", true},         {"unlockBag", "BAG", true},
                          {"unlockNecklace", "NECKLACE", true}, {"unlockExtra", "EXTRA", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        GameHarness h;
        h.prefs().setInt(std::string(c.key), 1);
        if (c.accessories) h.toAccessories();
        else h.toGarments();
        const game::Catalog& catalog = game::Catalog::get(h.engine().resources());
        for (const Case& other : cases) {
            if (other.accessories != c.accessories) continue;
            const auto& items = catalog.itemsOf(*game::typeFromName(other.type));
            for (size_t i = 0; i < items.size(); ++i) {
                engine::Node* lock = h.item(other.type, static_cast<int>(i))->parent()->findChild("lock");
                ASSERT_NE(lock, nullptr) << other.type << " " << i;
                EXPECT_EQ(lock->activeSelf(), other.key != c.key && !items[i].free) << other.type << " " << i;
            }
        }
    }
}

namespace {

bool visible(engine::Node* n) { return n && n->activeInHierarchy(); }

std::string text(engine::Node* n) {
    auto* l = n ? n->get<engine::ui::Label>() : nullptr;
    return l ? l->text() : "<no label>";
}

// The store's lines among the log's (the screens log their names as they start).
std::vector<std::string> storeLines(const engine::Log::Capture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.rfind("Preferences:", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

// While another program holds the store (taken while the game runs; one held from before
// the start leaves the store only read all session), every unlock is refused whole: no coin
// leaves the balance, in memory or on disk, and the game says so once. Once the store is
// free a purchase lands with its unlock.
TEST(CoinUnlock, AStoreHeldByAnotherProgramRefusesEveryUnlockAndLosesNoCoins) {
    const std::string dir = freshDir("held-store");
    {
        GameHarness first(GameHarness::Store::File, dir);
        ASSERT_TRUE(first.load("MainMenu"));
        first.prefs().setInt("coin", 700);
    }
    GameHarness h(GameHarness::Store::File, dir);
    ASSERT_TRUE(h.load("MainMenu"));
    game::GameData* gd = game::GameData::Instance();
    EXPECT_EQ(gd->coin, 700);
    OtherProgram other(dir + "/prefs.sqlite3");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    engine::Log::Capture log;

    // A character, as the player buys it: the popup says why nothing was bought and stays.
    h.chooseCharacter(3);
    ASSERT_TRUE(h.press("OnButtonUnlock"));
    ASSERT_EQ(storeLines(log).size(), 1u);
    EXPECT_THAT(storeLines(log)[0], ::testing::HasSubstr("held by another program"));
    EXPECT_TRUE(visible(h.field("popupUnlock")));
    EXPECT_EQ(text(h.field("uiCoins")), "Your progress can't be saved right now");
    EXPECT_FALSE(visible(h.field("btnGetCoins"))) << "coins are not what is missing";
    EXPECT_FALSE(gd->charUnLock[3]);
    EXPECT_TRUE(visible(h.engine().sceneRoot()->findOrNull("char3/lock")));
    ASSERT_TRUE(h.press("OnButtonClosePopup"));
    // The free unlock and a category.
    h.tap(*game::resolveTarget(h.engine(), "freebadge:4"));
    game::Kel_Extension::Instance()->FreeUnlock();
    EXPECT_FALSE(gd->charUnLock[4]);
    EXPECT_FALSE(gd->useFreeLock);
    EXPECT_FALSE(game::buyCategory(*gd, game::DRESS));
    EXPECT_FALSE(gd->unlockDress);

    EXPECT_EQ(gd->coin, 700);
    EXPECT_EQ(storeLines(log).size(), 1u) << "said once";
    ASSERT_TRUE(other.exec("ROLLBACK"));
    for (const char* key : {"charUnLock3", "charUnLock4", "useFreeLock", "unlockDress"})
        EXPECT_EQ(other.value(key), "0") << key;
    EXPECT_EQ(other.value("coin"), "700");

    h.load("CharSelect");
    h.chooseCharacter(3);
    ASSERT_TRUE(h.press("OnButtonUnlock"));
    EXPECT_EQ(gd->coin, 200);
    EXPECT_TRUE(gd->charUnLock[3]);
    EXPECT_EQ(other.value("coin"), "200");
    EXPECT_EQ(other.value("charUnLock3"), "1");
}

// Every unlock popup says what the price opens and the balance against it; a short balance says
// how many coins are missing and offers the coin screen. Unlock then buys (and a category's
// tapped item is put on at once) or says why not, the popup open.
TEST(CoinUnlock, ThePopupsTellThePriceWhatOpensAndTheCoinsMissing) {
    struct Case {
        const char* screen;  // GarbSelect, AcceSelect or CharSelect (character 3 or 4)
        const char* type;
        int index;
        int coins;
        const char *title, *detail, *offer, *balance;
        const char* refusal;  // the balance line after Unlock; null: bought, the popup closed
        const char* worn;     // the tapped item, put on once bought (the newest sticker for stickers)
    };
    const Case cases[] = {
        {"GarbSelect", "DRESS", 8, 1000, "DRESS", "Unlock DRESS ?", "Opens all 10 dresses for [b]300[/b] coins",
         "You have [b]1000[/b] coins", nullptr, "d9"},
        {"GarbSelect", "DRESS", 8, 300, "DRESS", "Unlock DRESS ?", "Opens all 10 dresses for [b]300[/b] coins",
         "You have [b]300[/b] coins", nullptr, "d9"},
        {"GarbSelect", "DRESS", 8, 120, "DRESS", "Unlock DRESS ?", "Opens all 10 dresses for [b]300[/b] coins",
         "You have 120 coins: [b]180[/b] more needed", "Not enough coins yet: [b]180[/b] more needed", nullptr},
        {"GarbSelect", "SHIRT", 5, 100, "SHIRT", "Unlock SHIRT ?", "Opens all 8 shirts for [b]200[/b] coins",
         "You have 100 coins: [b]100[/b] more needed", "Not enough coins yet: [b]100[/b] more needed", nullptr},
        {"GarbSelect", "PANT", 4, 1000, "PANT", "Unlock PANT ?", "Opens all 8 pants for [b]200[/b] coins",
         "You have [b]1000[/b] coins", nullptr, "p5"},
        {"GarbSelect", "SHOE", 6, 149, "SHOE", "Unlock SHOE ?", "Opens all 8 shoes for [b]150[/b] coins",
         "You have 149 coins: [b]1[/b] more needed", "Not enough coins yet: [b]1[/b] more needed", nullptr},
        {"AcceSelect", "HAIR", 7, 249, "HAIR", "Unlock HAIR ?", "Opens all 10 hairstyles for [b]250[/b] coins",
         "You have 249 coins: [b]1[/b] more needed", "Not enough coins yet: [b]1[/b] more needed", nullptr},
        {"AcceSelect", "BAG", 3, 1000, "BAG", "Unlock BAG ?", "Opens all 6 bags for [b]200[/b] coins",
         "You have [b]1000[/b] coins", nullptr, "b4"},
        {"AcceSelect", "NECKLACE", 4, 200, "NECKLACE", "Unlock NECKLACE ?",
         "Opens all 6 necklaces for [b]200[/b] coins", "You have [b]200[/b] coins", nullptr, "n5"},
        {"AcceSelect", "EXTRA", 9, 1000, "EXTRA", "Unlock EXTRA ?", "Opens all 12 stickers for [b]300[/b] coins",
         "You have [b]1000[/b] coins", nullptr, "e10"},
        {"AcceSelect", "EXTRA", 9, 40, "EXTRA", "Unlock EXTRA ?", "Opens all 12 stickers for [b]300[/b] coins",
         "You have 40 coins: [b]260[/b] more needed", "Not enough coins yet: [b]260[/b] more needed", nullptr},
        {"CharSelect", nullptr, 4, 300, "[b]Nora is locked[/b]", "Unlock this friend\nfor [b]500[/b] coins?", nullptr,
         "You have 300 coins: [b]200[/b] more needed", "Not enough coins yet: [b]200[/b] more needed", nullptr},
        {"CharSelect", nullptr, 3, 500, "[b]Ava is locked[/b]", "Unlock this friend\nfor [b]500[/b] coins?", nullptr,
         "You have [b]500[/b] coins", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + (c.type ? c.type : "character") + " with " +
                     std::to_string(c.coins));
        GameHarness h;
        h.prefs().setInt("coin", c.coins);
        const std::string screen = c.screen;
        if (screen == "CharSelect") h.chooseCharacter(c.index);
        else if (screen == "GarbSelect") h.toGarments(1);
        else h.toAccessories();
        if (c.type) h.pick(c.type, c.index);
        h.wait(0.5);
        game::GameData* gd = game::GameData::Instance();
        ASSERT_EQ(h.scene(), screen);
        ASSERT_TRUE(visible(h.field("popupUnlock")));
        EXPECT_EQ(text(h.field("uiTitle")), c.title);
        EXPECT_EQ(text(h.field("uiDetail")), c.detail);
        if (c.offer) {
            EXPECT_EQ(text(h.field("uiOffer")), c.offer);
        }
        EXPECT_EQ(text(h.field("uiCoins")), c.balance);
        const bool isShort = c.refusal != nullptr;
        EXPECT_EQ(visible(h.field("btnGetCoins")), isShort) << "the way to the coin screen";
        ASSERT_TRUE(h.press("OnButtonUnlock"));
        EXPECT_EQ(visible(h.field("popupUnlock")), isShort);
        if (isShort) {
            EXPECT_EQ(text(h.field("uiCoins")), c.refusal);
            EXPECT_TRUE(visible(h.field("btnGetCoins")));
            EXPECT_EQ(gd->coin, c.coins) << "nothing spent";
        }
        if (!c.type) {
            EXPECT_EQ(gd->charUnLock[size_t(c.index)], !isShort);
            continue;
        }
        auto type = *game::typeFromName(c.type);
        EXPECT_EQ(gd->*game::categoryOf(type)->flag, !isShort);
        if (type == game::EXTRA) {
            const auto& sp = gd->tOther.EXTRA_SP;
            EXPECT_EQ(sp.empty() ? "<none>" : sp.back().name, c.worn ? c.worn : "<none>");
            continue;
        }
        for (const auto& info : game::kSlots) {
            if (std::string(info.name) != c.type) continue;
            const game::Slot& own = gd->tCharacterOrg.*info.slot;
            const std::string want = c.worn ? c.worn : own ? own->name : "";
            EXPECT_EQ(h.shown(info.holder), want);
            const game::Slot& now = gd->tCharacter.*info.slot;
            EXPECT_EQ(now ? now->name : "", want);
        }
    }
}

// A short popup's coin button opens the coin screen, which comes back to the screen the popup
// was on, the look as it was.
TEST(CoinUnlock, TheCoinButtonOfAShortPopupLeadsToTheCoinScreenAndBack) {
    struct Case {
        const char* screen;
        std::function<void(GameHarness&)> open;
    };
    const Case cases[] = {
        {"GarbSelect",
         [](GameHarness& h) {
             h.toGarments(1);
             h.pick("SHIRT", 2);
             h.pick("DRESS", 8);
         }},
        {"AcceSelect",
         [](GameHarness& h) {
             h.toAccessories();
             h.pick("HAIR", 0);
             h.pick("HAIR", 7);
         }},
        {"CharSelect", [](GameHarness& h) { h.chooseCharacter(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        GameHarness h;
        h.prefs().setInt("coin", 100);
        c.open(h);
        h.wait(0.5);
        const game::Character look = game::GameData::Instance()->tCharacter;
        ASSERT_TRUE(visible(h.field("btnGetCoins")));
        h.tap(h.field("btnGetCoins"));
        h.frames(2);
        ASSERT_EQ(h.scene(), "GetCoin");
        h.wait(0.5);
        ASSERT_TRUE(h.press("OnButtonHome"));
        h.frames(2);
        EXPECT_EQ(h.scene(), c.screen);
        h.wait(1.0);
        EXPECT_FALSE(visible(h.field("popupUnlock")));
        for (const auto& info : game::kSlots) {
            const game::Slot &was = look.*info.slot, &now = game::GameData::Instance()->tCharacter.*info.slot;
            EXPECT_EQ(now ? now->name : "<unset>", was ? was->name : "<unset>") << info.name;
        }
    }
}
