#pragma once
// What the player did during one frame, in design-space coordinates. The platform fills
// it from mouse and touch on one path, from the keyboard and game controllers as nav
// actions (through NavReader, from the keys and buttons below); the autoplay driver fills it
// from its script.
#include <algorithm>
#include <set>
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

// The keys the game knows by name, whatever the platform calls them. Android's back key is
// Escape, the keypad's Enter is Return; Other is any key the game has no name for (it still
// tells that the keyboard was used).
// clang-format off
enum class Key {
    Up, Down, Left, Right, Tab, PageUp, PageDown, Return, Space, Escape,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Other
};
// clang-format on

// A key's press as the platform reports it, with the modifiers held; `repeat` when it is the
// key repeating while held.
struct KeyPress {
    Key key = Key::Other;
    bool ctrl = false, alt = false, shift = false;
    bool repeat = false;
};

// A controller's buttons by position (the south one is A on an Xbox pad, the cross on a
// PlayStation's, B on a Nintendo's), and its left stick's axes.
// clang-format off
enum class PadButton {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Other
};
// clang-format on
enum class PadAxis { LeftX, LeftY };

// The kind of device the player used last: the focus ring shows after a key or a button
// and hides after the pointer; the button glyphs follow the controller's family.
enum class InputDevice { Pointer, Keyboard, Xbox, PlayStation, Nintendo };

struct Input {
    Vec2 pointer;
    bool pointerDown = false;  // held now
    bool pressed = false;      // went down this frame
    bool released = false;     // went up this frame
    bool hovering = false;     // a mouse rests over the game: what lies under it shows it (touch never hovers)
    float wheel = 0;           // wheel steps this frame, positive away from the player
    std::set<Key> keysDown;    // the keys pressed this frame (a held key's repeats not again)
    bool ctrl = false, alt = false, shift = false;
    // This frame's nav presses in the order they came, a held direction's repeats included.
    std::vector<NavAction> nav;
    Vec2 stickVector;  // the left stick, each axis -1..1, zero inside the dead zone
    InputDevice device = InputDevice::Pointer;

    bool keyPressed(Key key) const { return keysDown.count(key) > 0; }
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
