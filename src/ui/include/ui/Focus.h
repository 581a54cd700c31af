#pragma once
// Focus: plays the screens from the keyboard, a controller or a remote. One button (or a
// sticker's Drag) has the focus; Up/Down/Left/Right move it to the nearest button in that
// direction, Next/Prev (Tab, Shift+Tab) to the next or previous one in reading order, Accept
// presses it as a tap does, PagePrev/PageNext turn its panel's page. Back and Undo are the
// screens' own (they press the screen's Back and Undo); while a sticker is carried, Back puts
// it back where it was.
//
// What can take the focus is ui/FocusReach's rule, the nearest in a direction
// ui/FocusRule's, the reading order ui/FocusOrder's, a page turn ui/FocusPaging's. Scene data
// names a neighbour where the spatial rule picks wrongly: "focusUp", "focusDown",
// "focusLeft", "focusRight" on a Button (a path from the scene root, or a node's name). A
// button inside a scroll panel that takes the focus is scrolled into view.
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
#include <memory>
#include <vector>

#include "core/Input.h"
#include "core/Navigator.h"
#include "ports/Geometry.h"
#include "ui/ButtonGlyphs.h"
#include "ui/Carry.h"
#include "ui/FocusReach.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

class Button;
class Drag;
class FocusRing;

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
    bool canTake(const Component& c) const { return reach_.canTake(c); }
    // Every component that can take the focus now, in tree order (the scene, then the
    // survivors).
    std::vector<Component*> takers() const { return reach_.takers(); }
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
    FocusReach reach_;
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
    double lastTime_ = 0;  // of the last frame navigated
};

}  // namespace engine::ui
