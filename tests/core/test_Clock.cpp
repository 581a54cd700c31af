// The one clock: game time advances with the frames; a set local time moves on with it.
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/Context.h"

using engine::Clock;
using engine::DateTime;

TEST(Clock, ASetLocalTimeMovesOnWithGameTime) {
    engine::Context run;
    Clock& c = Clock::get();
    c.setNow({2026, 12, 31, 23, 59, 30});
    c.advance(29.9);
    EXPECT_EQ(c.now(), (DateTime{2026, 12, 31, 23, 59, 59}));
    c.advance(0.2);
    EXPECT_EQ(c.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    c.advance(-5);  // time never runs backwards
    EXPECT_EQ(c.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
}

// The calendar's ends: of a month, of February in years that are leap years and years that
// are not (every fourth, but not a century's unless it is a fourth century's), of a year.
TEST(Clock, ASetLocalTimeCrossesTheEndsOfMonthsAndYears) {
    struct Case {
        DateTime from;
        double seconds;
        DateTime to;
    };
    const Case cases[] = {
        {{2026, 4, 30, 23, 59, 59}, 1, {2026, 5, 1, 0, 0, 0}},
        {{2026, 2, 28, 23, 59, 59}, 1, {2026, 3, 1, 0, 0, 0}},
        {{2028, 2, 28, 23, 59, 59}, 1, {2028, 2, 29, 0, 0, 0}},
        {{2028, 2, 29, 23, 59, 59}, 1, {2028, 3, 1, 0, 0, 0}},
        {{2100, 2, 28, 23, 59, 59}, 1, {2100, 3, 1, 0, 0, 0}},
        {{2000, 2, 28, 12, 0, 0}, 86400, {2000, 2, 29, 12, 0, 0}},
        {{2027, 12, 31, 23, 0, 0}, 3600, {2028, 1, 1, 0, 0, 0}},
        {{2028, 1, 31, 12, 0, 0}, 30 * 86400.0, {2028, 3, 1, 12, 0, 0}},
        {{2026, 1, 31, 12, 0, 0}, 365 * 86400.0, {2027, 1, 31, 12, 0, 0}},
        {{2028, 1, 31, 12, 0, 0}, 365 * 86400.0, {2029, 1, 30, 12, 0, 0}},
    };
    for (const Case& k : cases) {
        engine::Context run;
        Clock& c = Clock::get();
        c.setNow(k.from);
        c.advance(k.seconds);
        EXPECT_EQ(c.now(), k.to) << Clock::format(k.from) << " + " << k.seconds << " s gave " << Clock::format(c.now());
    }
}

TEST(Clock, ParsesOnlyRealDateTimes) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (Case k :
         {Case{"2026-12-23 08:36:00", true}, Case{"2028-02-29 00:00:00", true}, Case{"2026-02-29 00:00:00", false},
          Case{"2026-13-01 00:00:00", false}, Case{"2000-02-29 12:00:00", true}, Case{"2100-02-29 12:00:00", false},
          Case{"2026-04-31 12:00:00", false}, Case{"2026-00-10 12:00:00", false}, Case{"2026-01-00 12:00:00", false},
          Case{"2026-12-23 23:60:00", false}, Case{"2026-12-23 24:00:00", false}, Case{"2026-12-23", false},
          Case{"2026-12-23 08:36:00x", false}, Case{"", false},
          // Only the documented form "YYYY-MM-DD HH:MM:SS".
          Case{"2024-1-1 1:1:1", false}, Case{"-001-01-01 00:00:00", false}, Case{"+026-12-23 08:36:00", false},
          Case{" 2026-12-23 08:36:00", false}, Case{"2026-12-23T08:36:00", false},
          Case{"2026-12-23 8:36:000", false}}) {
        EXPECT_EQ(Clock::parse(k.text).has_value(), k.ok) << k.text;
    }
    EXPECT_EQ(*Clock::parse("2026-12-23 08:36:05"), (DateTime{2026, 12, 23, 8, 36, 5}));
}
