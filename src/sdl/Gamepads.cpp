#include "sdl/Gamepads.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/Log.h"

namespace platform {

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

}  // namespace

Gamepads::Gamepads(engine::NavReader& nav) : nav_(nav) {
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

engine::PadButton Gamepads::buttonOf(SDL_GameControllerButton button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;  // View, Select, Share or −
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Other;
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
            nav_.gone(id);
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
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
        const float value = std::max(-1.0f, e.caxis.value / 32767.0f);
        nav_.stickAxis(from,
                       e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? engine::PadAxis::LeftX : engine::PadAxis::LeftY,
                       value, family(), in);
        return true;
    }
    nav_.button(from, buttonOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
                e.type == SDL_CONTROLLERBUTTONDOWN, family(), in);
    return true;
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
