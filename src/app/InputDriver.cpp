#include "app/InputDriver.h"

#include <SDL2/SDL_keyboard.h>

#include "sdl/Gamepads.h"
#include "sdl/SdlPlatform.h"

namespace app {

InputDriver::Devices InputDriver::devicesOf(platform::SdlPlatform& sdl) {
    platform::Gamepads* pads = sdl.gamepads();
    return {[&sdl](const std::string& name, bool ctrl, bool alt, bool shift) {
                return sdl.pushScriptedKey(name, ctrl, alt, shift);
            },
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
    if (!key_.empty()) {
        // Without the platform's events, a key's action as the platform would give it.
        in.keysDown.insert(key_);
        in.device = engine::InputDevice::Keyboard;
        const Uint16 mod = Uint16((ctrl_ ? KMOD_LCTRL : 0) | (alt_ ? KMOD_LALT : 0) | (shift_ ? KMOD_LSHIFT : 0));
        if (auto action = platform::SdlPlatform::navForKey(SDL_GetKeyFromName(key_.c_str()), mod, false))
            in.nav.push_back(*action);
    }
    in.ctrl = ctrl_;
    in.alt = alt_;
    in.shift = shift_;
    pressed_ = released_ = false;
    wheel_ = 0;
    key_.clear();
    ctrl_ = alt_ = shift_ = false;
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

bool InputDriver::key(const std::string& name, bool ctrl, bool alt, bool shift) {
    if (devices_.key && devices_.key(name, ctrl, alt, shift)) return frame();
    key_ = name;
    ctrl_ = ctrl;
    alt_ = alt;
    shift_ = shift;
    return frame();
}

namespace {
constexpr const char* kNoController = "no controller can be plugged in here";
}

engine::Status InputDriver::ensurePad() {
    if (padAttached_) return {};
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
