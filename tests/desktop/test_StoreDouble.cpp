// The tests' store in memory fails where a test says, keeps nothing of what failed, and
// keeps a journal of what was asked of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StoreDouble.h"
#include "StoreFixtures.h"
#include "ports/Prefs.h"

using namespace storetest;  // fs, Prefs and the fixtures

namespace {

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
        // Counts only changes that lasted: a scope of three sets adds 3 when it commits and 0 when
        // it fails.
        int writes;
    };
    // With failSetAt = 2 the "unlockHair" set fails; the sets around it are then lost too,
    // commit() says false and "coin" is 100 again.
    auto oneScope = [](StoreDouble& p) {
        Prefs::Transaction t(p);
        p.setInt("coin", 40);
        p.setInt("unlockHair", 1);
        p.setInt("charUnLock4", 1);
        return std::vector<bool>{t.commit()};
    };
    // Each scope takes 10 from "coin". If the second commit fails, the first one stands: "coin"
    // stays at 90 rather than 80, and "charUnLock4" is absent.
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
             // With no scope there is no commit() to report the refusal, so it shows only in
             // "coin" still being 100.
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
             // Outside a scope each set stands alone: this one fails and the next is still kept,
             // hence one write.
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
                 // "unlockHair" is the second set counted from "coin", so this scope fails and
                 // loses both its keys. The outer scope is not spoiled by it and still commits
                 // "coin" = 40.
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
        // The starting "coin" was a write as well and must not count towards the case.
        p.writes = 0;
        // Set only after the starting "coin" is stored: failSetAt = 1 hits the first set made by
        // the change, not the one above.
        c.fault(p);
        EXPECT_EQ(c.change(p), c.commits);
        std::vector<std::string> keys;
        // keys() comes sorted, so the cases list their expected keys in that order.
        for (const auto& k : p.keys()) keys.push_back(k + "=" + std::to_string(p.getInt(k)));
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(p.writes, c.writes);
    }
}

TEST(StoreDouble, JournalSaysWhatWasAskedInOrder) {
    testing_fixtures::StoreDouble p;
    p.setString("PlayDate", "2026-03-01 10:00:00");
    {
        // Has no commit(), so its end is written down as "rollback".
        Prefs::Transaction t(p);
        p.setFloat("volume", 0.1f);
        p.remove("PlayDate");
    }
    // From here changes are refused but still journaled: "coin=1100" is noted when asked, and the
    // failed commit() adds "refused", with no "rollback" after it.
    p.refuse = true;
    {
        Prefs::Transaction t(p);
        p.setInt("coin", 1100);
        EXPECT_FALSE(t.commit());
    }
    EXPECT_THAT(p.journal, testing::ElementsAre("PlayDate=2026-03-01 10:00:00", "begin", "volume=0.1", "-PlayDate",
                                                "rollback", "begin", "coin=1100", "refused"));
    // The journal keeps the "-PlayDate" of the dropped scope, yet the key itself is still there
    // with its value.
    EXPECT_EQ(p.getString("PlayDate"), "2026-03-01 10:00:00");
    EXPECT_EQ(p.keys(), std::vector<std::string>{"PlayDate"});
}

}  // namespace
