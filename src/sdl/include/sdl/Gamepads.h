#pragma once
// The game controllers, through SDL's GameController API: each opened as it is plugged in
// and closed as it is pulled out, SDL's own mapping database with SDL_GAMECONTROLLERCONFIG
// (SDL reads it) and a mapping file the player may add. Their buttons and the left stick go
// to the engine's NavReader, which makes nav actions of them. Buttons are read by position,
// so Nintendo's A is the east button and its B the south one, as on every other
// controller. A script's controller is a virtual joystick attached here.
#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <string>

#include "core/Input.h"
#include "core/NavReader.h"
#include "ports/Result.h"

namespace platform {

class Gamepads {
public:
    // What the controllers do goes to `nav`.
    explicit Gamepads(engine::NavReader& nav);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // False (said once in the log) when SDL could not start its controller subsystem.
    bool ready() const { return ready_; }
    // Adds the mappings of a gamecontrollerdb.txt: how many; none when there is no such file.
    // Only its first kMappingLines lines (and kMappingBytes bytes) are read: SDL looks through
    // every mapping it has for each one added, so a file of hundreds of thousands would hold
    // the start for minutes. What is left out is said in the log. Between batches of lines it
    // asks `stop`, and gives up the rest when that says so.
    int addMappings(const std::string& file, const std::function<bool()>& stop = {});
    // The community's mapping database, gamecontrollerdb.txt, has some 2,000 lines.
    static constexpr size_t kMappingLines = 5000, kMappingBytes = 2 << 20;

    // One SDL event. A controller plugged in or pulled out is opened or closed; a button or
    // the stick goes into `in` when `apply` (or the event comes from the script's controller).
    // True when the event was a controller's.
    bool handle(const SDL_Event& e, engine::Input& in, bool apply);
    size_t count() const { return open_.size(); }

    // The script's controller, attached (and its events taken) on first use, of a family.
    engine::Status attachVirtual(SDL_GameControllerType family);
    bool hasVirtual() const { return virtual_ >= 0; }
    bool virtualButton(SDL_GameControllerButton button, bool down);
    bool virtualAxis(SDL_GameControllerAxis axis, float value);

    static engine::InputDevice device(SDL_GameControllerType type);
    // The game's name for a button, by its position.
    static engine::PadButton buttonOf(SDL_GameControllerButton button);

private:
    engine::NavReader& nav_;
    bool ready_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    int virtualIndex_ = -1;
    SDL_JoystickID virtual_ = -1;
    SDL_Joystick* virtualJoystick_ = nullptr;
    SDL_GameControllerType virtualFamily_ = SDL_CONTROLLER_TYPE_XBOX360;
};

}  // namespace platform
