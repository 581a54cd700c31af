/*
 * Turns key presses, pad buttons and stick motion into navigation actions appended to the caller's
 * Input, and notes which device was used last. Key repeats come in as events, whereas a held pad
 * button or stick direction is kept in held_ and repeated here against the reader's own clock.
 * advance() moves that clock, emits the repeats that have come due and writes the stick vector, so
 * pad repeats depend on it being called. gone() drops a pad's held entries and stick state
 * together.
 */
#include "core/NavReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Moves and page turns repeat while held; Accept, Back and Undo are once per press.
bool repeats(NavAction a) { return a != NavAction::Accept && a != NavAction::Back && a != NavAction::Undo; }

// Reduces the stick to one of four directions, or to none while both axes are under the threshold.
// The threshold depends on whether a direction is already held, so starting and letting go can
// have different limits.
std::optional<NavAction> stickDirection(Vec2 v, std::optional<NavAction> held) {
    const float threshold = held ? NavReader::kStickRelease : NavReader::kStickPress;
    const float ax = std::fabs(v.x), ay = std::fabs(v.y);
    if (std::max(ax, ay) < threshold) return std::nullopt;
    // The axis further out wins; kept while it stays out (no flicker along a diagonal).
    if (held && std::max(ax, ay) >= NavReader::kStickRelease) {
        const bool horizontal = *held == NavAction::Left || *held == NavAction::Right;
        const float along = horizontal ? v.x : v.y;
        // A flick from Right straight to Left within one event fails the sign test and falls
        // through to be read as a new direction.
        if (std::fabs(along) >= NavReader::kStickRelease &&
            (along > 0) == (*held == NavAction::Right || *held == NavAction::Down))
            return held;
    }
    // A tie goes to the horizontal axis, so (0.7, 0.7) is Right. Positive y is Down.
    if (ax >= ay) return v.x > 0 ? NavAction::Right : NavAction::Left;
    return v.y > 0 ? NavAction::Down : NavAction::Up;
}

}  // namespace

std::optional<NavAction> NavReader::actionOf(const KeyPress& k) {
    std::optional<NavAction> a;
    switch (k.key) {
        case Key::Up: a = NavAction::Up; break;
        case Key::Down: a = NavAction::Down; break;
        case Key::Left: a = NavAction::Left; break;
        case Key::Right: a = NavAction::Right; break;
        case Key::Tab: a = k.shift ? NavAction::Prev : NavAction::Next; break;
        case Key::PageUp: a = NavAction::PagePrev; break;
        case Key::PageDown: a = NavAction::PageNext; break;
        case Key::Return:
        case Key::Space: a = NavAction::Accept; break;
        case Key::Escape: a = NavAction::Back; break;
        case Key::Z:
            if (k.ctrl && !k.alt) a = NavAction::Undo;
            break;
        default: break;
    }
    // A held Return gives one Accept, because its repeats end here.
    if (!a || (k.repeat && !repeats(*a))) return std::nullopt;
    // Ctrl and Alt make other keys of the moves and Accept (Alt+Return is the window's).
    if ((k.ctrl || k.alt) && (repeats(*a) || *a == NavAction::Accept)) return std::nullopt;
    return a;
}

std::optional<NavAction> NavReader::actionOf(PadButton b) {
    switch (b) {
        case PadButton::DpadUp: return NavAction::Up;
        case PadButton::DpadDown: return NavAction::Down;
        case PadButton::DpadLeft: return NavAction::Left;
        case PadButton::DpadRight: return NavAction::Right;
        case PadButton::South:
        case PadButton::Start: return NavAction::Accept;
        case PadButton::East:
        case PadButton::Back: return NavAction::Back;
        case PadButton::West: return NavAction::Undo;
        case PadButton::LeftShoulder: return NavAction::PagePrev;
        case PadButton::RightShoulder: return NavAction::PageNext;
        default: return std::nullopt;
    }
}

Vec2 NavReader::deadZoned(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= kDeadZone) return {0, 0};
    // From the dead zone's edge out to full deflection as 0..1, the direction kept.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    // With a dead zone of 0.2, say, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and a corner
    // at (1, 1) is cut to length 1.
    return v * (scaled / length);
}

void NavReader::key(const KeyPress& press, Input& in) {
    in.device = InputDevice::Keyboard;
    if (!press.repeat && press.key != Key::Other) in.keysDown.insert(press.key);
    if (auto a = actionOf(press)) in.nav.push_back(*a);
}

void NavReader::press(int pad, NavAction action, bool stick, Input& in) {
    in.nav.push_back(action);
    if (repeats(action)) held_.push_back({pad, action, stick, now_ + kFirstRepeat});
}

void NavReader::release(int pad, NavAction action, bool stick) {
    // The stick flag keeps sources apart: letting go of the d-pad's Left does not stop a Left
    // still held on the same pad's stick.
    std::erase_if(held_, [&](const Held& h) { return h.pad == pad && h.action == action && h.stick == stick; });
}

void NavReader::button(int pad, PadButton b, bool down, InputDevice family, Input& in) {
    const auto action = actionOf(b);
    if (!down) {
        if (action) release(pad, *action, false);
        return;
    }
    in.device = family;
    if (action) press(pad, *action, false, in);
}

void NavReader::stickAxis(int pad, PadAxis axis, float value, InputDevice family, Input& in) {
    // Axes arrive one at a time, so the other axis keeps its last value and the direction is
    // judged from both.
    Stick& s = sticks_[pad];
    (axis == PadAxis::LeftX ? s.axes.x : s.axes.y) = value;
    const Vec2 v = deadZoned(s.axes);
    if (v.x != 0 || v.y != 0) {
        in.device = family;
        stickOwner_ = pad;
    }
    const auto direction = stickDirection(v, s.held);
    if (direction == s.held) return;
    // The old direction must leave held_ before the new one enters, or both would go on repeating.
    if (s.held) release(pad, *s.held, true);
    s.held = direction;
    if (direction) press(pad, *direction, true, in);
}

void NavReader::gone(int pad) {
    std::erase_if(held_, [&](const Held& h) { return h.pad == pad; });
    sticks_.erase(pad);
    if (stickOwner_ == pad) stickOwner_.reset();
}

void NavReader::advance(double dt, Input& in) {
    now_ += dt;
    for (Held& h : held_)
        while (h.nextAt <= now_) {
            in.nav.push_back(h.action);
            // Stepping from the due time, not from now_, keeps the rhythm over a slow frame: due
            // at 1.0 with a step of 0.1, a clock of 1.25 emits three actions and leaves 1.3 as the
            // next.
            h.nextAt += kRepeat;
        }
    const auto s = stickOwner_ ? sticks_.find(*stickOwner_) : sticks_.end();
    in.stickVector = s == sticks_.end() ? Vec2{0, 0} : deadZoned(s->second.axes);
}

double NavReader::nextRepeatIn() const {
    // With nothing held the answer stays at this large number, and an overdue repeat gives 0.
    double next = 1e9;
    for (const Held& h : held_) next = std::min(next, h.nextAt - now_);
    return std::max(0.0, next);
}

}  // namespace engine
