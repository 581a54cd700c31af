#pragma once
// Focus: plays the screens from the keyboard, a controller or a remote. One button (or a
// sticker's Drag) has the focus; Up/Down/Left/Right move it to the nearest button in that
// direction, Next/Prev (Tab, Shift+Tab) to the next or previous one in reading order, Accept
// presses it as a tap does, PagePrev/PageNext turn its panel's page. Back and Undo are the
// screens' own (they press the screen's Back and Undo); while a sticker is carried, Back puts
// it back where it was.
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
// Reading order: rows from the top, each from the left; a row is the topmost button left and
// every one that begins above its middle. A scroll panel takes its place as one, its items in
// the order they lie in its content, so scrolling never reorders them: Next and Prev undo each
// other, and both go round from the last to the first.
//
// A page turn scrolls the focused item's panel (else the first that scrolls with an item
// that can take the focus: never one under a popup) a panel's length, and the focus goes to
// the item the new page shows nearest to where the focused one would be a page on (its column
// first), or to the page's first item when the focus was not in the panel.
//
// The focus of a covered button (a popup opened over it, an ad) goes, once the cover has come
// in, to the first button that can take it (one marked "firstFocus" first, else the first in
// tree order) and comes back when the cover goes (waiting up to kReturnWait for the button to
// be there again). After a scene load the focus is placed the same way on the first nav
// press, or at once while the ring shows.
//
// The ring shows from the first nav press and hides on pointer input (a press, the wheel,
// the mouse used again); with it, the device's Accept glyph on the focused button and, while a
// popup or an ad is up, its Back glyph on the button Back presses there (Component::backButton()
// of the overlay, else of the screen's controller).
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
// The indices of the rectangles in reading order.
std::vector<size_t> inReadingOrder(std::span<const Rect> rects);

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

    // Whether c can take the focus now.
    bool canTake(const Component& c) const;
    // Every component that can take the focus now, in tree order (the scene, then the
    // survivors).
    std::vector<Component*> takers() const;
    // Every component that can take the focus now, in reading order (what Next walks).
    std::vector<Component*> readingOrder() const;
    // Moves the focus to c when it can take it (its panel scrolls to show it).
    bool setFocus(Component* c);
    // The focus goes to c: at once when c can take it, else as soon as what covers it has gone,
    // instead of coming back to where a cover took it from.
    void handTo(Component* c);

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
    void walk(int by);
    Node* backButton() const;
    Rect frameOf(const Node& n) const;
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
