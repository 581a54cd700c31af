// Neutral keys and controller input as nav actions, without any platform: a held move
// repeats by one rule whether the D-pad or the stick holds it, and stops when it is let go
// or its controller is pulled out.
#include <gtest/gtest.h>

#include <functional>

#include "core/NavReader.h"

using engine::Input;
using engine::InputDevice;
using engine::NavAction;
using engine::NavReader;
using engine::PadAxis;
using engine::PadButton;

TEST(NavReader, AHeldMoveRepeatsAlikeFromTheDpadAndTheStickUntilLetGoOrPulledOut) {
    constexpr int kPad = 7;
    using Event = std::function<void(NavReader&, Input&)>;
    // The same controller id goes into every event, since gone() ends a held move by that id.
    const Event dpadDown = [](NavReader& r, Input& in) {
        r.button(kPad, PadButton::DpadDown, true, InputDevice::PlayStation, in);
    };
    const Event dpadUp = [](NavReader& r, Input& in) {
        r.button(kPad, PadButton::DpadDown, false, InputDevice::PlayStation, in);
    };
    // A deflection of 0.9 on the vertical axis counts as holding down, and 0.1 counts as let go
    // although the stick is not quite at zero.
    const Event stickDown = [](NavReader& r, Input& in) {
        r.stickAxis(kPad, PadAxis::LeftY, 0.9f, InputDevice::PlayStation, in);
    };
    const Event stickBack = [](NavReader& r, Input& in) {
        r.stickAxis(kPad, PadAxis::LeftY, 0.1f, InputDevice::PlayStation, in);
    };
    const Event pulledOut = [](NavReader& r, Input&) { r.gone(kPad); };
    const struct {
        const char* name;
        Event hold, end;
    } cases[] = {
        {"the D-pad let go", dpadDown, dpadUp},
        {"the D-pad pulled out", dpadDown, pulledOut},
        {"the stick let back", stickDown, stickBack},
        {"the stick pulled out", stickDown, pulledOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavReader reader;
        Input in;
        // One frame in the order the reader needs: old presses are cleared first, then the event
        // comes in, then time advances and may add a repeat.
        auto frame = [&](double dt, const Event& event = {}) {
            in.clearFrameEvents();
            if (event) event(reader, in);
            reader.advance(dt, in);
            return in.navPresses();
        };
        EXPECT_EQ(frame(1.0 / 60, c.hold), std::vector<NavAction>{NavAction::Down});
        EXPECT_EQ(in.lastDevice(), InputDevice::PlayStation);
        // Even with the first frame's 1/60 s counted in, the hold is still about 0.03 s short of
        // the first repeat. The 0.1 s that follow carry it past.
        EXPECT_TRUE(frame(NavReader::kFirstRepeat - 0.05).empty());
        EXPECT_EQ(frame(0.1), std::vector<NavAction>{NavAction::Down});
        EXPECT_EQ(frame(NavReader::kRepeat), std::vector<NavAction>{NavAction::Down});
        // While a move is held, the next repeat is at most one interval away; the small margin
        // allows for floating-point rounding.
        EXPECT_LT(reader.nextRepeatIn(), NavReader::kRepeat + 1e-9);
        EXPECT_TRUE(frame(1.0 / 60, c.end).empty());
        EXPECT_TRUE(frame(1.0).empty()) << "no repeat once it ends";
        // With nothing held, the wait is reported as a huge number and not as zero, so it never
        // looks like a repeat that is due.
        EXPECT_GE(reader.nextRepeatIn(), 1e6);
    }
}
