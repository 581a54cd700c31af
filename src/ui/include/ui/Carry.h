#pragma once
// Carry: a sticker (a Drag's target) moved without a pointer, for the focus. Accept picks it
// up; the arrows step it, kStep a press and more while a direction is held (up to kMaxStep),
// the stick moves it by its deflection, both held to the drag's stage as a drag is; Accept
// puts it down, Back puts it back where it was picked up.
//
// While carried it shows lifted: its picture kLiftScale larger and kLiftRaise higher, over a
// soft shadow where it lies, above the other stickers (the picture in its place is left out
// meanwhile). The focus draws the ring and the glyphs of putting it down and back around that.
#include <memory>

#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine {
class Component;
class Renderer;
class Resources;
}  // namespace engine

namespace engine::ui {

class Drag;

class Carry {
public:
    static constexpr float kStep = 16.0f;         // design px a sticker moves per press
    static constexpr float kMaxStep = 64.0f;      // ... and per repeat once held a while
    static constexpr float kStickSpeed = 900.0f;  // design px a second at full deflection
    static constexpr double kHeldWithin = 0.35;   // a press this soon after the last repeats it
    static constexpr float kLiftScale = 1.12f;
    static constexpr float kLiftRaise = 18.0f;  // design px

    Drag* carried() const { return drag_; }
    void pickUp(Drag& drag);
    // One step along a unit direction (design space, y down), at game time `now`.
    void step(Vec2 direction, double now);
    void moveByStick(Vec2 stick, double seconds);
    // Puts it down where it is, or back where it was picked up; nothing when none is carried.
    void putDown(bool back);
    // A component going away: a carried sticker that goes is no longer carried.
    void forget(const Component* c);

    // Where the lifted sticker shows: its rectangle grown and raised, inside the screen.
    Rect liftedRect() const;
    void draw(Renderer& r, Resources& resources);

private:
    Drag* drag_ = nullptr;
    bool hidden_ = false;  // its own picture left out while it shows lifted
    float alpha_ = 1;      // the sticker's own, given back when it is put down
    Vec2 lastStep_;
    double lastStepAt_ = -1;
    int held_ = 0;  // steps in a row in one direction, each soon after the last
    std::shared_ptr<Image> shadow_;
};

}  // namespace engine::ui
