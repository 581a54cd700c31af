#pragma once
// What the player did during one frame, in design-space coordinates. The platform fills
// it from mouse and touch on one path, from the keyboard and game controllers as nav
// actions; the autoplay driver fills it from its script.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ports/Geometry.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
};

// What a key or a controller button asks of the screen, whichever device sent it: move the
// focus (Up..Right to the nearest button that way; Next and Prev, Tab and Shift+Tab, to the
// next or previous button in reading order), press the focused button (Accept) or the
// screen's Back, undo, turn a panel's page.
enum class NavAction { Up, Down, Left, Right, Accept, Back, Undo, PagePrev, PageNext, Next, Prev };

// The kind of device the player used last: the focus ring shows after a key or a button
// and hides after the pointer; the button glyphs follow the controller's family.
enum class InputDevice { Pointer, Keyboard, Xbox, PlayStation, Nintendo };

struct Input {
    Vec2 pointer;
    bool pointerDown = false;        // held now
    bool pressed = false;            // went down this frame
    bool released = false;           // went up this frame
    bool hovering = false;           // a mouse rests over the game: what lies under it shows it (touch never hovers)
    float wheel = 0;                 // wheel steps this frame, positive away from the player
    std::set<std::string> keysDown;  // SDL key names pressed this frame ("T", "Escape")
    bool ctrl = false, alt = false, shift = false;
    // This frame's nav presses in the order they came, a held direction's repeats included.
    std::vector<NavAction> nav;
    Vec2 stickVector;  // the left stick, each axis -1..1, zero inside the dead zone
    InputDevice device = InputDevice::Pointer;

    bool keyPressed(const std::string& name) const { return keysDown.count(name) > 0; }
    const std::vector<NavAction>& navPresses() const { return nav; }
    bool navPressed(NavAction action) const { return std::find(nav.begin(), nav.end(), action) != nav.end(); }
    Vec2 stick() const { return stickVector; }
    InputDevice lastDevice() const { return device; }
    // A controller's family (not the keyboard, not the pointer).
    static bool isController(InputDevice d) { return d != InputDevice::Pointer && d != InputDevice::Keyboard; }
    void clearFrameEvents() {
        pressed = released = false;
        wheel = 0;
        keysDown.clear();
        nav.clear();
    }
};

}  // namespace engine
