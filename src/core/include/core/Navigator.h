#pragma once
// What plays the screens without a pointer: the UI toolkit's focus. The engine owns one when
// it is given one, hands it each frame's input after the pointer's, draws it above
// everything, and tells it of every component that goes away.
#include "core/Component.h"

namespace engine {

class Renderer;
struct Input;

class Navigator {
public:
    virtual ~Navigator() = default;
    // The frame's nav presses (after the pointer was dispatched, before any update).
    virtual void navigate(Input& input) = 0;
    // Drawn after the scene and the survivors.
    virtual void draw(Renderer&) {}
    // The component is going away: forget every pointer to it.
    virtual void forget(const Component*) {}
    // Seconds of game time until it has work without input (Component::updateDueIn()).
    virtual double dueIn() const { return Component::kNever; }
};

}  // namespace engine
