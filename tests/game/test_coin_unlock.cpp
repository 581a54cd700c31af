// A payment and what it buys are one store transaction: a crash can never take the coins
// without the unlock.
#include <gmock/gmock.h>

#include <map>
#include <variant>

#include "GameHarness.h"
#include "game/dressup/CoinUnlock.h"
#include "game/state/GameData.h"

using namespace gametest;

namespace {

// A store that writes down every set and every transaction boundary.
class RecordingPrefs : public engine::Prefs {
public:
    std::vector<std::string>* journal;
    explicit RecordingPrefs(std::vector<std::string>* j) : journal(j) {}

    std::int32_t getInt(std::string_view key, std::int32_t def) override {
        auto it = values_.find(std::string(key));
        return it != values_.end() && std::holds_alternative<std::int32_t>(it->second) ? std::get<std::int32_t>(it->second) : def;
    }
    float getFloat(std::string_view, float def) override { return def; }
    std::string getString(std::string_view, std::string_view def) override { return std::string(def); }
    void setInt(std::string_view key, std::int32_t v) override {
        values_[std::string(key)] = v;
        journal->push_back(std::string(key) + "=" + std::to_string(v));
    }
    void setFloat(std::string_view, float) override {}
    void setString(std::string_view, std::string_view) override {}
    bool has(std::string_view key) override { return values_.count(std::string(key)) > 0; }
    void remove(std::string_view key) override { values_.erase(std::string(key)); }
    std::vector<std::string> keys() override {
        std::vector<std::string> k;
        for (auto& [name, v] : values_) k.push_back(name);
        return k;
    }

protected:
    void begin() override { journal->push_back("begin"); }
    bool commit() override { journal->push_back("commit"); return true; }
    void rollback() override { journal->push_back("rollback"); }

private:
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

}  // namespace

TEST(CoinUnlock, PaymentAndUnlockLandInOneTransaction) {
    std::vector<std::string> journal;
    GameHarness h(std::make_unique<RecordingPrefs>(&journal));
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
