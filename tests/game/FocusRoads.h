#pragma once
// What the tests of the focus on the game's screens share: a nav press as the keyboard makes
// it, a key press, a button pressed and waited for, the node a target names, the gallery with
// one kept look, and the name of a focused button.
#include <string>

#include "GameHarness.h"
#include "core/Input.h"

namespace gametest {

// A nav press as the keyboard makes it, and a frame.
inline void nav(GameHarness& h, engine::NavAction a) {
    h.engine().input().nav = {a};
    h.engine().input().device = engine::InputDevice::Keyboard;
    h.frames(1);
}

// A focused button by its node's path.
inline std::string nameOf(const engine::Component* c) { return c ? c->node().path() : "(none)"; }

// The button of a handler pressed, and a second for what it opens.
inline void settle(GameHarness& h, const char* handler) {
    ASSERT_TRUE(h.press(handler)) << handler;
    h.wait(1.0);
}
inline engine::Node* target(GameHarness& h, const std::string& t) { return h.target(t); }
// A look kept in the gallery from the finished look, and the gallery open.
inline void galleryOfOneLook(GameHarness& h) {
    h.toCompleted();
    for (const char* handler : {"OnButtonSave", "OnButtonSaveGallery", "OnButtonOK"}) settle(h, handler);
    ASSERT_TRUE(h.load("Gallery"));
}

// A key pressed, and a frame.
inline void key(GameHarness& h, const char* name, bool shift = false) {
    h.key(name, false, shift);
    h.frames(1);
}

}  // namespace gametest
