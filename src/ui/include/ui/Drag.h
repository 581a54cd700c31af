#pragma once
// Drag: while the pointer is held on its node, the target follows the pointer's movement.
//
// Scene data: "target" (path of the node that moves, default this node), "bounds" (path of
// a node whose rectangle the target's centre stays inside), "onDragEnd" (handler names
// run with the target as sender when the pointer is let go).
//
// Without a pointer the target is carried instead: picked up, moved by steps, put down
// (the end handlers run as when a drag ends) or put back where it was picked up.
#include <functional>
#include <vector>

#include "core/Binder.h"
#include "core/Component.h"
#include "ports/Geometry.h"

namespace engine::ui {

class Drag : public ComponentOf<Drag> {
public:
    static constexpr const char* kTypeName = "Drag";
    using Handler = std::function<void(Node& target)>;

    void bind(Binder& b) override;
    void awake() override;
    void onDisable() override { dragging_ = carried_ = false; }
    bool acceptsPointer(Vec2 p) const override;
    void onPointerDown(const PointerEvent& ev) override;
    void onPointerMove(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev, bool inside) override;

    Node* target() const { return target_; }
    void setTarget(Node* n) { target_ = n; }
    Node* bounds() const { return bounds_; }
    void setBounds(Node* n) { bounds_ = n; }
    bool dragging() const { return dragging_; }
    // Carrying without a pointer.
    void carry();
    void carryBy(Vec2 delta);  // design px, kept inside the bounds as a drag is
    void putDown();
    void putBack();
    bool carried() const { return carried_; }

    // Run, after the scene-data handlers, when a drag ends.
    std::vector<Handler>& onDragEnd() { return onDragEnd_; }

private:
    void follow(Vec2 pointer);
    void moveCentreTo(Vec2 want);
    void ended();

    Node* target_ = nullptr;
    Node* bounds_ = nullptr;
    std::vector<HandlerRef> endRefs_;
    std::vector<Handler> onDragEnd_;
    bool dragging_ = false;
    Vec2 anchor_;
    Vec2 targetStart_;  // the target's centre in design space at the press
    bool carried_ = false;
    Vec3 carriedFrom_;  // the target's world position when it was picked up
};

}  // namespace engine::ui
