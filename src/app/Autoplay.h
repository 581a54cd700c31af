#pragma once
// The autoplay driver: runs a script of player actions against the running game, one
// command a line (`#` starts a comment). Input goes through the engine's hit-testing, so
// a hidden or switched-off button gets nothing.
//
//   click TARGET            pointer down one frame, up the next, at TARGET's centre
//   drag TARGET DX DY       down on TARGET, moved by DX, DY design pixels over 10 frames, up
//   key NAME                a key press, NAME as SDL names keys ("T", "Escape", "Ctrl+Z")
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
//   screenshot FILE         the current frame as PNG
//   dump FILE               the state as JSON: scene, prefs and the game's members
//   quit                    ends the script
//
// TARGET: field:NAME, handler:NAME, path:A/B/C, or one of the game's targets (item:, look:...).
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"

namespace app {

class Autoplay {
public:
    struct Hooks {
        // One frame of 1/60 s: step, draw, present. False when the window was closed.
        std::function<bool()> frame;
        // Writes the current frame as PNG.
        std::function<bool(const std::string& file)> screenshot;
        // Writes a dump's text; unset, the file is written where the script names it.
        std::function<bool(const std::string& file, const std::string& text)> write;
    };
    static constexpr int kDragFrames = 10;
    // A script is read whole before the game starts, and is no longer than this: a file
    // without end (/dev/zero) is no script.
    static constexpr size_t kMaxScriptBytes = 1 << 20;

    // The script in `file` into `text`; false with why ("cannot read the autoplay script ...").
    static bool readScript(const std::string& file, std::string& text, std::string& why);

    Autoplay(engine::Engine& engine, Hooks hooks);

    // Runs the script and gives the exit code: 0 at its end or at quit, 1 when a command
    // failed ("line N: why" written to err).
    int run(std::istream& script, std::ostream& err);

    // The node TARGET names, or null with why.
    engine::Node* resolve(const std::string& target, std::string& why);
    // Active in the hierarchy and not entirely outside the 1920×1080 screen.
    static bool visibleOnScreen(const engine::Node& node);
    // {"scene", "prefs": {key: number or text}, ...the game's members}.
    static nlohmann::json dump(engine::Engine& engine);
    // The dump as the text a dump file holds. Stored text is whatever another program put in
    // the store: a byte sequence that is not UTF-8 is written as U+FFFD.
    static std::string dumpText(engine::Engine& engine);
    // The dump written whole to file; false when it could not be.
    static bool writeDump(engine::Engine& engine, const std::string& file);

    // The player's actions that the script's commands (and the monkey) are made of, at
    // design-space points. Each runs its frames; false when the window was closed on the way.
    // Pointer down one frame, up the next.
    bool tap(engine::Vec2 at);
    // Pointer down at `from`, moved by `by` over `frames` frames with the button held, up.
    bool drag(engine::Vec2 from, engine::Vec2 by, int frames = kDragFrames);
    // The wheel turned by `steps` (positive away from the player) for one frame over `at`.
    bool scroll(engine::Vec2 at, float steps);
    // One key press, the key as SDL names it ("Escape", "Z", "T").
    bool key(const std::string& name, bool ctrl = false, bool alt = false, bool shift = false);
    // Frames with no input.
    bool runFrames(int count);

private:
    // Runs one frame with this input; false when the window was closed.
    bool frame();
    // run() with the log of the run kept for wait-for.
    int runLines(std::istream& script, std::ostream& err);
    // Fails the command with why; returns false.
    bool command(const std::string& line, std::string& why, bool& quit);
    engine::Node* target(const std::string& name, std::string& why);
    // wait-for CONDITION SUBJECT SECONDS, its words after the command word.
    bool waitFor(const std::string& arg, std::string& why);

    engine::Engine& engine_;
    Hooks hooks_;
    engine::Vec2 pointer_{engine::kDesignWidth / 2, engine::kDesignHeight / 2};
    bool down_ = false, pressed_ = false, released_ = false;
    float wheel_ = 0;
    std::string key_;
    bool ctrl_ = false, alt_ = false, shift_ = false;
    bool closed_ = false;
    // The log lines of the script's run so far (while run() runs), for wait-for log.
    const engine::Log::Capture* log_ = nullptr;
};

}  // namespace app
