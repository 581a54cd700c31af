// A payment and what it buys are one store transaction: a crash can never take the coins
// without the unlock.
#include <gmock/gmock.h>

#include <sqlite3.h>

#include "GameHarness.h"
#include "game/Automation.h"
#include "game/dressup/CoinUnlock.h"
#include "game/shell/Kel_Extension.h"
#include "game/state/GameData.h"

using namespace gametest;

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

namespace {

// A second connection to the store's file, as another program (the sqlite3 tool) opens it.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string value(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<none>";
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

bool visible(engine::Node* n) { return n && n->activeInHierarchy(); }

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

    // A character, as the player buys it: the popup closes as for too few coins.
    h.chooseCharacter(3);
    ASSERT_TRUE(h.press("OnButtonUnlock"));
    ASSERT_EQ(storeLines(log).size(), 1u);
    EXPECT_THAT(storeLines(log)[0], ::testing::HasSubstr("held by another program"));
    EXPECT_FALSE(visible(h.field("popupUnlock")));
    EXPECT_FALSE(gd->charUnLock[3]);
    EXPECT_TRUE(visible(h.engine().sceneRoot()->findOrNull("char3/lock")));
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
