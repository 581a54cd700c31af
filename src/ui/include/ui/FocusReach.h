#pragma once
// What can take the focus: an active, enabled, interactable Button, or an enabled Drag, that
// the pointer would reach now: on screen, not covered by a popup's backdrop or an overlay (a
// sticker beneath other stickers counts: picked up, it is lifted above them). A button inside
// a scroll panel counts while its panel can be reached, even scrolled out of view.
#include <vector>

#include "ports/Geometry.h"

namespace engine {
class Component;
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

class ScrollPanel;

constexpr Rect kScreen{0, 0, kDesignWidth, kDesignHeight};
// r lies inside outer, give or take the rounding of the sums that placed them.
bool within(const Rect& r, const Rect& outer);
// The active scroll panel n lies in, if any.
ScrollPanel* panelOf(const Node& n);

class FocusReach {
public:
    explicit FocusReach(const Engine& engine) : engine_(engine) {}

    // Whether c can take the focus now.
    bool canTake(const Component& c) const;
    // Every component that can take the focus now, in tree order (the scene, then the
    // survivors).
    std::vector<Component*> takers() const;
    // c is there for the pointer, switched off (not interactable) or not.
    bool isThere(const Component& c) const;
    // c is still there beneath, its centre on the screen, where the pointer now reaches
    // something else (a popup or an ad over it).
    bool isCovered(const Component& c) const;

private:
    const Engine& engine_;
};

}  // namespace engine::ui
