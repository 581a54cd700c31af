// The game state: its keys and defaults, the one instance, the prices of the newest bootstrap.
#include <gmock/gmock.h>

#include <fstream>

#include "GameHarness.h"
#include "game/state/GameData.h"

using namespace gametest;
using game::GameData;

TEST(GameState, FirstStartWritesEveryKeyWithItsDefault) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    ASSERT_NE(gd, nullptr);
    EXPECT_EQ(gd->coin, 1000);
    ASSERT_EQ(gd->charUnLock.size(), 6u);
    EXPECT_THAT(gd->charUnLock, ::testing::ElementsAre(true, true, false, false, false, false));
    auto& p = h.prefs();
    // The fallback of -1 tells a missing key from a stored 0, so the checks for 0 prove that the
    // default was written and not merely assumed.
    EXPECT_EQ(p.getInt("coin", -1), 1000);
    EXPECT_EQ(p.getInt("useFreeLock", -1), 0);
    EXPECT_EQ(p.getInt("numOfHero", -1), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.getInt("charUnLock" + std::to_string(i), -1), i < 2 ? 1 : 0) << i;
    for (const char* k : {"unlockDress", "unlockShirt", "unlockPant", "unlockShoe", "unlockBag", "unlockNecklace",
                          "unlockHair", "unlockExtra"})
        EXPECT_EQ(p.getInt(k, -1), 0) << k;
    EXPECT_FALSE(p.getString("PlayDate").empty()) << "the daily reward's first date";
    // The sum is 18: coin, useFreeLock and numOfHero, then six characters, eight item unlocks and
    // the play date. A key added to the first start has to be added here as well.
    EXPECT_EQ(p.keys().size(), 3u + 6u + 8u + 1u);
    // The item tables come from the catalogue: its first items are free.
    ASSERT_FALSE(gd->dressUnlock.empty());
    EXPECT_TRUE(gd->dressUnlock.front());
    EXPECT_FALSE(gd->dressUnlock.back());
}

TEST(GameState, StoredValuesWinOverDefaults) {
    struct Case {
        const char* key;
        int value;
    };
    GameHarness h;
    // The values go in before the scene loads, because the state reads the store when it is made.
    // A stored 0 must count as a value and not as a missing key, or the coins would return to
    // 1000.
    h.prefs().setInt("coin", 0);
    h.prefs().setInt("charUnLock0", 0);
    h.prefs().setInt("charUnLock4", 7);  // any non-zero value counts as true
    h.prefs().setInt("unlockShoe", 1);
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* gd = GameData::Instance();
    EXPECT_EQ(gd->coin, 0);
    EXPECT_FALSE(gd->charUnLock[0]);
    // Nothing was stored for character 1, so it keeps its default beside the stored neighbours.
    EXPECT_TRUE(gd->charUnLock[1]);
    EXPECT_TRUE(gd->charUnLock[4]);
    EXPECT_TRUE(gd->unlockShoe);
    EXPECT_EQ(h.prefs().getInt("charUnLock4"), 1) << "written back as 1 or 0";
}

TEST(GameState, ASecondBootstrapMakesNoSecondStateButItsPricesWin) {
    GameHarness h;
    ASSERT_TRUE(h.load("MainMenu"));
    GameData* first = GameData::Instance();
    first->coin = 123;  // state lives on in the one instance
    // The scene brings the usual bootstrap once more and a second one with its own prices,
    // pointing at the same template. The nine prices all differ, so two fields swapped in the
    // seeding show up below.
    ASSERT_TRUE(h.engine().loadSceneFromText("Other", R"({"nodes": [
        {"include": "Bootstrap"},
        {"name": "Bootstrap2", "components": [{"type": "GameDataObj", "gameData": "Bootstrap/GameDataTemplate",
          "price_Hero": 1, "price_Dress": 2, "price_Shirt": 3, "price_Pant": 4, "price_Shoe": 5,
          "price_Hair": 6, "price_Bag": 7, "price_Necklace": 8, "price_Extra": 9}]}]})",
                                             "Other.json"));
    h.frames(2);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(first->coin, 123);
    const std::int32_t prices[] = {first->price_Hero, first->price_Dress,    first->price_Shirt,
                                   first->price_Pant, first->price_Shoe,     first->price_Hair,
                                   first->price_Bag,  first->price_Necklace, first->price_Extra};
    EXPECT_THAT(prices, ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9)) << "each setting seeds its own price";
    // The same pointer from Instance() does not rule out a spare copy, so the persistent nodes are
    // searched too.
    std::vector<GameData*> all;
    h.engine().persistentRoot()->getAllInChildren(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST(GameState, RecordsAreValues) {
    game::Character a;
    a.DRESS = game::Item{"d1", nullptr};
    game::Character b = a;
    // The copy's item is changed in place. If the two records shared it, the name in a would turn
    // empty as well.
    b.DRESS->name = "";
    EXPECT_EQ(a.DRESS->name, "d1");
}

TEST(GameState, EverySceneFileLoads) {
    GameHarness h;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GLIMMER_ASSETS_DIR) + "/scenes")) {
        std::string name = entry.path().stem().string();
        // A new capture for each scene, so a message is reported under the scene that caused it.
        engine::Log::Capture log;
        const engine::Status loaded = h.engine().loadSceneNow(name);
        EXPECT_TRUE(loaded) << name << ": " << loaded.error();
        // A scene can load and still log a line with "Resources:", so the log is searched even
        // after a success.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find("Resources:"), std::string::npos) << name << ": " << line;
        h.frames(2);
    }
}

TEST(GameState, ABrokenStoreFileIsMovedAsideAndTheGameStartsWithDefaults) {
    std::string dir = freshDir("broken-store");
    { std::ofstream(dir + "/prefs.sqlite3") << "this is not a database, just some garbage text"; }
    // Made before the harness, so that messages written while the store is being opened are caught
    // too.
    engine::Log::Capture log;
    GameHarness h(GameHarness::Store::File, dir);
    ASSERT_TRUE(h.load("MainMenu"));
    EXPECT_EQ(GameData::Instance()->coin, 1000);
    // The default is also in the new store, so the replacement file takes writes and not just the
    // state in memory.
    EXPECT_EQ(h.prefs().getInt("coin"), 1000);
    int asides = 0;
    // Only the start of the name is compared, since what follows "corrupt-" is not fixed. Exactly
    // one such file must exist.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) ++asides;
    EXPECT_EQ(asides, 1) << "kept, not deleted";
    EXPECT_TRUE(log.containsPart("prefs.sqlite3.corrupt-"));
}

// A price is a count of coins: one that is negative, too big, not whole or not a number
// fails the scene's load naming the file, the node and the field, so no payment can add
// coins or overflow the balance.
TEST(GameState, APriceThatIsNotACountOfCoinsFailsTheSceneLoad) {
    GameHarness h;
    // Two negative numbers, one above the 32-bit limit of 2147483647, a fraction, and a string
    // that looks like a number. The last carries its own quotes because each value is pasted into
    // the JSON as it stands.
    const char* const bad[] = {"-2147483648", "-500", "10000000000", "2.5", "\"500\""};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        // Only price_Hero is bad and the other eight prices are valid, so the failure can come
        // from no other field.
        const std::string text =
            std::string(R"({"nodes": [{"name": "Boot", "components": [{"type": "GameDataObj", "gameData": "Boot/T",)") +
            R"( "price_Hero": )" + value +
            R"(, "price_Dress": 300, "price_Shirt": 200, "price_Pant": 200, "price_Shoe": 150, "price_Hair": 250,)"
            R"( "price_Bag": 200, "price_Necklace": 200, "price_Extra": 300}],)"
            R"( "children": [{"name": "T", "active": false, "components": [{"type": "GameData"}]}]}]})";
        engine::Log::Capture log;
        const engine::Status loaded = h.engine().loadSceneFromText("Priced", text, "Priced.json");
        EXPECT_FALSE(loaded);
        // The reason travels in the returned status alone, and the load writes nothing to the log
        // itself.
        EXPECT_THAT(log.lines(), ::testing::IsEmpty());
        // Finding the text at position 0 means that the error starts with it. The rest, which
        // depends on the value, is left open.
        EXPECT_EQ(
            loaded.error().rfind("Scene load failed: Priced.json: node \"Boot\" GameDataObj: \"price_Hero\": ", 0), 0u)
            << loaded.error();
        // No good scene was loaded in this harness before, so an instance found here could only
        // come from the failed load.
        EXPECT_EQ(GameData::Instance(), nullptr) << "no game state made from a broken bootstrap";
    }
}
