#pragma once
// The routines the engine resumes: each with its owner, the game time it waits for and the
// first frame it may run in (one started or resumed in a frame waits for the next). A routine
// whose owner stops it or goes away is dropped after the resume running it returns.
#include <cstddef>
#include <vector>

#include "core/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
public:
    // A routine of owner's that ran up to its first wait during frame `frame`.
    void add(Component* owner, Routine routine, int frame);
    void stop(const Component* owner);
    // Resumes, in the order they were started, those whose wait is over.
    void run(int frame);
    void clear() { routines_.clear(); }
    size_t count() const { return routines_.size(); }
    // Seconds of game time until the soonest wait ends, Component::kNever when none waits.
    double dueIn() const;

private:
    struct Slot {
        Component* owner;
        Routine routine;
        double wakeAt;
        int readyFrame;
    };
    std::vector<Slot> routines_;
};

}  // namespace engine
