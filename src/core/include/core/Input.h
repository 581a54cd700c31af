#pragma once
// What the player did during one frame, in design-space coordinates. The platform fills
// it from mouse and touch on one path; the autoplay driver fills it from its script.
#include <set>
#include <string>

#include "ports/Geometry.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
};

struct Input {
    Vec2 pointer;
    bool pointerDown = false;        // held now
    bool pressed = false;            // went down this frame
    bool released = false;           // went up this frame
    bool hovering = false;           // a mouse rests over the game: what lies under it shows it (touch never hovers)
    float wheel = 0;                 // wheel steps this frame, positive away from the player
    std::set<std::string> keysDown;  // SDL key names pressed this frame ("T", "Escape")
    bool ctrl = false, alt = false, shift = false;

    bool keyPressed(const std::string& name) const { return keysDown.count(name) > 0; }
    void clearFrameEvents() {
        pressed = released = false;
        wheel = 0;
        keysDown.clear();
    }
};

}  // namespace engine
