// The preferences store's promises, kept by both stores alike: typed values, sorted keys and
// prefixes, many keys read at once, transaction scopes dropped or nested.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoreDouble.h"
#include "StoreFixtures.h"
#include "core/Log.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"

using namespace storetest;  // fs, Prefs and the fixtures

namespace {

// Runs one set of checks on a store in memory and on one kept by SQLite in a temporary directory,
// so a difference between the two shows up as a failure of one of them. The test parameter picks
// the store, and the tests then work through the Prefs interface alone. Changes made in a
// Transaction last only if it commits and any scope around it commits too.
enum class Kind { Memory, Sqlite };

class EveryStore : public testing::TestWithParam<Kind> {
protected:
    // Sqlite stores made by one test all open the same directory, so a second call finds what the
    // first one stored; a Memory store is a new object each time.
    std::unique_ptr<Prefs> make() {
        return GetParam() == Kind::Memory ? std::make_unique<testing_fixtures::StoreDouble>()
                                          : engine::openSqlitePrefs(dir_.str());
    }
    // GoogleTest builds a new fixture for every test, so this directory is shared only by the
    // make() calls within one test.
    TempDir dir_;
};

TEST_P(EveryStore, ValuesKeepTheirType) {
    for (const auto& c : typedCases()) {
        // A directory for each case, not dir_, so that no case can read a value an earlier one
        // left on disk.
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
    // The order is by bytes, so capitals come first: "BGM", "Look.2", "coin", "look.2". "Look.2"
    // and "look.2" are two keys. Five are set and one removed, which leaves 4; removing "missing"
    // changes nothing.
    for (const char* k : {"coin", "Look.2", "look.10", "look.2", "BGM"}) p->setInt(k, 1);
    p->remove("look.10");
    p->remove("missing");
    EXPECT_EQ(p->keys(), (std::vector<std::string>{"BGM", "Look.2", "coin", "look.2"}));
    EXPECT_EQ(p->keyCount(), 4u);
    // The answer is the smaller of the limit and the 4 keys held: 3 gives 3, 5 gives 4, and
    // SIZE_MAX must not overflow on the way.
    for (auto [limit, counted] : {std::pair<size_t, size_t>{0, 0}, {3, 3}, {4, 4}, {5, 4}, {SIZE_MAX, 4}})
        EXPECT_EQ(p->keyCountUpTo(limit), counted) << "up to " << limit;
}

TEST_P(EveryStore, KeysWithAPrefixAreExactlyThoseThatBeginWithIt) {
    auto p = make();
    // The highest byte there is: a prefix ending in it has no upper bound made by raising its last
    // byte. For "a\xff" the first text past the range is "b", which is stored too and must stay
    // out.
    const std::string ff = "\xff";
    // Near misses stand beside the matches: "EXTRA_SP1_IE" is the very first text after everything
    // that begins with "EXTRA_SP1_ID", so a range that includes its upper end would list it.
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

TEST_P(EveryStore, ManyKeysReadAtOnceGiveWhatReadingThemOneByOneGives) {
    using K = Prefs::Kind;
    auto p = make();
    p->setInt("numOfHero", 3);
    p->setInt("low", INT32_MIN);
    p->setString("BODY1", "body1");
    // An empty text is still a value: it reads as Kind::Text, while the absent "BODY2" gives a
    // default Value.
    p->setString("BODY3", "");
    p->setString("HAIR1", "h\xc3\xa9 \"x\"");
    p->setFloat("EXTRA_POSX1_ID_0", -0.1f);
    p->setInt("DRESS1", 4);  // a name's key holding a number
    // Set and then removed, so it must read just like a key that was never there.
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
        // One value comes back for each key asked, in the order asked; a repeated key is answered
        // twice and an absent one keeps its place with a default Value.
        EXPECT_EQ(p->readMany(c.keys), c.values);
        EXPECT_TRUE(log.lines().empty()) << "a bulk read says nothing, as kindOf does";
        // Comes after the log check, so that nothing logged by the single reads can fail it.
        EXPECT_EQ(p->readMany(c.keys), readKeyByKey(*p, c.keys));
    }
    // Inside a scope the values it set are read, and a scope dropped takes them away again.
    {
        Prefs::Transaction tx(*p);
        p->setString("BODY2", "body2");
        p->remove("BODY1");
        EXPECT_EQ(p->readMany({"BODY1", "BODY2"}), (std::vector<Prefs::Value>{{}, {K::Text, 0, 0, "body2"}}));
    }
    // The scope ended without commit(), so the removed "BODY1" is back and "BODY2" is absent
    // again.
    EXPECT_EQ(p->readMany({"BODY1", "BODY2"}), (std::vector<Prefs::Value>{{K::Text, 0, 0, "body1"}, {}}));
    p->setInt("coin", 9);
    EXPECT_EQ(p->getInt("coin"), 9) << "the store still writes after a bulk read";
}

TEST_P(EveryStore, ScopeEndingWithoutCommitDropsItsChanges) {
    auto p = make();
    p->setInt("coin", 100);
    p->setString("look", "d4");
    {
        // Never committed, so the end of the block undoes all three kinds of change: an
        // overwritten value, a removed key and a new key.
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
        // The expected outcome: the inner scope's changes last only when both scopes commit, the
        // outer's whenever the outer one does.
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
        // In the Sqlite case make() reopens the directory the previous row wrote to, so its keys
        // have to go before this row starts.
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
            // The inner scope has ended but the outer is still open: dropping the inner one goes
            // back to the outer's 2, not to the 1 from before both.
            EXPECT_EQ(p->getInt("both"), c.innerCommits ? 3 : 2);
            if (c.outerCommits) {
                EXPECT_TRUE(outer.commit());
            }
        }
        EXPECT_EQ(p->has("outer"), c.outerKept);
        EXPECT_EQ(p->has("inner"), c.innerKept);
        // Each level leaves its own number: 3 if both committed, 2 if only the outer did, 1 if the
        // outer was dropped, even when the inner had committed.
        EXPECT_EQ(p->getInt("both"), c.innerKept ? 3 : c.outerKept ? 2 : 1);
    }
}

// Ends each test's name with the store's name in place of an index, so a failure tells which store
// broke.
INSTANTIATE_TEST_SUITE_P(Prefs, EveryStore, testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

}  // namespace
