#pragma once
// When the next frame of a window runs, and how much game time it steps. A frame that
// presented a picture with working vsync has already waited for the display; any other
// frame waits out the rest of the display's interval, so the loop never spins. When nothing
// is due, the loop waits for input instead, up to the next due time however far off (with
// nothing due at all, until input: a signal to quit comes as an event too); the game time
// then moves on by the whole wait (nothing happened in it), where an unplanned stall of the
// process is cut to a tenth of a second so it is not a leap.
#include <limits>

namespace app {

class FramePacer {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    static constexpr double kLongestStall = 0.1;

    FramePacer(double refreshHz, bool vsync);

    struct Wait {
        double seconds = 0;       // how long to wait (0: the next frame at once; kForever)
        bool untilInput = false;  // an input event ends the wait early...
        double notBefore = 0;     // ...but the next frame starts no earlier than this
    };
    // After a frame that started at `start` and ended at `end` (seconds on one clock).
    // `dueIn`: game seconds until the engine has work without input.
    Wait afterFrame(double start, double end, bool presented, double dueIn);
    // The game time for a frame starting at `now`, the last one having started at `last`.
    double step(double last, double now);

    double interval() const { return interval_; }
    bool vsyncWorks() const { return vsync_; }

private:
    double interval_;
    bool vsync_;
    int quickPresents_ = 0;
    double allowance_ = 0;  // the idle wait planned after the last frame
};

}  // namespace app
