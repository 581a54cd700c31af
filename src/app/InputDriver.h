#pragma once
// The player's hands, for everything that plays the game without one: autoplay scripts, the
// monkey and the game tests. It hands the engine one frame's input at a time (the pointer,
// its button, the wheel, a key with its modifiers) at design-space points, and runs the
// frame; input goes through the engine's hit-testing, as a player's does.
#include <functional>
#include <string>

#include "core/Engine.h"

namespace app {

class InputDriver {
public:
    static constexpr int kDragFrames = 10;

    // `frame` runs one frame of 1/60 s (step, and draw where there is a screen); false when
    // the window was closed.
    InputDriver(engine::Engine& engine, std::function<bool()> frame);

    // Each runs its frames; false once the window has been closed.
    // Pointer down one frame, up the next.
    bool tap(engine::Vec2 at);
    // Pointer down at `from`, moved by `by` over `frames` frames with the button held, up.
    bool drag(engine::Vec2 from, engine::Vec2 by, int frames = kDragFrames);
    // The wheel turned by `steps` (positive away from the player) for one frame over `at`.
    bool scroll(engine::Vec2 at, float steps);
    // One key press, the key as SDL names it ("Escape", "Z", "T").
    bool key(const std::string& name, bool ctrl = false, bool alt = false, bool shift = false);
    // Frames with no input.
    bool runFrames(int count);

    // The window was closed during a frame: no frame runs any more.
    bool closed() const { return closed_; }

private:
    // Runs one frame with the input set for it; what lasts one frame is gone after it.
    bool frame();

    engine::Engine& engine_;
    std::function<bool()> runFrame_;
    engine::Vec2 pointer_{engine::kDesignWidth / 2, engine::kDesignHeight / 2};
    bool down_ = false, pressed_ = false, released_ = false;
    float wheel_ = 0;
    std::string key_;
    bool ctrl_ = false, alt_ = false, shift_ = false;
    bool closed_ = false;
};

}  // namespace app
