#pragma once
// Focus: plays the screens from the keyboard, a controller or a remote. One button (or a
// sticker's Drag) has the focus; Up/Down/Left/Right move it to the nearest button in that
// direction, Accept presses it as a tap does, PagePrev/PageNext scroll its panel. Back and
// Undo are the screens' own (they press the screen's Back and Undo); while a sticker is
// carried, Back puts it back where it was.
//
// What can take the focus: an active, enabled, interactable Button, or an enabled Drag, that
// the pointer would reach now: on screen, not covered by a popup's backdrop or an overlay (a
// sticker beneath other stickers counts: picked up, it is lifted above them). A
// button inside a scroll panel counts while its panel can be reached, even scrolled out of
// view; the panel scrolls to show it when it takes the focus.
//
// The nearest button: among those whose centre lies beyond the focused one's in the
// direction, the lowest distance along it (centre to centre) plus kAcrossWeight times the gap
// across it (0 when the two overlap across), plus a tenth of the centres' offset across.
// Scene data names a neighbour where that picks wrongly: "focusUp", "focusDown",
// "focusLeft", "focusRight" on a Button (a path from the scene root, or a node's name).
//
// The focus of a covered button (a popup opened over it, an ad) goes, once the cover has come
// in, to the first button that can take it (one marked "firstFocus" first, else the first in
// tree order) and comes back when the cover goes (waiting up to kReturnWait for the button to
// be there again). After a scene load the focus is placed the same way on the first nav
// press, or at once while the ring shows.
//
// The ring shows from the first nav press and hides on pointer input (a press, the wheel,
// the mouse used again); beside it, the glyphs of the device's Accept (and on a popup Back).
#include <optional>
#include <span>
#include <vector>

#include "core/Input.h"
#include "core/Navigator.h"
#include "ports/Geometry.h"
#include "ui/ButtonGlyphs.h"
#include "ui/Carry.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

class Button;
class Drag;
class FocusRing;
class ScrollPanel;

// The spatial rule: the index of the rectangle nearest to `from` in direction `dir` (Up,
// Down, Left or Right), or none.
constexpr float kAcrossWeight = 5.0f;
std::optional<size_t> nearestInDirection(const Rect& from, NavAction dir, std::span<const Rect> candidates);

class Focus : public Navigator {
public:
    static constexpr double kReturnWait = 1.0;    // seconds the focus waits for a covered button to come back
    static constexpr double kCoverSettle = 0.35;  // seconds a popup or an ad has to come in before it takes the focus
    static constexpr double kMarkedWait = 1.5;    // seconds a "firstFocus" button coming in is waited for
    static constexpr double kPlaceWithin = 3.0;   // seconds an empty focus keeps the game stepping to be placed

    explicit Focus(Engine& engine);
    ~Focus() override;
    // The engine's focus, given to it on the first call.
    static Focus& of(Engine& engine);

    // The Button or Drag that has the focus, or null.
    Component* focused() const { return focus_; }
    Button* focusedButton() const;
    bool ringShown() const { return ringShown_; }
    // A sticker picked up with Accept and not yet put down.
    Drag* carried() const { return carry_.carried(); }

    // A popup or an overlay is up: some button lies beneath something else that covers it.
    bool coverUp() const;
    // Whether c can take the focus now.
    bool canTake(const Component& c) const;
    // Every component that can take the focus now, in tree order (the scene, then the
    // survivors).
    std::vector<Component*> takers() const;
    // Moves the focus to c when it can take it (its panel scrolls to show it).
    bool setFocus(Component* c);

    void navigate(Input& input) override;
    void draw(Renderer& r) override;
    void forget(const Component* c) override;
    double dueIn() const override;

private:
    bool isThere(const Component& c) const;  // reachable, switched off or not
    bool isCovered(const Component& c) const;
    void lost();
    void keep();  // the cover's rules, each frame
    Component* first() const;
    void press(NavAction a, Input& in);
    void move(NavAction dir);
    Component* namedNeighbour(const Button& from, NavAction dir) const;
    void page(int pages);
    void focusMoved();

    Engine& engine_;
    std::unique_ptr<FocusRing> ring_;
    ButtonGlyphs glyphs_;
    Component* focus_ = nullptr;
    std::vector<Component*> covered_;  // focuses a cover took, the latest last
    bool ringShown_ = false;
    InputDevice lastDevice_ = InputDevice::Pointer;
    double waitingSince_ = -1;  // the focus is empty and waits for a marked button to come in
    double lostAt_ = -1;        // when the focus last went
    double coveredAt_ = -1;     // ... when that was a cover coming over it
    bool placed_ = false;       // placed by first() under a cover, not moved by the player since

    Carry carry_;
    double lastTime_ = 0;
};

}  // namespace engine::ui
