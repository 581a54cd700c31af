// The one clock: game time advances with the frames; a set local time moves on with it.
#include <gtest/gtest.h>

#include "core/Clock.h"

using engine::Clock;
using engine::DateTime;

TEST(Clock, ASetLocalTimeMovesOnWithGameTime) {
    Clock& c = Clock::get();
    c.reset();
    c.setNow({2026, 12, 31, 23, 59, 30});
    c.advance(29.9);
    EXPECT_EQ(c.now(), (DateTime{2026, 12, 31, 23, 59, 59}));
    c.advance(0.2);
    EXPECT_EQ(c.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    c.advance(-5);  // time never runs backwards
    EXPECT_EQ(c.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
    c.reset();
}

TEST(Clock, ParsesOnlyRealDateTimes) {
    struct Case { const char* text; bool ok; };
    for (Case k : {Case{"2026-12-23 08:36:00", true}, Case{"2028-02-29 00:00:00", true},
                   Case{"2026-02-29 00:00:00", false}, Case{"2026-13-01 00:00:00", false},
                   Case{"2026-12-23 24:00:00", false}, Case{"2026-12-23", false},
                   Case{"2026-12-23 08:36:00x", false}, Case{"", false},
                   // Only the documented form "YYYY-MM-DD HH:MM:SS".
                   Case{"2024-1-1 1:1:1", false}, Case{"-001-01-01 00:00:00", false},
                   Case{"+026-12-23 08:36:00", false}, Case{" 2026-12-23 08:36:00", false},
                   Case{"2026-12-23T08:36:00", false}, Case{"2026-12-23 8:36:000", false}}) {
        EXPECT_EQ(Clock::parse(k.text).has_value(), k.ok) << k.text;
    }
    EXPECT_EQ(*Clock::parse("2026-12-23 08:36:05"), (DateTime{2026, 12, 23, 8, 36, 5}));
}
