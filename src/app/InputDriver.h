#pragma once
// The player's hands, for everything that plays the game without one: autoplay scripts, the
// monkey and the game tests. It hands the engine one frame's input at a time (the pointer,
// its button, the wheel, a key with its modifiers) at design-space points, and runs the
// frame; input goes through the engine's hit-testing, as a player's does. Given the
// platform's devices, keys and a controller go through the platform's events instead, as a
// player's keys and controller do.
#include <SDL2/SDL_gamecontroller.h>

#include <functional>
#include <optional>
#include <string>

#include "core/Engine.h"
#include "ports/Result.h"

namespace platform {
class SdlPlatform;
}

namespace app {

class InputDriver {
public:
    static constexpr int kDragFrames = 10;

    // `frame` runs one frame of 1/60 s (step, and draw where there is a screen); false when
    // the window was closed.
    InputDriver(engine::Engine& engine, std::function<bool()> frame);

    // What the platform lends for keys and a controller; each false when it failed.
    struct Devices {
        // Queues a key's press and release as the platform's own events.
        std::function<bool(engine::Key key, bool ctrl, bool alt, bool shift)> key;
        // Plugs in the script's controller of a family (again with another family).
        std::function<engine::Status(SDL_GameControllerType family)> attachPad;
        std::function<bool(SDL_GameControllerButton button, bool down)> padButton;
        std::function<bool(SDL_GameControllerAxis axis, float value)> padAxis;
    };
    // The SDL platform's: its scripted keys and its virtual controller.
    static Devices devicesOf(platform::SdlPlatform& sdl);
    void setDevices(Devices devices) { devices_ = std::move(devices); }
    bool hasPad() const { return static_cast<bool>(devices_.attachPad); }

    // Each runs its frames; false once the window has been closed.
    // Pointer down one frame, up the next.
    bool tap(engine::Vec2 at);
    // Pointer down at `from`, moved by `by` over `frames` frames with the button held, up.
    bool drag(engine::Vec2 from, engine::Vec2 by, int frames = kDragFrames);
    // The wheel turned by `steps` (positive away from the player) for one frame over `at`.
    bool scroll(engine::Vec2 at, float steps);
    // One key press.
    bool key(engine::Key key, bool ctrl = false, bool alt = false, bool shift = false);
    // A controller's button down one frame, up the next; the controller is plugged in on its
    // first use. A failure when there is no controller to press; ok too when the window was
    // closed on the way.
    engine::Status pad(SDL_GameControllerButton button);
    // The stick's axis held at `value` (-1..1) from this frame on.
    engine::Status padAxis(SDL_GameControllerAxis axis, float value);
    // The controller plugged in anew, of this family.
    engine::Status padType(SDL_GameControllerType family);
    // Frames with no input.
    bool runFrames(int count);

    // The window was closed during a frame: no frame runs any more.
    bool closed() const { return closed_; }

private:
    // Runs one frame with the input set for it; what lasts one frame is gone after it.
    bool frame();
    engine::Status ensurePad();

    engine::Engine& engine_;
    std::function<bool()> runFrame_;
    engine::Vec2 pointer_{engine::kDesignWidth / 2, engine::kDesignHeight / 2};
    bool down_ = false, pressed_ = false, released_ = false;
    float wheel_ = 0;
    std::optional<engine::KeyPress> key_;
    bool closed_ = false;
    Devices devices_;
    bool padAttached_ = false;
};

}  // namespace app
