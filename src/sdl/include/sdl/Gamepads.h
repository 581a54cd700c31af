#pragma once
// The game controllers, through SDL's GameController API: each opened as it is plugged in
// and closed as it is pulled out, SDL's own mapping database with SDL_GAMECONTROLLERCONFIG
// (SDL reads it) and a mapping file the player may add. Their buttons and the left stick
// become nav actions: the D-pad and the stick move (repeating while held), the south button
// accepts, east goes back, west undoes, the shoulders turn a page, Start accepts. Buttons
// are read by position, so Nintendo's A (east) is Back and its B (south) Accept, as on
// every other controller. A script's controller is a virtual joystick attached here.
#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Input.h"
#include "ports/Result.h"

namespace platform {

class Gamepads {
public:
    // A held move repeats after kFirstRepeat seconds, then every kRepeat.
    static constexpr double kFirstRepeat = 0.4, kRepeat = 0.12;
    // The stick: nothing inside the dead zone; past kStickPress it moves as the D-pad does
    // until it falls back under kStickRelease.
    static constexpr float kDeadZone = 0.24f, kStickPress = 0.6f, kStickRelease = 0.4f;

    Gamepads();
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
    // After the frame's events: held moves repeat as `dt` seconds pass; the stick's vector.
    void advance(double dt, engine::Input& in);
    // Seconds until a held move repeats (a large number when none is held).
    double nextRepeatIn() const;
    size_t count() const { return open_.size(); }

    // The script's controller, attached (and its events taken) on first use, of a family.
    engine::Status attachVirtual(SDL_GameControllerType family);
    bool hasVirtual() const { return virtual_ >= 0; }
    bool virtualButton(SDL_GameControllerButton button, bool down);
    bool virtualAxis(SDL_GameControllerAxis axis, float value);

    static engine::InputDevice device(SDL_GameControllerType type);
    static std::optional<engine::NavAction> navForButton(SDL_GameControllerButton button);
    // The stick's vector from its raw axes, the dead zone taken out (length at most 1).
    static engine::Vec2 deadZoned(Sint16 x, Sint16 y);

private:
    struct Held {
        SDL_JoystickID from;
        engine::NavAction action;
        bool stick;  // held by the stick rather than a button
        double nextAt;
    };
    void press(SDL_JoystickID from, engine::NavAction action, bool stick, engine::Input& in);
    void release(SDL_JoystickID from, engine::NavAction action, bool stick);
    void stickMoved(SDL_JoystickID from, engine::Input& in);

    bool ready_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    struct Stick {
        Sint16 x = 0, y = 0;
        std::optional<engine::NavAction> held;
    };
    std::map<SDL_JoystickID, Stick> sticks_;
    SDL_JoystickID stickOwner_ = -1;  // whose stick the vector is
    std::vector<Held> held_;
    double now_ = 0;
    int virtualIndex_ = -1;
    SDL_JoystickID virtual_ = -1;
    SDL_Joystick* virtualJoystick_ = nullptr;
    SDL_GameControllerType virtualFamily_ = SDL_CONTROLLER_TYPE_XBOX360;
};

}  // namespace platform
