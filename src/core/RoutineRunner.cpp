#include "core/RoutineRunner.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/Component.h"

namespace engine {

void RoutineRunner::add(Component* owner, Routine routine, int frame) {
    double wait = routine.waitSeconds();
    routines_.push_back({owner, std::move(routine), Clock::get().gameTime() + wait, frame + 1});
}

void RoutineRunner::stop(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.owner = nullptr;  // dropped after the running resume returns
}

void RoutineRunner::run(int frame) {
    const double now = Clock::get().gameTime();
    const size_t count = routines_.size();  // routines started this frame wait for the next
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].owner) continue;
        if (frame < routines_[i].readyFrame || now + 1e-9 < routines_[i].wakeAt) continue;
        // Resuming may start new routines and so move the vector's storage: take the
        // routine out while it runs.
        Routine running = std::move(routines_[i].routine);
        running.resume();
        if (!routines_[i].owner || running.done()) {
            routines_[i].owner = nullptr;
            continue;  // `running` is destroyed here, after its resume returned
        }
        routines_[i].wakeAt = now + running.waitSeconds();
        routines_[i].readyFrame = frame + 1;
        routines_[i].routine = std::move(running);
    }
    std::erase_if(routines_, [](const Slot& r) { return r.owner == nullptr; });
}

double RoutineRunner::dueIn() const {
    const double now = Clock::get().gameTime();
    double due = Component::kNever;
    for (const auto& r : routines_)
        if (r.owner) due = std::min(due, std::max(0.0, r.wakeAt - now));
    return due;
}

}  // namespace engine
