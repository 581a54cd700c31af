#include "sdl/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Log.h"

namespace platform {

using engine::NavAction;

namespace {

// Who sent a controller's event (-1 for any other event).
SDL_JoystickID source(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return e.cbutton.which;
        case SDL_CONTROLLERAXISMOTION: return e.caxis.which;
        default: return -1;
    }
}

// The ids by which SDL tells the families apart (an Xbox 360, a DualShock 4, a Switch Pro).
struct VirtualModel {
    SDL_GameControllerType type;
    Uint16 vendor, product;
    const char* name;
};
constexpr VirtualModel kModels[] = {
    {SDL_CONTROLLER_TYPE_XBOX360, 0x045e, 0x028e, "Glimmer script controller (Xbox)"},
    {SDL_CONTROLLER_TYPE_PS4, 0x054c, 0x05c4, "Glimmer script controller (PlayStation)"},
    {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, 0x057e, 0x2009, "Glimmer script controller (Nintendo)"},
};

std::optional<NavAction> stickDirection(engine::Vec2 v, std::optional<NavAction> held) {
    const float threshold = held ? Gamepads::kStickRelease : Gamepads::kStickPress;
    const float ax = std::fabs(v.x), ay = std::fabs(v.y);
    if (std::max(ax, ay) < threshold) return std::nullopt;
    // The axis further out wins; kept while it stays out (no flicker along a diagonal).
    if (held && std::max(ax, ay) >= Gamepads::kStickRelease) {
        const bool horizontal = *held == NavAction::Left || *held == NavAction::Right;
        const float along = horizontal ? v.x : v.y;
        if (std::fabs(along) >= Gamepads::kStickRelease &&
            (along > 0) == (*held == NavAction::Right || *held == NavAction::Down))
            return held;
    }
    if (ax >= ay) return v.x > 0 ? NavAction::Right : NavAction::Left;
    return v.y > 0 ? NavAction::Down : NavAction::Up;
}

}  // namespace

Gamepads::Gamepads() {
    // Buttons by position: the south one is A on an Xbox pad, the cross on a PlayStation's,
    // B on a Nintendo's.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::line(std::string("Platform: no game controllers: ") + SDL_GetError());
        return;
    }
    ready_ = true;
}

Gamepads::~Gamepads() {
    // After SDL_Quit nothing of SDL's is left to close.
    if (!ready_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (virtualJoystick_) SDL_JoystickClose(virtualJoystick_);
    if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::addMappings(const std::string& file, const std::function<bool()>& stop) {
    std::error_code ec;
    if (!ready_ || !std::filesystem::is_regular_file(file, ec)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::string text(ec ? 0 : size_t(std::min<std::uintmax_t>(size, kMappingBytes)), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (ec || !in.is_open() || in.bad()) {
        engine::Log::line("Platform: could not read the controller mappings \"" + file + "\"");
        return 0;
    }
    text.resize(size_t(in.gcount()));
    // Whole lines only, within the bounds.
    size_t end = 0, lines = 0;
    while (lines < kMappingLines && end < text.size()) {
        const size_t next = text.find('\n', end);
        if (next == std::string::npos && text.size() < size) break;  // a line cut off by the bound
        end = next == std::string::npos ? text.size() : next + 1;
        ++lines;
    }
    text.resize(end);
    // Given to SDL some lines at a time, a quit looked for in between.
    constexpr int kBatch = 250;
    int added = 0;
    for (size_t from = 0; from < end;) {
        if (stop && stop()) return added;
        size_t to = from;
        for (int n = 0; n < kBatch && to < end; ++n) {
            const size_t next = text.find('\n', to);
            to = next == std::string::npos ? end : next + 1;
        }
        const int batch = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data() + from, int(to - from)),
                                                              1);
        if (batch < 0) {
            engine::Log::line("Platform: could not read the controller mappings \"" + file + "\": " + SDL_GetError());
            return added;
        }
        added += batch;
        from = to;
    }
    if (end < size)
        engine::Log::line("Controllers: read the first " + std::to_string(lines) + " lines of \"" + file +
                          "\"; left out from line " + std::to_string(lines + 1) + " on, " + std::to_string(size - end) +
                          " of its " + std::to_string(size) + " bytes (a mapping database has some 2,000 lines)");
    return added;
}

std::optional<NavAction> Gamepads::navForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavAction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavAction::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavAction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavAction::Right;
        case SDL_CONTROLLER_BUTTON_A: return NavAction::Accept;
        case SDL_CONTROLLER_BUTTON_START: return NavAction::Accept;
        case SDL_CONTROLLER_BUTTON_B: return NavAction::Back;
        case SDL_CONTROLLER_BUTTON_BACK: return NavAction::Back;  // its Back: View, Select, Share or −
        case SDL_CONTROLLER_BUTTON_X: return NavAction::Undo;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return NavAction::PagePrev;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return NavAction::PageNext;
        default: return std::nullopt;
    }
}

engine::InputDevice Gamepads::device(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return engine::InputDevice::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return engine::InputDevice::Nintendo;
        default: return engine::InputDevice::Xbox;  // the layout most controllers copy
    }
}

engine::Vec2 Gamepads::deadZoned(Sint16 x, Sint16 y) {
    const engine::Vec2 v{std::max(-1.0f, x / 32767.0f), std::max(-1.0f, y / 32767.0f)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= kDeadZone) return {0, 0};
    // From the dead zone's edge out to full deflection as 0..1, the direction kept.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    return v * (scaled / length);
}

void Gamepads::press(SDL_JoystickID from, NavAction action, bool stick, engine::Input& in) {
    in.nav.push_back(action);
    const bool repeats = action != NavAction::Accept && action != NavAction::Back && action != NavAction::Undo;
    if (repeats) held_.push_back({from, action, stick, now_ + kFirstRepeat});
}

void Gamepads::release(SDL_JoystickID from, NavAction action, bool stick) {
    std::erase_if(held_, [&](const Held& h) { return h.from == from && h.action == action && h.stick == stick; });
}

void Gamepads::stickMoved(SDL_JoystickID from, engine::Input& in) {
    Stick& s = sticks_[from];
    const auto direction = stickDirection(deadZoned(s.x, s.y), s.held);
    if (direction == s.held) return;
    if (s.held) release(from, *s.held, true);
    s.held = direction;
    if (direction) press(from, *direction, true, in);
}

bool Gamepads::handle(const SDL_Event& e, engine::Input& in, bool apply) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // A controller opened when the script's was attached is not opened twice.
            if (open_.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) return true;
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                open_[id] = pad;
                engine::Log::line(std::string("Controllers: \"") +
                                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?") + "\" plugged in");
            } else {
                engine::Log::line(std::string("Platform: could not open a controller: ") + SDL_GetError());
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const SDL_JoystickID id = e.cdevice.which;
            if (auto it = open_.find(id); it != open_.end()) {
                engine::Log::line("Controllers: one was pulled out");
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            std::erase_if(held_, [&](const Held& h) { return h.from == id; });
            sticks_.erase(id);
            if (stickOwner_ == id) stickOwner_ = -1;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: break;
        default: return false;
    }
    const SDL_JoystickID from = source(e);
    if (!apply && from != virtual_) return true;
    auto family = [&] {
        // SDL calls every virtual joystick virtual: the script's is of the family it asked for.
        if (from == virtual_) return device(virtualFamily_);
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(from);
        return pad ? device(SDL_GameControllerGetType(pad)) : engine::InputDevice::Xbox;
    };
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        Stick& s = sticks_[from];
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.x = e.caxis.value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.y = e.caxis.value;
        else return true;
        const engine::Vec2 v = deadZoned(s.x, s.y);
        if (v.x != 0 || v.y != 0) {
            in.device = family();
            stickOwner_ = from;
        }
        stickMoved(from, in);
        return true;
    }
    const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
    const auto action = navForButton(button);
    if (e.type == SDL_CONTROLLERBUTTONUP) {
        if (action) release(from, *action, false);
        return true;
    }
    in.device = family();
    if (action) press(from, *action, false, in);
    return true;
}

void Gamepads::advance(double dt, engine::Input& in) {
    now_ += dt;
    for (Held& h : held_)
        while (h.nextAt <= now_) {
            in.nav.push_back(h.action);
            h.nextAt += kRepeat;
        }
    const auto s = sticks_.find(stickOwner_);
    in.stickVector = s == sticks_.end() ? engine::Vec2{0, 0} : deadZoned(s->second.x, s->second.y);
}

double Gamepads::nextRepeatIn() const {
    double next = 1e9;
    for (const Held& h : held_) next = std::min(next, h.nextAt - now_);
    return std::max(0.0, next);
}

engine::Status Gamepads::attachVirtual(SDL_GameControllerType family) {
    if (!ready_) return engine::Failure{"no game controller subsystem"};
    const VirtualModel* model = &kModels[0];
    for (const VirtualModel& m : kModels)
        if (m.type == family) model = &m;
    if (virtualIndex_ >= 0) {
        // A family of its own: the old controller is pulled out, a new one plugged in.
        if (virtualJoystick_) SDL_JoystickClose(virtualJoystick_);
        SDL_JoystickDetachVirtual(virtualIndex_);
        virtualJoystick_ = nullptr;
        virtualIndex_ = -1;
        virtual_ = -1;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = model->vendor;
    desc.product_id = model->product;
    desc.name = model->name;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (virtualIndex_ < 0)
        return engine::Failure{std::string("could not attach a virtual controller: ") + SDL_GetError()};
    // Each of its buttons and axes as itself: SDL's database would take the ids for the
    // real controller's and read the buttons by that one's wiring.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(virtualIndex_), guid, sizeof guid);
    std::string mapping = std::string(guid) + "," + model->name;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        mapping += std::string(",") + SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)) +
                   ":b" + std::to_string(b);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        mapping += std::string(",") + SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)) +
                   ":a" + std::to_string(a);
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
        return engine::Failure{std::string("could not map the virtual controller: ") + SDL_GetError()};
    virtualJoystick_ = SDL_JoystickOpen(virtualIndex_);
    SDL_GameController* pad = SDL_GameControllerOpen(virtualIndex_);
    if (!virtualJoystick_ || !pad) {
        engine::Failure failure{std::string("could not open the virtual controller: ") + SDL_GetError()};
        if (pad) SDL_GameControllerClose(pad);
        return failure;
    }
    virtual_ = SDL_JoystickInstanceID(virtualJoystick_);
    virtualFamily_ = model->type;
    open_[virtual_] = pad;
    return {};
}

bool Gamepads::virtualButton(SDL_GameControllerButton button, bool down) {
    return virtualJoystick_ && SDL_JoystickSetVirtualButton(virtualJoystick_, button, down ? 1 : 0) == 0;
}

bool Gamepads::virtualAxis(SDL_GameControllerAxis axis, float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    const auto raw = static_cast<Sint16>(v < 0 ? v * 32768 : v * 32767);
    return virtualJoystick_ && SDL_JoystickSetVirtualAxis(virtualJoystick_, axis, raw) == 0;
}

}  // namespace platform
