// The SQLite store on disk: what survives a restart and what the sqlite3 tool sees, many keys
// read at once beside another program, only the outermost commit written, a kill in the
// middle of transactions, and a broken file moved aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "OtherProgram.h"
#include "StoreFixtures.h"
#include "core/Log.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

using namespace storetest;  // fs, Prefs and the fixtures
using testing_fixtures::ChildProcess;
using testing_fixtures::OtherProgram;

namespace {

TEST(SqlitePrefs, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    for (const auto& c : typedCases()) {
        const std::string sub = (dir.path() / std::to_string(&c - typedCases().data())).string();
        {
            engine::Log::Capture log;
            c.set(*engine::openSqlitePrefs(sub));
        }
        auto reopened = engine::openSqlitePrefs(sub);
        expectTyped(*reopened, c);
    }
}

TEST(SqlitePrefs, CommandLineToolSeesEachValueWithItsOwnStorageClass) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    auto p = engine::openSqlitePrefs(dir.str());
    p->setInt("coin", 250);
    p->setFloat("volume", 0.1f);
    p->setString("look", "d4");

    OtherProgram raw(file);
    EXPECT_EQ(raw.query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.query("SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'coin'"), "integer 250");
    EXPECT_EQ(raw.query("SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'volume'"), "real 0.1");
    EXPECT_EQ(raw.query("SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'look'"), "text d4");

    // And what a person types in comes back typed the same way.
    ASSERT_TRUE(
        raw.exec("UPDATE prefs SET value = 7 WHERE key = 'coin';"
                 "UPDATE prefs SET value = 0.25 WHERE key = 'volume';"
                 "INSERT INTO prefs VALUES ('name', 'Mia'), ('big', 5000000000), ('digits', '12')"));
    EXPECT_EQ(p->getInt("coin"), 7);
    EXPECT_EQ(p->getFloat("volume"), 0.25f);
    EXPECT_EQ(p->getString("name"), "Mia");
    engine::Log::Capture log;
    EXPECT_EQ(p->kindOf("big"), Prefs::Kind::Unreadable);
    EXPECT_EQ(p->kindOf("digits"), Prefs::Kind::Text);
    EXPECT_TRUE(log.lines().empty()) << "asking what a key holds says nothing";
    EXPECT_EQ(p->getInt("big", -1), -1);  // does not fit an int
    EXPECT_EQ(p->getInt("digits", -1), -1);
    EXPECT_EQ(p->getInt("digits", -1), -1);
    EXPECT_EQ(p->getString("coin", "none"), "none");
    EXPECT_THAT(
        log.lines(),
        testing::ElementsAre(
            "Preferences: \"big\" holds 5000000000, too big for a whole number of the game; it counts as absent",
            "Preferences: \"digits\" holds text where a whole number is read; it counts as absent",
            "Preferences: \"coin\" holds a whole number where text is read; it counts as absent"))
        << "each key said once";
}

TEST(SqlitePrefs, ManyKeysReadAtOnceSeeWhatAnotherProgramWroteAsKeyByKeyReadsDo) {
    TempDir dir;
    auto p = engine::openSqlitePrefs(dir.str());
    p->setInt("numOfHero", 2);
    OtherProgram raw(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(
        raw.exec("INSERT INTO prefs VALUES ('big', 5000000000), ('blob', x'00ff'), ('digits', '12'), ('real', 2.5),"
                 "('whole', 2.0)"));
    const std::vector<std::string> keys = {"big", "blob", "digits", "real", "whole", "numOfHero", "none"};
    using K = Prefs::Kind;
    engine::Log::Capture log;
    EXPECT_EQ(p->readMany(keys), (std::vector<Prefs::Value>{{K::Unreadable},
                                                            {K::Unreadable},
                                                            {K::Text, 0, 0, "12"},
                                                            {K::Float, 0, 2.5f},
                                                            {K::Float, 0, 2.0f},
                                                            {K::Int, 2},
                                                            {}}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(p->readMany(keys), readKeyByKey(*p, keys));
    // No read transaction is left open: another program can still write and checkpoint.
    ASSERT_TRUE(raw.exec("UPDATE prefs SET value = 5 WHERE key = 'numOfHero'; PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_EQ(raw.query("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    EXPECT_EQ(p->readMany({"numOfHero"}), (std::vector<Prefs::Value>{{K::Int, 5}}));
}

// Another program raises every value by one in one statement while the game reads them all
// at once: the game sees them all before it, or all after it, never some of each.
TEST(SqlitePrefs, ManyKeysReadAtOnceAreOneSnapshotWhileAnotherProgramWrites) {
    TempDir dir;
    std::vector<std::string> keys;
    {
        auto p = engine::openSqlitePrefs(dir.str());
        Prefs::Transaction t(*p);
        for (int i = 0; i < 2000; ++i) p->setInt(keys.emplace_back("look." + std::to_string(i)), 0);
        ASSERT_TRUE(t.commit());
    }
    constexpr int kRounds = 20;
    ChildProcess other([&](ChildProcess& self) {
        OtherProgram db(dir.path() / "prefs.sqlite3");
        for (char go = 0; self.hear(go);)
            if (!db.exec("UPDATE prefs SET value = value + 1") || !self.say(go)) return 1;
        return 0;
    });
    ASSERT_TRUE(other.started());
    auto p = engine::openSqlitePrefs(dir.str());
    for (int round = 0; round < kRounds; ++round) {
        char go = 'x';
        ASSERT_TRUE(other.say(go));  // the update starts as the read does
        const std::vector<Prefs::Value> values = p->readMany(keys);
        ASSERT_TRUE(other.hear(go));
        ASSERT_EQ(values.size(), keys.size());
        const auto differs = std::find_if(values.begin(), values.end(),
                                          [&](const Prefs::Value& v) { return v.number != values[0].number; });
        EXPECT_EQ(differs, values.end()) << "round " << round << ": " << keys[size_t(differs - values.begin())]
                                         << " read after the update, " << keys[0] << " before it";
    }
    EXPECT_EQ(p->getInt("look.0"), kRounds);
}

TEST(SqlitePrefs, OnlyTheOutermostCommitReachesTheFile) {
    TempDir dir;
    auto p = engine::openSqlitePrefs(dir.str());
    OtherProgram raw(dir.path() / "prefs.sqlite3");
    {
        Prefs::Transaction outer(*p);
        p->setInt("coin", 1);
        {
            Prefs::Transaction inner(*p);
            p->setInt("unlock", 1);
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), "0");
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), "2");
}

// A child process runs transactions of 15 look keys and a counter until it is killed.
// Every transaction the file holds afterwards must be whole, and none the child saw
// committed may be missing.
TEST(SqlitePrefs, KilledInTheMiddleOfTransactionsLeavesEachCommittedOneWhole) {
    TempDir dir;
    constexpr int kKeys = 15;
    int lastReported = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess child([&](ChildProcess& self) {
            auto p = engine::openSqlitePrefs(dir.str());
            for (int n = p->getInt("counter") + 1;; ++n) {
                Prefs::Transaction t(*p);
                for (int i = 0; i < kKeys; ++i) p->setInt("look." + std::to_string(i), n);
                p->setInt("counter", n);
                if (!t.commit()) return 2;
                if (!self.say(n)) return 1;
            }
        });
        ASSERT_TRUE(child.started());
        // Let it commit a few, then kill it at a different moment each round.
        int n = 0;
        for (int seen = 0; seen < 5 + round * 7 && child.hear(n); ++seen) lastReported = n;
        usleep(static_cast<useconds_t>(300 * round));
        child.kill();
        const int status = child.wait();
        while (child.hear(n)) lastReported = n;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto p = engine::openSqlitePrefs(dir.str());
        const int counter = p->getInt("counter");
        EXPECT_GE(counter, lastReported);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(p->getInt("look." + std::to_string(i)), counter) << "key " << i;
    }
}

// A file that is not a valid database, or not this game's, is moved aside with its bytes
// untouched (a database of another program keeps its own journal mode), and the game
// starts with a fresh store.
TEST(SqlitePrefs, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
    const auto truncatedDatabase = [](const fs::path& file) {
        {
            auto p = engine::openSqlitePrefs(file.parent_path().string());
            Prefs::Transaction t(*p);
            for (int i = 0; i < 3000; ++i) p->setString("look." + std::to_string(i), std::string(40, 'x'));
            EXPECT_TRUE(t.commit());
        }
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"text", [](const fs::path& f) { writeFile(f, "coin=250\nlook=d4\n"); }},
        {"binary garbage",
         [](const fs::path& f) {
             std::string bytes(8192, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
             writeFile(f, bytes);
         }},
        {"SQLite header over garbage",
         [](const fs::path& f) { writeFile(f, "SQLite format 3" + std::string(1, '\0') + std::string(4080, '\x5a')); }},
        {"truncated database", truncatedDatabase},
        {"another program's database",
         [](const fs::path& f) {
             OtherProgram other(f);
             other.exec(
                 "PRAGMA journal_mode = DELETE; CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
                 "INSERT INTO notes(text) VALUES ('keep me')");
         }},
        {"a prefs table of another shape",
         [](const fs::path& f) { OtherProgram(f).exec("CREATE TABLE prefs(name TEXT, setting INTEGER)"); }},
    };
    const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        c.make(file);
        writeFile(dir.path() / "prefs.sqlite3-wal", "stale log");
        const std::string bytes = readFile(file);

        engine::Log::Capture log;
        auto p = engine::openSqlitePrefs(dir.str());

        fs::path aside;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (std::regex_match(entry.path().filename().string(), asideName)) aside = entry.path();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_EQ(readFile(aside.string() + "-wal"), "stale log");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], testing::HasSubstr(file.string()));
        EXPECT_THAT(log.lines()[0], testing::HasSubstr(aside.string()));

        EXPECT_EQ(p->getInt("coin", 5), 5);
        EXPECT_TRUE(p->keys().empty());
        // The fresh store is a real file again.
        p->setInt("coin", 9);
        p.reset();
        EXPECT_EQ(engine::openSqlitePrefs(dir.str())->getInt("coin"), 9);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
