// The preferences store: typed values, transaction scopes, and for the SQLite store what
// survives a restart, a kill in the middle of a transaction and a broken file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "OtherProgram.h"
#include "RunBinary.h"
#include "SmallDisk.h"
#include "StoreDouble.h"
#include "core/Log.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;
using testing_fixtures::ChildProcess;
using testing_fixtures::OtherProgram;

namespace {

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "glimmer-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---------------------------------------------------------------------------------------
// Typed values: one table, run against both stores.

constexpr std::int32_t kIntDef = -77;
constexpr float kFloatDef = -7.5f;
const char* const kTextDef = "<default>";

struct TypedCase {
    const char* name;
    std::function<void(Prefs&)> set;
    std::int32_t asInt;  // what each typed read of "k" gives afterwards
    float asFloat;
    std::string asText;
    bool present;
};

const std::vector<TypedCase>& typedCases() {
    static const std::vector<TypedCase> cases = {
        {"int", [](Prefs& p) { p.setInt("k", 42); }, 42, kFloatDef, kTextDef, true},
        {"int zero", [](Prefs& p) { p.setInt("k", 0); }, 0, kFloatDef, kTextDef, true},
        {"int min", [](Prefs& p) { p.setInt("k", INT32_MIN); }, INT32_MIN, kFloatDef, kTextDef, true},
        {"int max", [](Prefs& p) { p.setInt("k", INT32_MAX); }, INT32_MAX, kFloatDef, kTextDef, true},
        {"float", [](Prefs& p) { p.setFloat("k", 0.1f); }, kIntDef, 0.1f, kTextDef, true},
        {"whole float stays a float", [](Prefs& p) { p.setFloat("k", 3.0f); }, kIntDef, 3.0f, kTextDef, true},
        {"float max", [](Prefs& p) { p.setFloat("k", 3.4028235e38f); }, kIntDef, 3.4028235e38f, kTextDef, true},
        {"float tiny", [](Prefs& p) { p.setFloat("k", 1.17549435e-38f); }, kIntDef, 1.17549435e-38f, kTextDef, true},
        {"float odd digits", [](Prefs& p) { p.setFloat("k", 16777215.0f / 3.0f); }, kIntDef, 16777215.0f / 3.0f,
         kTextDef, true},
        {"float infinity", [](Prefs& p) { p.setFloat("k", INFINITY); }, kIntDef, INFINITY, kTextDef, true},
        {"NaN is refused", [](Prefs& p) { p.setFloat("k", NAN); }, kIntDef, kFloatDef, kTextDef, false},
        {"text", [](Prefs& p) { p.setString("k", "Deco\\dresses\\d4"); }, kIntDef, kFloatDef, "Deco\\dresses\\d4",
         true},
        {"text that looks like a number", [](Prefs& p) { p.setString("k", "12"); }, kIntDef, kFloatDef, "12", true},
        {"empty text is a value", [](Prefs& p) { p.setString("k", ""); }, kIntDef, kFloatDef, "", true},
        {"text with quotes and non-ASCII", [](Prefs& p) { p.setString("k", "it's \"Ünïcødé\" ✨"); }, kIntDef, kFloatDef,
         "it's \"Ünïcødé\" ✨", true},
        {"text with a zero byte", [](Prefs& p) { p.setString("k", std::string("a\0b", 3)); }, kIntDef, kFloatDef,
         std::string("a\0b", 3), true},
        {"later set of another type wins",
         [](Prefs& p) {
             p.setInt("k", 5);
             p.setString("k", "five");
         },
         kIntDef, kFloatDef, "five", true},
        {"removed",
         [](Prefs& p) {
             p.setInt("k", 5);
             p.remove("k");
         },
         kIntDef, kFloatDef, kTextDef, false},
        {"never set", [](Prefs&) {}, kIntDef, kFloatDef, kTextDef, false},
    };
    return cases;
}

void expectTyped(Prefs& p, const TypedCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.getInt("k", kIntDef), c.asInt);
    EXPECT_EQ(p.getFloat("k", kFloatDef), c.asFloat);  // exact: floats come back bit for bit
    EXPECT_EQ(p.getString("k", kTextDef), c.asText);
    EXPECT_EQ(p.has("k"), c.present);
    const Prefs::Kind kind = !c.present                  ? Prefs::Kind::Absent
                             : c.asInt != kIntDef        ? Prefs::Kind::Int
                             : !(c.asFloat == kFloatDef) ? Prefs::Kind::Float
                                                         : Prefs::Kind::Text;
    EXPECT_EQ(p.kindOf("k"), kind);
    EXPECT_EQ(p.keys(), c.present ? std::vector<std::string>{"k"} : std::vector<std::string>{});
}

enum class Kind { Memory, Sqlite };

class EveryStore : public testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<Prefs> make() {
        return GetParam() == Kind::Memory ? std::make_unique<testing_fixtures::StoreDouble>()
                                          : engine::openSqlitePrefs(dir_.str());
    }
    TempDir dir_;
};

TEST_P(EveryStore, ValuesKeepTheirType) {
    for (const auto& c : typedCases()) {
        TempDir dir;
        auto p = GetParam() == Kind::Memory ? std::make_unique<testing_fixtures::StoreDouble>()
                                            : engine::openSqlitePrefs(dir.str());
        engine::Log::Capture log;
        c.set(*p);
        expectTyped(*p, c);
    }
}

TEST_P(EveryStore, KeysAreListedSorted) {
    auto p = make();
    for (const char* k : {"coin", "Look.2", "look.10", "look.2", "BGM"}) p->setInt(k, 1);
    p->remove("look.10");
    p->remove("missing");
    EXPECT_EQ(p->keys(), (std::vector<std::string>{"BGM", "Look.2", "coin", "look.2"}));
    EXPECT_EQ(p->keyCount(), 4u);
    for (auto [limit, counted] : {std::pair<size_t, size_t>{0, 0}, {3, 3}, {4, 4}, {5, 4}, {SIZE_MAX, 4}})
        EXPECT_EQ(p->keyCountUpTo(limit), counted) << "up to " << limit;
}

TEST_P(EveryStore, KeysWithAPrefixAreExactlyThoseThatBeginWithIt) {
    auto p = make();
    const std::string ff = "\xff";
    const std::vector<std::string> stored = {"EXTRA_SP1_ID_0",
                                             "EXTRA_SP1_ID_10",
                                             "EXTRA_SP11_ID_0",
                                             "EXTRA_SP1_ID",
                                             "EXTRA_SP1_IE",
                                             "a" + ff,
                                             "a" + ff + ff + "b",
                                             "b",
                                             "a"};
    for (const std::string& k : stored) p->setInt(k, 1);
    const struct {
        std::string prefix;
        std::vector<std::string> keys;
    } cases[] = {
        {"EXTRA_SP1_ID_", {"EXTRA_SP1_ID_0", "EXTRA_SP1_ID_10"}},
        {"EXTRA_SP1_ID", {"EXTRA_SP1_ID", "EXTRA_SP1_ID_0", "EXTRA_SP1_ID_10"}},
        {"EXTRA_SP2", {}},
        {"a" + ff, {"a" + ff, "a" + ff + ff + "b"}},  // no text comes after every one of them
        {"a" + ff + ff, {"a" + ff + ff + "b"}},
        {"", p->keys()},
    };
    for (const auto& c : cases) EXPECT_EQ(p->keysWithPrefix(c.prefix), c.keys) << c.prefix;
}

// What a read of each key on its own gives: its kind, then a read of that kind.
std::vector<Prefs::Value> readKeyByKey(Prefs& p, const std::vector<std::string>& keys) {
    std::vector<Prefs::Value> out;
    for (const std::string& k : keys) {
        Prefs::Value v(p.kindOf(k));
        if (v.kind == Prefs::Kind::Int) v.number = p.getInt(k, kIntDef);
        if (v.kind == Prefs::Kind::Float) v.real = p.getFloat(k, kFloatDef);
        if (v.kind == Prefs::Kind::Text) v.text = p.getString(k, kTextDef);
        out.push_back(v);
    }
    return out;
}

TEST_P(EveryStore, ManyKeysReadAtOnceGiveWhatReadingThemOneByOneGives) {
    using K = Prefs::Kind;
    auto p = make();
    p->setInt("numOfHero", 3);
    p->setInt("low", INT32_MIN);
    p->setString("BODY1", "body1");
    p->setString("BODY3", "");
    p->setString("HAIR1", "h\xc3\xa9 \"x\"");
    p->setFloat("EXTRA_POSX1_ID_0", -0.1f);
    p->setInt("DRESS1", 4);  // a name's key holding a number
    p->setString("gone", "x");
    p->remove("gone");
    const struct {
        const char* name;
        std::vector<std::string> keys;
        std::vector<Prefs::Value> values;
    } cases[] = {
        {"nothing asked", {}, {}},
        {"each kind",
         {"numOfHero", "low", "BODY1", "BODY3", "HAIR1", "EXTRA_POSX1_ID_0"},
         {{K::Int, 3},
          {K::Int, INT32_MIN},
          {K::Text, 0, 0, "body1"},
          {K::Text},
          {K::Text, 0, 0, "h\xc3\xa9 \"x\""},
          {K::Float, 0, -0.1f}}},
        {"gaps and a removed key", {"BODY2", "BODY1", "gone", ""}, {{}, {K::Text, 0, 0, "body1"}, {}, {}}},
        {"the wrong kind keeps its own", {"DRESS1"}, {{K::Int, 4}}},
        {"a key asked twice", {"BODY1", "BODY1"}, {{K::Text, 0, 0, "body1"}, {K::Text, 0, 0, "body1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Capture log;
        EXPECT_EQ(p->readMany(c.keys), c.values);
        EXPECT_TRUE(log.lines().empty()) << "a bulk read says nothing, as kindOf does";
        EXPECT_EQ(p->readMany(c.keys), readKeyByKey(*p, c.keys));
    }
    // Inside a scope the values it set are read, and a scope dropped takes them away again.
    {
        Prefs::Transaction tx(*p);
        p->setString("BODY2", "body2");
        p->remove("BODY1");
        EXPECT_EQ(p->readMany({"BODY1", "BODY2"}), (std::vector<Prefs::Value>{{}, {K::Text, 0, 0, "body2"}}));
    }
    EXPECT_EQ(p->readMany({"BODY1", "BODY2"}), (std::vector<Prefs::Value>{{K::Text, 0, 0, "body1"}, {}}));
    p->setInt("coin", 9);
    EXPECT_EQ(p->getInt("coin"), 9) << "the store still writes after a bulk read";
}

TEST_P(EveryStore, ScopeEndingWithoutCommitDropsItsChanges) {
    auto p = make();
    p->setInt("coin", 100);
    p->setString("look", "d4");
    {
        Prefs::Transaction t(*p);
        p->setInt("coin", 40);
        p->remove("look");
        p->setString("unlock.DRESS", "d7");
        EXPECT_EQ(p->getInt("coin"), 40);  // the scope sees its own changes
        EXPECT_FALSE(p->has("look"));
    }
    EXPECT_EQ(p->getInt("coin"), 100);
    EXPECT_EQ(p->getString("look"), "d4");
    EXPECT_FALSE(p->has("unlock.DRESS"));

    {
        Prefs::Transaction t(*p);
        p->setInt("coin", 40);
        p->setString("unlock.DRESS", "d7");
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(p->getInt("coin"), 40);
    EXPECT_EQ(p->getString("unlock.DRESS"), "d7");
}

TEST_P(EveryStore, NestedScopes) {
    struct Case {
        const char* name;
        bool innerCommits, outerCommits;
        bool outerKept, innerKept;
    };
    const Case cases[] = {
        {"both commit", true, true, true, true},
        {"inner dropped, outer commits", false, true, true, false},
        {"inner commits, outer dropped", true, false, false, false},
        {"both dropped", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = make();
        for (const char* k : {"outer", "inner", "both"}) p->remove(k);
        p->setInt("both", 1);
        {
            Prefs::Transaction outer(*p);
            p->setInt("outer", 1);
            p->setInt("both", 2);
            {
                Prefs::Transaction inner(*p);
                p->setInt("inner", 1);
                p->setInt("both", 3);
                if (c.innerCommits) {
                    EXPECT_TRUE(inner.commit());
                }
            }
            EXPECT_EQ(p->getInt("both"), c.innerCommits ? 3 : 2);
            if (c.outerCommits) {
                EXPECT_TRUE(outer.commit());
            }
        }
        EXPECT_EQ(p->has("outer"), c.outerKept);
        EXPECT_EQ(p->has("inner"), c.innerKept);
        EXPECT_EQ(p->getInt("both"), c.innerKept ? 3 : c.outerKept ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, EveryStore, testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

// ---------------------------------------------------------------------------------------
// The tests' store in memory, where a test says it fails.

TEST(StoreDouble, FailsWhereTheTestSaysAndKeepsNothingOfWhatFailed) {
    using testing_fixtures::StoreDouble;
    struct Case {
        const char* name;
        std::function<void(StoreDouble&)> fault;
        std::function<std::vector<bool>(StoreDouble&)> change;  // what each commit() said
        std::vector<bool> commits;
        std::vector<std::string> keys;  // after it: "KEY=VALUE" of every int key
        int writes;
    };
    auto oneScope = [](StoreDouble& p) {
        Prefs::Transaction t(p);
        p.setInt("coin", 40);
        p.setInt("unlockHair", 1);
        p.setInt("charUnLock4", 1);
        return std::vector<bool>{t.commit()};
    };
    auto twoScopes = [](StoreDouble& p) {
        std::vector<bool> said;
        for (const char* key : {"unlockHair", "charUnLock4"}) {
            Prefs::Transaction t(p);
            p.setInt("coin", p.getInt("coin") - 10);
            p.setInt(key, 1);
            said.push_back(t.commit());
        }
        return said;
    };
    const Case cases[] = {
        {"nothing fails", [](StoreDouble&) {}, oneScope, {true}, {"charUnLock4=1", "coin=40", "unlockHair=1"}, 3},
        {"every change refused, in a scope",
         [](StoreDouble& p) { p.refuse = true; },
         oneScope,
         {false},
         {"coin=100"},
         0},
        {"every change refused, outside one",
         [](StoreDouble& p) { p.refuse = true; },
         [](StoreDouble& p) {
             p.setInt("coin", 40);
             p.remove("coin");
             return std::vector<bool>{};
         },
         {},
         {"coin=100"},
         0},
        {"the second set of a scope fails",
         [](StoreDouble& p) { p.failSetAt = 2; },
         oneScope,
         {false},
         {"coin=100"},
         0},
        {"a set outside a scope fails, the next lands",
         [](StoreDouble& p) { p.failSetAt = 1; },
         [](StoreDouble& p) {
             p.setInt("coin", 40);
             p.setInt("unlockHair", 1);
             return std::vector<bool>{};
         },
         {},
         {"coin=100", "unlockHair=1"},
         1},
        {"the second commit fails",
         [](StoreDouble& p) { p.failCommitAt = 2; },
         twoScopes,
         {true, false},
         {"coin=90", "unlockHair=1"},
         2},
        {"a set of an inner scope fails",
         [](StoreDouble& p) { p.failSetAt = 2; },
         [](StoreDouble& p) {
             Prefs::Transaction outer(p);
             p.setInt("coin", 40);
             bool inner = true;
             {
                 Prefs::Transaction t(p);
                 p.setInt("unlockHair", 1);
                 p.setInt("charUnLock4", 1);
                 inner = t.commit();
             }
             return std::vector<bool>{inner, outer.commit()};
         },
         {false, true},
         {"coin=40"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDouble p;
        p.setInt("coin", 100);
        p.writes = 0;
        c.fault(p);
        EXPECT_EQ(c.change(p), c.commits);
        std::vector<std::string> keys;
        for (const auto& k : p.keys()) keys.push_back(k + "=" + std::to_string(p.getInt(k)));
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(p.writes, c.writes);
    }
}

TEST(StoreDouble, JournalSaysWhatWasAskedInOrder) {
    testing_fixtures::StoreDouble p;
    p.setString("PlayDate", "2026-03-01 10:00:00");
    {
        Prefs::Transaction t(p);
        p.setFloat("volume", 0.1f);
        p.remove("PlayDate");
    }
    p.refuse = true;
    {
        Prefs::Transaction t(p);
        p.setInt("coin", 1100);
        EXPECT_FALSE(t.commit());
    }
    EXPECT_THAT(p.journal, testing::ElementsAre("PlayDate=2026-03-01 10:00:00", "begin", "volume=0.1", "-PlayDate",
                                                "rollback", "begin", "coin=1100", "refused"));
    EXPECT_EQ(p.getString("PlayDate"), "2026-03-01 10:00:00");
    EXPECT_EQ(p.keys(), std::vector<std::string>{"PlayDate"});
}

// ---------------------------------------------------------------------------------------
// The SQLite store on disk.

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

// The store as the game leaves it: 700 coins, character 3 locked.
void writeProgress(const std::string& dir) {
    auto p = engine::openSqlitePrefs(dir);
    p->setInt("coin", 700);
    p->setInt("charUnLock3", 0);
}

// A store that cannot be opened for writing for another reason than its mode: what is
// stored is read and every change refused; with nothing that can be read, the defaults, and
// every change refused too. Never a store whose commits say kept what the disk never got.
// Each case runs in a child process, where its fixture is real: a full tmpfs, the sqlite3
// tool holding the file across the open, a data dir that is a file.
TEST(SqlitePrefs, AStoreThatCannotBeWrittenShowsWhatIsStoredAndRefusesEveryChange) {
    struct Case {
        const char* name;
        // In the child: makes the situation around the data dir `data`, whose store holds
        // what the folder `stored` holds. Empty when done, else why it could not be.
        std::function<std::string(const fs::path& data, const fs::path& stored)> arrange;
        bool showsStored;  // the stored values are read, else the defaults
        const char* line;  // in the one log line
    };
    std::unique_ptr<e2e::Piped> holder;  // the sqlite3 tool, in the child that holds it
    // The sqlite3 tool inside BEGIN EXCLUSIVE on the store, after `pragma` (a journal_mode
    // pragma, which says the mode): in the rollback journal the lock keeps readers out too (as
    // a WAL file in exclusive locking mode does), in WAL mode only other writers.
    auto heldBySqlite3 = [&](const fs::path& data, const fs::path& stored, const std::string& pragma,
                             const std::string& mode) -> std::string {
        fs::copy(stored, data, fs::copy_options::recursive);
        holder = std::make_unique<e2e::Piped>("sqlite3", data, std::vector<std::string>{"-batch", "prefs.sqlite3"});
        if (!holder->write(pragma + " BEGIN EXCLUSIVE; SELECT 'held';\n")) return "no sqlite3";
        const std::string said = holder->line();
        const std::string held = holder->line();
        return said == mode && held == "held" ? "" : "sqlite3 said \"" + said + "\", \"" + held + "\"";
    };
    const Case cases[] = {
        {"a full disk",
         [](const fs::path& data, const fs::path& stored) { return testing_fixtures::becomeFullDisk(data, stored); },
         true, "could not be opened for writing"},
        {"the sqlite3 tool holding the file in the rollback journal",
         [&](const fs::path& data, const fs::path& stored) {
             return heldBySqlite3(data, stored, "PRAGMA journal_mode = DELETE;", "delete");
         },
         true, "database is locked"},
        {"the sqlite3 tool holding the file in WAL mode",
         [&](const fs::path& data, const fs::path& stored) {
             return heldBySqlite3(data, stored, "PRAGMA journal_mode;", "wal");
         },
         true, "database is locked"},
        {"the data dir is a file",
         [](const fs::path& data, const fs::path&) {
             fs::remove_all(data);
             writeFile(data, "x");
             return std::string();
         },
         false, "runs on its defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path stored = dir.path() / "stored", data = dir.path() / "data";
        writeProgress(stored.string());
        fs::create_directories(data);
        const fs::path file = data / "prefs.sqlite3";
        ChildProcess child([&](ChildProcess& self) {
            const std::string why = c.arrange(data, stored);
            if (!why.empty()) return self.say(why) ? 125 : 126;
            int failures = 0;
            // What is there to change: the store's file, or the file in the data dir's place.
            const fs::path there = fs::is_regular_file(data) ? data : file;
            const std::string bytes = readFile(there);
            {
                engine::Log::Capture log;
                engine::SqlitePrefs p(file);
                if (p.canKeepChanges() || !p.readOnly() || p.onDisk() != c.showsStored) failures |= 1;
                if (c.showsStored ? p.getInt("coin") != 700 || p.getInt("charUnLock3", 5) != 0
                                  : p.getInt("coin", 5) != 5 || !p.keys().empty())
                    failures |= 2;
                {
                    Prefs::Transaction t(p);
                    p.setInt("coin", 200);
                    p.setInt("charUnLock3", 1);
                    if (t.commit()) failures |= 4;
                }
                p.setInt("coin", 1);
                p.setInt("numOfHero", 1);
                if (p.getInt("coin", 5) != (c.showsStored ? 700 : 5) || p.has("numOfHero")) failures |= 8;
                if (log.lines().size() != 1 || !log.containsPart(file.string()) || !log.containsPart(c.line))
                    failures |= 16;
            }
            // Nothing reached the file, and no change waits in a log beside it.
            if (readFile(there) != bytes || !readFile(file.string() + "-wal").empty()) failures |= 32;
            holder.reset();
            return failures;
        });
        ASSERT_TRUE(child.started());
        const std::string why = child.hearAll();
        const int status = child.wait();
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 125) << "the fixture could not be made: " << why;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: every change refused, 2: the stored values or the defaults read, "
                                             "4: transaction refused, 8: sets refused, 16: one log line, "
                                             "32: the file unchanged";
    }
}

// A write that fails while the game runs (the disk is full) is one log line and keeps
// nothing: a set on its own leaves the value as it was, and a transaction in which any
// change failed keeps none of its changes, whatever came after. Each case runs in a child
// process whose file size limit stands in for a full disk.
TEST(SqlitePrefs, FailedWriteIsOneLineAndChangesNothing) {
    struct Case {
        const char* name;
        rlim_t limit;                        // the file size limit, in bytes
        std::function<bool(Prefs&)> change;  // true when the store says it was kept
        const char* line;                    // in the one log line
    };
    const Case cases[] = {
        {"a set on its own", 1,
         [](Prefs& p) {
             p.setInt("coin", 250);
             return p.getInt("coin") == 250;
         },
         "\"coin\""},
        {"a transaction whose commit cannot be written", 1,
         [](Prefs& p) {
             Prefs::Transaction t(p);
             for (int i = 0; i < 200; ++i) p.setString("look." + std::to_string(i), std::string(100, 'x'));
             p.setInt("coin", 250);
             return t.commit();
         },
         "save a transaction"},
        // More than SQLite's page cache holds: it writes pages out before the commit, and
        // the limit fails one of those sets. The sets after it must not land either.
        {"a set that fails in the middle of a transaction", 1 << 20,
         [](Prefs& p) {
             Prefs::Transaction t(p);
             for (int i = 0; i < 400; ++i) p.setString("look." + std::to_string(i), std::string(10000, 'x'));
             p.setInt("coin", 250);
             p.setString("look.last", "after the failure");
             return t.commit();
         },
         "\"look."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ChildProcess child([&](ChildProcess&) {
            auto p = engine::openSqlitePrefs(dir.str());
            p->setInt("coin", 100);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            int failures = 0;
            engine::Log::Capture log;
            if (c.change(*p)) failures |= 1;
            if (log.lines().size() != 1 || log.lines()[0].find(c.line) == std::string::npos) failures |= 2;
            if (p->getInt("coin") != 100 || !p->keysWithPrefix("look.").empty()) failures |= 4;
            return failures;
        });
        ASSERT_TRUE(child.started());
        const int status = child.wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: said to be kept, 2: one log line, 4: nothing changed";
        auto p = engine::openSqlitePrefs(dir.str());
        EXPECT_EQ(p->getInt("coin"), 100);
        EXPECT_EQ(p->keys(), std::vector<std::string>{"coin"});
    }
}

// ---------------------------------------------------------------------------------------
// Another program holding the store: a second SQLite connection with the write lock, as
// the sqlite3 tool's BEGIN EXCLUSIVE takes it.

TEST(SqlitePrefs, TransactionThatCannotBeginKeepsNothingAndTheBusyStoreIsSaidOnce) {
    TempDir dir;
    writeProgress(dir.str());
    auto p = engine::openSqlitePrefs(dir.str());
    OtherProgram other(dir.path() / "prefs.sqlite3");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    engine::Log::Capture log;
    struct Case {
        const char* name;
        std::function<bool(Prefs&)> pay;  // the payment; true when the store says it was kept
    };
    const Case cases[] = {
        {"a payment",
         [](Prefs& s) {
             Prefs::Transaction t(s);
             s.setInt("coin", 200);
             s.setInt("charUnLock3", 1);
             return t.commit();
         }},
        {"a payment inside an outer scope",
         [](Prefs& s) {
             Prefs::Transaction outer(s);
             s.setInt("coin", 200);
             Prefs::Transaction inner(s);
             s.setInt("charUnLock3", 1);
             const bool innerKept = inner.commit();
             return outer.commit() || innerKept;
         }},
        {"a set on its own",
         [](Prefs& s) {
             s.setInt("coin", 200);
             return s.getInt("coin") == 200;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.pay(*p));
        EXPECT_EQ(p->getInt("coin"), 700);
        EXPECT_EQ(p->getInt("charUnLock3"), 0);
    }
    ASSERT_EQ(log.lines().size(), 1u) << "said once, however many calls it refuses";
    EXPECT_THAT(log.lines()[0], testing::HasSubstr("held by another program"));

    // Nothing went out behind the lock: once it is gone the file holds what it held.
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'coin'"), "700");
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "0");

    // Free again: the next payment lands whole, and a later hold is a new line.
    EXPECT_TRUE(cases[0].pay(*p));
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'coin'"), "200");
    EXPECT_EQ(other.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "1");
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(cases[0].pay(*p));
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(log.lines().size(), 2u);
}

// A lock that passes (another program opening or checkpointing the file as the game
// starts) is waited for at start-up: the store opens on its file, not as a session store.
TEST(SqlitePrefs, ALockHeldForAMomentAtStartUpIsWaitedFor) {
    TempDir dir;
    writeProgress(dir.str());
    auto other = std::make_unique<OtherProgram>(dir.path() / "prefs.sqlite3");
    // In exclusive locking mode even readers are kept out until the connection closes.
    ASSERT_TRUE(other->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.reset();
    });
    engine::Log::Capture log;
    engine::SqlitePrefs p(dir.path() / "prefs.sqlite3");
    letGo.join();
    EXPECT_TRUE(p.onDisk());
    EXPECT_EQ(p.getInt("coin"), 700);
    EXPECT_TRUE(log.lines().empty());
}

// The lock is let go right after the payment failed to begin, and the game is killed
// between its two sets: the file never holds the payment without the unlock. (The child
// forks before the parent opens its connection: SQLite's locks do not survive a fork.)
TEST(SqlitePrefs, KilledAfterAFailedBeginLeavesNoPaymentWithoutItsUnlock) {
    TempDir dir;
    writeProgress(dir.str());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess child([&](ChildProcess& self) {
            engine::Log::Capture quiet;
            char step = 0;
            if (!self.hear(step)) return 1;  // the lock is held now
            auto p = engine::openSqlitePrefs(dir.str());
            Prefs::Transaction t(*p);  // fails
            if (!self.say(step) || !self.hear(step)) return 1;
            p->setInt("coin", 200);
            if (!self.say(step)) return 1;
            pause();  // killed before the unlock is set
            p->setInt("charUnLock3", 1);
            return t.commit() ? 0 : 2;
        });
        ASSERT_TRUE(child.started());
        {
            OtherProgram other(dir.path() / "prefs.sqlite3");
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
            char step = 'x';
            ASSERT_TRUE(child.say(step));
            ASSERT_TRUE(child.hear(step));
            ASSERT_TRUE(other.exec("ROLLBACK"));
        }
        char step = 'x';
        ASSERT_TRUE(child.say(step));
        ASSERT_TRUE(child.hear(step));
        child.kill();
        child.wait();

        OtherProgram after(dir.path() / "prefs.sqlite3");
        EXPECT_EQ(after.query("SELECT value FROM prefs WHERE key = 'coin'"), "700");
        EXPECT_EQ(after.query("SELECT value FROM prefs WHERE key = 'charUnLock3'"), "0");
    }
}

// ---------------------------------------------------------------------------------------
// A store that can only be read, with real file modes. Root may write anything, so when
// the tests run as root the store is opened in a child that has become "nobody".

// Runs fn in a child process as "nobody" (or as this user when it is not root), dir and
// what it holds made its own, and gives its exit code; -1 when the child could not run.
int asPlainUser(const fs::path& dir, const std::function<int()>& fn) {
    if (geteuid() == 0) {
        const passwd* user = ChildProcess::nobody();
        if (!user) return -1;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (lchown(entry.path().c_str(), user->pw_uid, user->pw_gid) != 0) return -1;
        if (lchown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) return -1;
    }
    ChildProcess child([&](ChildProcess&) { return fn(); }, ChildProcess::As::PlainUser);
    return child.exitCode();
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SqlitePrefs, ReadOnlyFileIsReadAndEveryChangeRefusedWithOneLine) {
    struct Case {
        const char* name;
        bool fileReadOnly, folderReadOnly;
        bool leaveLog;  // the last writer was killed: its log is still beside the file
    };
    const Case cases[] = {
        {"file mode 444", true, false, false},
        {"folder mode 555", false, true, false},
        {"both", true, true, false},
        {"file mode 444 with a log left beside it", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        if (c.leaveLog) {
            // A writer killed after its last change: the change is only in the log.
            ChildProcess writer([&](ChildProcess&) {
                writeProgress(dir.str());
                auto p = engine::openSqlitePrefs(dir.str());
                p->setInt("coin", 700);
                kill(getpid(), SIGKILL);
                return 0;
            });
            ASSERT_TRUE(writer.started());
            writer.wait();
            ASSERT_TRUE(fs::exists(dir.path() / "prefs.sqlite3-wal"));
        } else {
            writeProgress(dir.str());
        }
        if (c.fileReadOnly)
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::vector<std::string> before = filesIn(dir.path());
        const std::string bytes = readFile(file);
        const int result = asPlainUser(dir.path(), [&] {
            if (c.folderReadOnly) chmod(dir.path().c_str(), 0555);
            int failures = 0;
            engine::Log::Capture log;
            engine::SqlitePrefs p(file);
            if (!p.onDisk() || !p.readOnly() || p.canKeepChanges()) failures |= 1;
            if (p.getInt("coin") != 700 || p.getInt("charUnLock3", 5) != 0) failures |= 2;
            {
                Prefs::Transaction t(p);
                p.setInt("coin", 200);
                p.setInt("charUnLock3", 1);
                if (t.commit()) failures |= 4;
            }
            p.setInt("coin", 1);
            p.remove("charUnLock3");
            if (p.getInt("coin") != 700 || !p.has("charUnLock3")) failures |= 8;
            if (log.lines().size() != 1 || !log.containsPart(file.string())) failures |= 16;
            return failures;
        });
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(result, 0) << "bit 1: opened read-only, 2: stored values read, 4: transaction refused, "
                                "8: sets refused, 16: one log line";
        EXPECT_EQ(readFile(file), bytes);
        EXPECT_EQ(filesIn(dir.path()), before) << "nothing made beside it";
    }
}

}  // namespace
