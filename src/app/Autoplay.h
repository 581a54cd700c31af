#pragma once
// The autoplay driver: runs a script of player actions against the running game, one
// command a line (ScriptReader says how lines are read). Input goes through the engine's
// hit-testing (InputDriver), so a hidden or switched-off button gets nothing.
//
//   click TARGET            pointer down one frame, up the next, at TARGET's centre
//   drag TARGET DX DY       down on TARGET, moved by DX, DY design pixels over 10 frames, up
//   key NAME                a key press, NAME as SDL names keys ("T", "Escape", "Ctrl+Z", "Up",
//                           "Tab", "Shift+Tab", "Return", "Space", "PageUp"), through the
//                           platform's events as a player's key
//   wheel TARGET STEPS      the wheel turned STEPS (positive away from the player) over TARGET
//   pad BUTTON              a controller's button down one frame, up the next (a, b, x, y,
//                           back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft,
//                           dpright; a, b, x, y by position: south, east, west, north)
//   pad-axis AXIS VALUE     the left stick's axis (leftx, lefty) held at VALUE (-1..1) from now on
//   pad-type FAMILY         the controller plugged in anew as xbox, ps or nintendo (the first
//                           pad command plugs in an xbox one)
//   wait SECONDS            frames of 1/60 s for that much game time
//   wait-for visible TARGET SECONDS
//   wait-for scene NAME SECONDS
//   wait-for log TEXT SECONDS
//                           frames until TARGET can be clicked, NAME is the active scene, or a
//                           log line of the script's run holds TEXT; fails when SECONDS of real
//                           time pass first. For what comes from outside the game (a download,
//                           a launched program), which game time knows nothing of: headless,
//                           frames run as fast as they can.
//   expect-scene NAME       fails unless NAME is the active scene
//   expect-focus TARGET     fails unless TARGET has the focus
//   screenshot FILE         the current frame as PNG
//   dump FILE               the state as JSON (StateDump)
//   quit                    ends the script
//
// TARGET: as TargetResolver reads it (field:NAME, handler:NAME, path:A/B/C, or one of the
// game's targets: item:, look:...).
#include <functional>
#include <iosfwd>
#include <string>

#include "app/InputDriver.h"
#include "app/ScriptReader.h"
#include "app/TargetResolver.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "ports/Result.h"

namespace app {

class Autoplay {
public:
    struct Hooks {
        // One frame of 1/60 s: step, draw, present. False when the window was closed.
        std::function<bool()> frame;
        // Writes the current frame as PNG; a failure is said in the game's log.
        std::function<engine::Status(const std::string& file)> screenshot;
        // Writes a dump's text (a failure says "could not write ..."); unset, the file is
        // written where the script names it.
        std::function<engine::Status(const std::string& file, const std::string& text)> write;
    };

    Autoplay(engine::Engine& engine, Hooks hooks);

    // Runs the script and gives the exit code: 0 at its end, at quit or when the window was
    // closed, 1 when a command failed ("line N: why" written to err).
    int run(std::istream& script, std::ostream& err);

    // The input the commands play, for whatever else plays the game through this driver.
    InputDriver& input() { return input_; }

private:
    using Line = ScriptReader::Line;
    // A command of the script: its word, how many words follow it (kRestOfLine: any text,
    // but some), what its usage says, and what runs it (a failure says why it failed).
    struct Command {
        const char* name;
        int arguments;
        const char* usage;
        engine::Status (Autoplay::*run)(const Line& line);
    };
    static constexpr int kRestOfLine = -1;
    static const Command kCommands[];

    int runLines(std::istream& script, std::ostream& err);
    engine::Status command(const Line& line);

    engine::Status click(const Line& line);
    engine::Status drag(const Line& line);
    engine::Status key(const Line& line);
    engine::Status wheel(const Line& line);
    engine::Status pad(const Line& line);
    engine::Status padAxis(const Line& line);
    engine::Status padType(const Line& line);
    engine::Status wait(const Line& line);
    engine::Status waitFor(const Line& line);
    engine::Status expectScene(const Line& line);
    engine::Status expectFocus(const Line& line);
    engine::Status screenshot(const Line& line);
    engine::Status dump(const Line& line);
    engine::Status quit(const Line& line);

    engine::Engine& engine_;
    Hooks hooks_;
    InputDriver input_;
    TargetResolver targets_;
    bool quit_ = false;
    // The log lines of the script's run so far (while run() runs), for wait-for log.
    const engine::Log::Capture* log_ = nullptr;
};

}  // namespace app
