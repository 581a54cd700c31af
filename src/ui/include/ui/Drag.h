#pragma once
// Drag: while the pointer is held on its node, the target follows the pointer's movement.
//
// Scene data: "target" (path of the node that moves, default this node), "bounds" (path of
// a node whose rectangle the target stays wholly inside), "keepClearOf" (paths of the nodes
// the target never comes over, such as the screen's buttons and panels: each where it is at
// the moment, passed by while it is not active), "onDragEnd" (handler names run with the
// target as sender when the pointer is let go).
//
// The bounds and the nodes kept clear of make the target's stage. Moving holds the target to
// it, at the place of the stage nearest to where the pointer would take it; a target that
// lies elsewhere (put there by the screen, as a stored look is) stays until it is moved.
//
// Without a pointer the target is carried instead: picked up, moved by steps, put down
// (the end handlers run as when a drag ends) or put back where it was picked up.
#include <functional>
#include <optional>
#include <vector>

#include "core/Binder.h"
#include "core/Component.h"
#include "ports/Geometry.h"

namespace engine::ui {

// Where a drag may put its target: inside `area`, and kClearance or more away from each of
// `keepClear`.
struct Stage {
    static constexpr float kClearance = 8.0f;  // design px
    Rect area;
    std::vector<Rect> keepClear;

    bool fits(const Rect& r) const;
    // The centre nearest to `want` at which a rectangle of `size` fits; none when none does.
    std::optional<Vec2> nearestCentre(Vec2 want, Vec2 size) const;
};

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
    // The target's stage now (with no bounds, its area is boundless).
    Stage stage() const;
    bool dragging() const { return dragging_; }
    // Carrying without a pointer.
    void carry();
    void carryBy(Vec2 delta);  // design px, held to the stage as a drag is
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
    std::vector<Node*> keepClearOf_;
    std::vector<HandlerRef> endRefs_;
    std::vector<Handler> onDragEnd_;
    bool dragging_ = false;
    Vec2 anchor_;
    Vec2 targetStart_;  // the target's centre in design space at the press
    bool carried_ = false;
    Vec3 carriedFrom_;  // the target's world position when it was picked up
};

}  // namespace engine::ui
