#pragma once
// What a script's TARGET names: "field:NAME" (a field of the screen's controller),
// "handler:NAME" (the first active button bound to that handler), "path:A/B/C" (a node by its
// path from the scene's root), or one of the targets the game registers (Automation.h:
// "item:DRESS:3", "look:0", ...). A target is there to be pressed when it is active and its
// centre lies on the screen, inside every clipping ancestor.
#include <string>

#include "core/Engine.h"
#include "ports/Result.h"

namespace app {

class TargetResolver {
public:
    explicit TargetResolver(engine::Engine& engine) : engine_(engine) {}

    // The node TARGET names (never null), or why there is none.
    engine::Result<engine::Node*> resolve(const std::string& target) const;
    // The node TARGET names if it can be pressed now, or why not (not there, inactive, off
    // screen).
    engine::Result<engine::Node*> pressable(const std::string& target) const;
    // Active in the hierarchy and its centre on the 1920×1080 screen and inside every
    // clipping ancestor.
    static bool visibleOnScreen(const engine::Node& node);

private:
    engine::Engine& engine_;
};

}  // namespace app
