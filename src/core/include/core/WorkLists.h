#pragma once
// The engine's lists of work, so that a frame visits only the components with something to
// do: a component goes on the starts' list when it is enabled before its start, on the
// updates' list when it is enabled, started or woken with an update() of its own, and leaves
// them when it has none (or when it is gone: its entry is cleared).
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Component;
class Node;

class WorkLists {
public:
    WorkLists() = default;
    WorkLists(const WorkLists&) = delete;
    WorkLists& operator=(const WorkLists&) = delete;

    // c was enabled, started or woken: on the list its state calls for.
    void add(Component& c);
    // c is going away.
    void remove(Component& c);
    // Every component is let go (the engine is ending).
    void clear();

    // The starts of those enabled since; those enabled by a start() wait for the next frame.
    void runStarts();
    // The updates, in tree order (firstRoot's components before the others'); those woken
    // meanwhile are stepped from the next frame. before(c) runs just before c's update. A
    // scene replaced meanwhile (sceneReplaced()) ends the pass.
    void runUpdates(float dt, const Node* firstRoot, const std::function<void(const Component&)>& before);
    void sceneReplaced() { passCut_ = true; }

    // A start is waiting for the next frame.
    bool startsWaiting() const;
    // The soonest updateDueIn() of the updates listed, Component::kNever when none.
    double updatesDueIn() const;

private:
    // Drops the cleared entries of the updates' list and puts it in tree order again.
    void tidyUpdates(const Node* firstRoot);

    std::vector<Component*> toStart_;   // in the order they were enabled
    std::vector<Component*> toUpdate_;  // in tree order, the survivors first, once tidied
    bool updatesUntidy_ = false;
    bool passCut_ = false;
};

}  // namespace engine
