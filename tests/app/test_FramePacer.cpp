// When a window's next frame runs and how much game time it steps.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

using app::FramePacer;

// Feeds FramePacer made-up clock readings instead of real time. The afterFrame call takes a
// frame's start and end, whether it was presented and how soon a routine is due, and returns the
// wait before the next frame; step turns the gap between two readings into game time. What step
// accepts depends on the wait planned just before it, so the order of the calls matters.
TEST(FramePacer, BusyFramesKeepTheDisplaysRateAndIdleOnesWaitForInput) {
    const double tick = 1.0 / 60;
    struct Case {
        const char* what;
        bool vsync, presented;
        double took, dueIn;
        double seconds;
        bool untilInput;
    };
    const Case cases[] = {
        {"presented with vsync: the present waited already", true, true, 0.016, 0, 0, false},
        {"nothing new to present: waits out the interval", true, false, 0.002, 0, tick - 0.002, false},
        {"no vsync: waits out the interval", false, true, 0.004, 0, tick - 0.004, false},
        {"a slow frame: goes on at once", false, true, 0.030, 0, 0, false},
        {"a routine due in 0.1 s: sleeps until then or input", true, false, 0.001, 0.1, 0.1, true},
        {"a routine due in an hour: sleeps the hour or until input", true, false, 0.001, 3600, 3600, true},
        {"nothing due: sleeps until input, however long", true, false, 0.001, FramePacer::kForever,
         FramePacer::kForever, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60, c.vsync);
        // With took = 0.002 the frame ends at 10.002 and about 0.0147 s of the 1/60 s interval is
        // left; 0.030 is past the interval, so nothing is left to wait.
        auto w = pacer.afterFrame(10.0, 10.0 + c.took, c.presented, c.dueIn);
        if (c.seconds == FramePacer::kForever) EXPECT_EQ(w.seconds, FramePacer::kForever);
        else EXPECT_NEAR(w.seconds, c.seconds, 1e-9);
        EXPECT_EQ(w.untilInput, c.untilInput);
        if (c.untilInput) {
            EXPECT_NEAR(w.notBefore, 10.0 + tick, 1e-9) << "input does not make frames come faster";
        }
    }
}

TEST(FramePacer, GameTimeMovesByAPlannedSleepButNotByAStall) {
    FramePacer pacer(60, true);
    EXPECT_NEAR(pacer.step(0, 0.5), FramePacer::kLongestStall, 1e-9) << "a stall is not a leap";
    pacer.afterFrame(1.0, 1.001, false, 0.2);
    EXPECT_NEAR(pacer.step(1.0, 1.2), 0.2, 1e-9) << "slept until a routine was due";
    pacer.afterFrame(2.0, 2.001, false, 0);
    EXPECT_NEAR(pacer.step(2.0, 2.0 + 1.0 / 60), 1.0 / 60, 1e-9);
}

TEST(FramePacer, VsyncThatNeverWaitsIsReplacedByOwnPacing) {
    FramePacer pacer(60, true);
    // Each present returns after 1 ms, far short of the 16.7 ms a 60 Hz display would hold it.
    for (int i = 0; i < 40; ++i) pacer.afterFrame(i, i + 0.001, true, 0);
    EXPECT_FALSE(pacer.vsyncWorks());
    // The same 1 ms frame now gets the rest of the interval, about 0.0157 s.
    EXPECT_GT(pacer.afterFrame(50, 50.001, true, 0).seconds, 0.01);
}
