#pragma once
// NavReader: the keys, controller buttons and sticks a platform reports, as nav actions. The
// one place that says what each asks for and which of them repeat while held; every
// platform (and the autoplay driver's keys) feeds it the same neutral keys and buttons.
//
// Keys: the arrows move, Tab and Shift+Tab go to the next and the previous button in reading
// order, Page Up/Down turn a panel's page, and these repeat as a held key repeats; Return and
// Space accept, Escape goes back, Ctrl+Z undoes, each once per press. With Ctrl or Alt held
// a key neither moves nor accepts.
//
// Controllers, by position: the D-pad and the stick move, south and Start accept, east and
// Back (View, Select, Share or −) go back, west undoes, the shoulders turn a page. A held move
// repeats after kFirstRepeat seconds, then every kRepeat; Accept, Back and Undo never do. The
// stick: nothing inside the dead zone; past kStickPress it moves as the D-pad does until it
// falls back under kStickRelease, and its vector is that of the controller whose stick last
// left the dead zone.
#include <map>
#include <optional>
#include <vector>

#include "core/Input.h"

namespace engine {

class NavReader {
public:
    static constexpr double kFirstRepeat = 0.4, kRepeat = 0.12;
    static constexpr float kDeadZone = 0.24f, kStickPress = 0.6f, kStickRelease = 0.4f;

    // A key press, or its repeat while held.
    static void key(const KeyPress& press, Input& in);
    // A button of controller `pad` (any id the platform keeps apart) went down or up; `family`
    // is the controller's, the last device once it is used.
    void button(int pad, PadButton b, bool down, InputDevice family, Input& in);
    // An axis of controller `pad`'s left stick came to `value` (-1..1).
    void stickAxis(int pad, PadAxis axis, float value, InputDevice family, Input& in);
    // Controller `pad` was pulled out: its held moves and its stick are gone.
    void gone(int pad);
    // After the frame's events, `dt` seconds after the last frame's: held moves repeat (as many
    // times as fell due), and the stick's vector.
    void advance(double dt, Input& in);
    // Seconds until a held move repeats (a large number when none is held).
    double nextRepeatIn() const;

    static std::optional<NavAction> actionOf(const KeyPress& press);
    static std::optional<NavAction> actionOf(PadButton b);
    // The stick's vector from its axes, the dead zone taken out (length at most 1).
    static Vec2 deadZoned(Vec2 axes);

private:
    struct Held {
        int pad;
        NavAction action;
        bool stick;  // held by the stick rather than a button
        double nextAt;
    };
    struct Stick {
        Vec2 axes;
        std::optional<NavAction> held;
    };
    void press(int pad, NavAction action, bool stick, Input& in);
    void release(int pad, NavAction action, bool stick);

    std::vector<Held> held_;
    std::map<int, Stick> sticks_;
    std::optional<int> stickOwner_;  // whose stick the vector is
    double now_ = 0;
};

}  // namespace engine
