#include "app/FramePacer.h"

#include <algorithm>

namespace app {

FramePacer::FramePacer(double refreshHz, bool vsync)
    : interval_(1.0 / (refreshHz >= 20 && refreshHz <= 500 ? refreshHz : 60.0)), vsync_(vsync) {}

FramePacer::Wait FramePacer::afterFrame(double start, double end, bool presented, double dueIn) {
    const double took = end - start;
    if (presented && vsync_) {
        // A present that never waits for the display means vsync is not there after all.
        quickPresents_ = took < interval_ / 4 ? quickPresents_ + 1 : 0;
        if (quickPresents_ >= 30) vsync_ = false;
    }
    const double paced = presented && vsync_ ? 0.0 : std::max(0.0, start + interval_ - end);
    allowance_ = 0;
    if (dueIn <= interval_) return {paced, false, 0};
    // Nothing for the next frame to do: sleep until input or the due time.
    Wait w{dueIn, true, start + interval_};
    allowance_ = w.seconds;
    return w;
}

double FramePacer::step(double last, double now) {
    const double elapsed = std::max(0.0, now - last);
    const double dt = std::min(elapsed, kLongestStall + allowance_);
    allowance_ = 0;
    return dt;
}

}  // namespace app
