#include "app/InputDriver.h"

namespace app {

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
    if (!key_.empty()) in.keysDown.insert(key_);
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
    key_ = name;
    ctrl_ = ctrl;
    alt_ = alt;
    shift_ = shift;
    return frame();
}

bool InputDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

}  // namespace app
