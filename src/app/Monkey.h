#pragma once
// The monkey: random inputs on whatever screen is up (taps and drags anywhere in the design
// space, the wheel, Esc, Ctrl+Z, F11, T), each followed by a random number of frames, with
// the game's invariants checked after every one. The same seed plays the same inputs. The
// inputs go through the input driver, and so through hit-testing, as a player's would.
//
// The pad monkey plays with a controller alone: the D-pad, the stick pushed and let go, the
// south, east and west buttons, the shoulders and Start. Most often it walks the focus with
// the D-pad to something on screen that can take it and presses south there, as a player
// aims for a button, so that it gets as far as the pointer's taps do.
//
// The monkey plays on until its count: on the main menu's question whether to quit, it never
// answers Yes (a tap there taps No, south there presses east).
//
// The first broken invariant ends the run with the seed, the input's number and the
// invariant, and the last few inputs before it; an error line of the engine (a scene that
// failed to load, a picture or node not found, the store failing) counts as one.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/InputDriver.h"

namespace app {

class Monkey {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;  // F11 (the platform's key, which the game never sees)
    };

    // What the monkey plays with: the pointer with a few keys, or a controller alone.
    enum class Hands { Pointer, Pad };

    Monkey(engine::Engine& engine, InputDriver& player, std::uint64_t seed, Hooks hooks = {},
           Hands hands = Hands::Pointer);

    // Plays `count` inputs; 0 when every invariant held after each, 1 at the first that did
    // not (said on err), 0 too when the window was closed on the way.
    int run(long long count, std::ostream& out, std::ostream& err);

    // True for a log line by which the engine or the platform says something failed.
    static bool isEngineError(std::string_view line);

private:
    std::uint64_t next();      // the next random number (splitmix64)
    int below(int n);          // 0 .. n-1
    engine::Vec2 anywhere();   // a point of the design space
    engine::Vec2 somewhere();  // anywhere, or where something on screen takes the pointer
    // The point, or No's centre where it lies on Yes of the question whether to quit.
    engine::Vec2 spare(engine::Vec2 p) const;
    // Yes of the main menu's question whether to quit, while it is asked; else null.
    engine::Node* quitYes() const;
    // Plays one input; its description goes into `what`. False when the window was closed.
    bool play(std::string& what);
    bool playPointer(std::string& what);
    bool playPad(std::string& what);
    // Walks the focus to a random button (or sticker) on screen, then presses south on it.
    bool aimPad(std::string& what);
    // One press of a controller's button.
    bool playPadButton(SDL_GameControllerButton button, std::string& what);

    engine::Engine& engine_;
    InputDriver& player_;
    std::uint64_t seed_, state_;
    Hooks hooks_;
    Hands hands_;
    std::deque<std::string> recent_;  // the last inputs, for the report of a broken invariant
};

}  // namespace app
