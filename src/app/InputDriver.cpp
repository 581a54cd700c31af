/*
 * Turns player actions into frames of engine input. An action sets the pending pointer, wheel or
 * key state, then frame() copies it into the engine's input, clears what lasts one frame and runs
 * the caller's frame function. Keys and the controller go through the platform's devices when
 * these are set.
 */
#include "app/InputDriver.h"

#include "core/NavReader.h"
#include "sdl/Gamepads.h"
#include "sdl/SdlPlatform.h"

namespace app {

// The functions keep a reference to the platform and a pointer to its gamepads, so both must
// outlive the driver that holds them.
InputDriver::Devices InputDriver::devicesOf(platform::SdlPlatform& sdl) {
    platform::Gamepads* pads = sdl.gamepads();
    return {
        [&sdl](engine::Key key, bool ctrl, bool alt, bool shift) { return sdl.pushScriptedKey(key, ctrl, alt, shift); },
        [pads](SDL_GameControllerType family) { return pads->attachVirtual(family); },
        [pads](SDL_GameControllerButton b, bool down) { return pads->virtualButton(b, down); },
        [pads](SDL_GameControllerAxis a, float v) { return pads->virtualAxis(a, v); }};
}

InputDriver::InputDriver(engine::Engine& engine, std::function<bool()> frame)
    : engine_(engine), runFrame_(std::move(frame)) {}

bool InputDriver::frame() {
    engine::Input& in = engine_.input();
    in.pointer = pointer_;
    in.pointerDown = down_;
    in.pressed = pressed_;
    in.released = released_;
    in.wheel = wheel_;
    in.keysDown.clear();
    if (pressed_ || wheel_ != 0) in.device = engine::InputDevice::Pointer;
    // Without the platform's events, the key read as the platform's are.
    if (key_) engine::NavReader::key(*key_, in);
    // With no key pending this is an empty press, which releases the modifiers of the frame
    // before.
    const engine::KeyPress held = key_.value_or(engine::KeyPress{});
    in.ctrl = held.ctrl;
    in.alt = held.alt;
    in.shift = held.shift;
    pressed_ = released_ = false;
    wheel_ = 0;
    key_.reset();
    if (!runFrame_()) closed_ = true;
    return !closed_;
}

bool InputDriver::tap(engine::Vec2 at) {
    pointer_ = at;
    down_ = pressed_ = true;
    if (!frame()) return false;
    down_ = false;
    released_ = true;
    return frame();
}

bool InputDriver::drag(engine::Vec2 from, engine::Vec2 by, int frames) {
    pointer_ = from;
    down_ = pressed_ = true;
    if (!frame()) return false;
    for (int i = 1; i <= frames; ++i) {
        // Each point is measured from the start, so steps add up no rounding error: by 100 over 10
        // frames gives 10, 20, up to 100. With the press and the release that makes 12 frames.
        pointer_ = from + by * (float(i) / float(frames));
        if (!frame()) return false;
    }
    down_ = false;
    released_ = true;
    return frame();
}

bool InputDriver::scroll(engine::Vec2 at, float steps) {
    pointer_ = at;
    wheel_ = steps;
    return frame();
}

bool InputDriver::key(engine::Key key, bool ctrl, bool alt, bool shift) {
    // If the platform is absent or refuses the key, it is handed to the engine directly by
    // frame().
    if (devices_.key && devices_.key(key, ctrl, alt, shift)) return frame();
    key_ = engine::KeyPress{key, ctrl, alt, shift};
    return frame();
}

namespace {
constexpr const char* kNoController = "no controller can be plugged in here";
}

engine::Status InputDriver::ensurePad() {
    if (padAttached_) return {};
    // Only attachPad is tested, so devices that set it must set padButton and padAxis too.
    if (!devices_.attachPad) return engine::Failure{kNoController};
    TRY(devices_.attachPad(SDL_CONTROLLER_TYPE_XBOX360));
    padAttached_ = true;
    return {};
}

engine::Status InputDriver::pad(SDL_GameControllerButton button) {
    TRY(ensurePad());
    if (!devices_.padButton(button, true))
        return engine::Failure{std::string("the controller has no button ") +
                               SDL_GameControllerGetStringForButton(button)};
    if (!frame()) return {};
    devices_.padButton(button, false);
    frame();
    return {};
}

engine::Status InputDriver::padAxis(SDL_GameControllerAxis axis, float value) {
    TRY(ensurePad());
    if (!devices_.padAxis(axis, value))
        return engine::Failure{std::string("the controller has no axis ") + SDL_GameControllerGetStringForAxis(axis)};
    frame();
    return {};
}

engine::Status InputDriver::padType(SDL_GameControllerType family) {
    if (!devices_.attachPad) return engine::Failure{kNoController};
    engine::Status attached = devices_.attachPad(family);
    // After a failed attach, the next button or axis plugs in an xbox controller again.
    padAttached_ = attached.ok();
    if (padAttached_) frame();
    return attached;
}

bool InputDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

}  // namespace app
