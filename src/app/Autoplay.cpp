/*
 * Plays a script against the running engine: the loop reads a line, looks its first word up in a
 * table of member functions and calls the one found, which turns the words into input, waiting, a
 * check or a file. Targets are resolved to nodes, and the input driver plays at their centres and
 * runs the frames. A handler tells of failure through its Status, and the first failure ends the
 * script with exit code 1. A closed window is no failure: the loop asks the input driver about it
 * after a command and ends with 0.
 */
#include "app/Autoplay.h"

#include <SDL2/SDL_gamecontroller.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <strings.h>

#include "app/StateDump.h"
#include "core/Node.h"
#include "sdl/SdlPlatform.h"
#include "ui/Focus.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The longest wait a script may ask for: a day (of game time for wait, of real time for
// wait-for).
constexpr float kMaxWait = 86400.0f;

// The most wheel steps one wheel command turns.
constexpr float kMaxWheelSteps = 100.0f;

constexpr const char* kWaitForUsage =
    "wait-for visible TARGET SECONDS, wait-for scene NAME SECONDS or wait-for log TEXT SECONDS";

// The whole string must be the number: "5s" stops the parse before the end and fails, and so does
// "+5", since from_chars takes no leading plus. It does read "inf" and "nan", hence the isfinite
// check.
bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool parseSeconds(const std::string& s, float& out) { return parseFloat(s, out) && out >= 0 && out <= kMaxWait; }

std::string secondsRange() { return "a number of seconds from 0 to " + std::to_string(int(kMaxWait)); }

// A key with its modifiers, as a script names it: the modifiers before the key, each at
// most once ("Ctrl+Z", "Ctrl+Shift+Z"). A lone "+" is the plus key, and so is a "+" at the
// end ("Ctrl++").
struct Chord {
    engine::Key key = engine::Key::Other;
    bool ctrl = false, alt = false, shift = false;
};

// Takes modifiers off the front until the rest is the key's name. "Ctrl++" gives the modifier
// "Ctrl" and moves start to 5, where a single character is left, so the loop stops and the key is
// "+".
engine::Result<Chord> parseChord(const std::string& chord) {
    Chord out;
    size_t start = 0;
    // A plus splits only when something follows it: "Ctrl+" is not split and is looked up whole as
    // a key name.
    for (size_t plus;
         chord.size() - start > 1 && (plus = chord.find('+', start)) != std::string::npos && plus + 1 < chord.size();
         start = plus + 1) {
        const std::string mod = chord.substr(start, plus - start);
        bool* held = nullptr;
        // Modifier names match in any case; held points at the flag to set, so one test below
        // catches a repeat of whichever modifier it was.
        if (strcasecmp(mod.c_str(), "ctrl") == 0 || strcasecmp(mod.c_str(), "control") == 0) held = &out.ctrl;
        else if (strcasecmp(mod.c_str(), "alt") == 0) held = &out.alt;
        else if (strcasecmp(mod.c_str(), "shift") == 0) held = &out.shift;
        if (!held) return engine::Failure{"key: unknown modifier \"" + mod.substr(0, 40) + "\""};
        if (*held) return engine::Failure{"key: modifier \"" + mod + "\" given twice"};
        *held = true;
    }
    const std::string name = chord.substr(start);
    const std::optional<engine::Key> k = platform::SdlPlatform::keyNamed(name);
    if (!k) return engine::Failure{"key: unknown key \"" + name + "\""};
    out.key = *k;
    return out;
}

// The families a script's controller can be of.
constexpr struct {
    const char* name;
    SDL_GameControllerType type;
} kPadFamilies[] = {
    {"xbox", SDL_CONTROLLER_TYPE_XBOX360},
    {"ps", SDL_CONTROLLER_TYPE_PS4},
    {"nintendo", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO},
};

}  // namespace

// The argument count is checked before a handler runs, which is why handlers index their words
// without looking at the size. A handler that reads one more word needs its count raised here, and
// its usage text with it.
const Autoplay::Command Autoplay::kCommands[] = {
    {"click", 1, "click TARGET", &Autoplay::click},
    {"drag", 3, "drag TARGET DX DY", &Autoplay::drag},
    {"key", 1, "key NAME", &Autoplay::key},
    {"wheel", 2, "wheel TARGET STEPS", &Autoplay::wheel},
    {"pad", 1, "pad BUTTON", &Autoplay::pad},
    {"pad-axis", 2, "pad-axis AXIS VALUE", &Autoplay::padAxis},
    {"pad-type", 1, "pad-type xbox|ps|nintendo", &Autoplay::padType},
    {"wait", 1, "wait SECONDS", &Autoplay::wait},
    {"wait-for", kRestOfLine, kWaitForUsage, &Autoplay::waitFor},
    {"expect-scene", 1, "expect-scene NAME", &Autoplay::expectScene},
    {"expect-focus", 1, "expect-focus TARGET", &Autoplay::expectFocus},
    {"screenshot", kRestOfLine, "screenshot FILE", &Autoplay::screenshot},
    {"dump", kRestOfLine, "dump FILE", &Autoplay::dump},
    {"quit", 0, "quit", &Autoplay::quit},
};

// The hooks parameter has been moved from by the time input_ is built, so the frame function comes
// from the member. That relies on hooks_ being declared before input_ in the class.
Autoplay::Autoplay(engine::Engine& engine, Hooks hooks)
    : engine_(engine), hooks_(std::move(hooks)), input_(engine, hooks_.frame), targets_(engine) {}

// The capture lives on this stack frame, so log_ is set only while the script runs and is cleared
// before the capture goes away.
int Autoplay::run(std::istream& script, std::ostream& err) {
    const engine::Log::Capture log(false);  // for wait-for log; the lines still go out
    log_ = &log;
    const int code = runLines(script, err);
    log_ = nullptr;
    return code;
}

int Autoplay::runLines(std::istream& script, std::ostream& err) {
    ScriptReader reader(script);
    quit_ = false;
    // Starts at -1 for "no command yet", so that the first command does not wait for a frame.
    // Later it holds the count as it was after a command, so even a click, which has run two
    // frames itself, is followed by one more.
    int framesAtLastCommand = -1;
    while (const auto line = reader.next()) {
        auto fail = [&](const std::string& reason) {
            err << "line " << reader.lineNumber() << ": " << reason << std::endl;
            return 1;
        };
        if (!*line) return fail(line->error());
        // At least one frame runs between two commands, so what the last one did has
        // been seen by the game.
        if (engine_.frameCount() == framesAtLastCommand && !input_.runFrames(1)) return 0;
        if (const engine::Status done = command(**line); !done) return fail(done.error());
        // Handlers such as click and wait drop the driver's result, so this is where a window
        // closed during a command ends the script.
        if (quit_ || input_.closed()) return 0;
        framesAtLastCommand = engine_.frameCount();
    }
    return 0;
}

// Needs a line with at least one word, as words[0] is read unchecked.
engine::Status Autoplay::command(const Line& line) {
    const std::string& word = line.words[0];
    for (const Command& c : kCommands) {
        if (word != c.name) continue;
        // Counted commands must match exactly, the command word included: drag takes 3 arguments,
        // so 4 words. Commands that take the rest of the line only need it not to be empty.
        const bool fits = c.arguments == kRestOfLine ? !line.rest.empty()
                                                     : line.words.size() == size_t(c.arguments) + 1;
        if (!fits) return engine::Failure{std::string("usage: ") + c.usage};
        return (this->*c.run)(line);
    }
    return engine::Failure{"unknown command \"" + word + "\""};
}

// The centre is worked out before the first frame runs, and the node is not touched afterwards, so
// it does not matter here if the click makes the game delete it.
engine::Status Autoplay::click(const Line& line) {
    TRY_ASSIGN(const engine::Node* n, targets_.pressable(line.words[1]));
    input_.tap(n->worldRect().center());
    return {};
}

engine::Status Autoplay::drag(const Line& line) {
    float dx = 0, dy = 0;
    // Both numbers are checked before the target is looked up, so a bad number is reported first
    // and no input is played.
    if (!parseFloat(line.words[2], dx) || !parseFloat(line.words[3], dy))
        return engine::Failure{"drag: DX and DY must be numbers"};
    TRY_ASSIGN(const engine::Node* n, targets_.pressable(line.words[1]));
    input_.drag(n->worldRect().center(), {dx, dy});
    return {};
}

engine::Status Autoplay::key(const Line& line) {
    TRY_ASSIGN(const Chord chord, parseChord(line.words[1]));
    input_.key(chord.key, chord.ctrl, chord.alt, chord.shift);
    return {};
}

engine::Status Autoplay::wheel(const Line& line) {
    float steps = 0;
    if (!parseFloat(line.words[2], steps) || std::fabs(steps) > kMaxWheelSteps)
        return engine::Failure{"wheel: STEPS must be a number from -" + std::to_string(int(kMaxWheelSteps)) + " to " +
                               std::to_string(int(kMaxWheelSteps)) + ", not \"" + line.words[2] + "\""};
    // The wheel needs a target that is visible, not one that can be pressed, so it goes through
    // resolve and its own visibility check where click and drag use pressable.
    TRY_ASSIGN(const engine::Node* n, targets_.resolve(line.words[1]));
    if (!TargetResolver::visibleOnScreen(*n)) return engine::Failure{"wheel: " + line.words[1] + " is not on screen"};
    input_.scroll(n->worldRect().center(), steps);
    return {};
}

engine::Status Autoplay::pad(const Line& line) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(line.words[1].c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID)
        return engine::Failure{
            "pad: unknown button \"" + line.words[1].substr(0, 40) +
            "\" (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)"};
    if (const engine::Status pressed = input_.pad(b); !pressed) return engine::Failure{"pad: " + pressed.error()};
    return {};
}

engine::Status Autoplay::padAxis(const Line& line) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(line.words[1].c_str());
    // A name SDL does not know comes back as the invalid axis, which is neither of these two, so
    // it fails here as well.
    if (a != SDL_CONTROLLER_AXIS_LEFTX && a != SDL_CONTROLLER_AXIS_LEFTY)
        return engine::Failure{"pad-axis: AXIS must be leftx or lefty, not \"" + line.words[1].substr(0, 40) + "\""};
    float value = 0;
    if (!parseFloat(line.words[2], value) || value < -1 || value > 1)
        return engine::Failure{"pad-axis: VALUE must be a number from -1 to 1, not \"" + line.words[2] + "\""};
    // Nothing here lets the stick go again: the script centres it with another pad-axis of value
    // 0.
    if (const engine::Status held = input_.padAxis(a, value); !held)
        return engine::Failure{"pad-axis: " + held.error()};
    return {};
}

engine::Status Autoplay::padType(const Line& line) {
    for (const auto& f : kPadFamilies) {
        // Family names must match exactly, case included, unlike a key's modifiers.
        if (line.words[1] != f.name) continue;
        if (const engine::Status plugged = input_.padType(f.type); !plugged)
            return engine::Failure{"pad-type: " + plugged.error()};
        return {};
    }
    return engine::Failure{"pad-type: FAMILY must be xbox, ps or nintendo, not \"" + line.words[1].substr(0, 40) +
                           "\""};
}

engine::Status Autoplay::wait(const Line& line) {
    float s = 0;
    if (!parseSeconds(line.words[1], s))
        return engine::Failure{"wait: SECONDS must be " + secondsRange() + ", not \"" + line.words[1] + "\""};
    // Rounds up to whole frames: 0.01 s is 0.6 of a frame and runs 1. The small subtraction keeps
    // float error from adding a frame, as when 1 s comes out a hair above 60 and would be rounded
    // up to 61. Zero seconds runs none.
    input_.runFrames(static_cast<int>(std::ceil(s / kFrame - 1e-4)));
    return {};
}

// For "log two words 5" the kind is "log", the subject "two words" and the limit 5. A scene or a
// target is a single word, so those two kinds must have exactly three words.
engine::Status Autoplay::waitFor(const Line& line) {
    const auto w = ScriptReader::words(line.rest);
    const std::string& kind = w[0];
    // The subject is what lies between the condition and the seconds: a log line's text may
    // hold spaces.
    const std::string subject = ScriptReader::inner(line.rest);
    float seconds = 0;
    if ((kind != "visible" && kind != "scene" && kind != "log") || subject.empty() ||
        ((kind == "visible" || kind == "scene") && w.size() != 3))
        return engine::Failure{std::string("usage: ") + kWaitForUsage};
    if (!parseSeconds(w.back(), seconds))
        return engine::Failure{"wait-for: SECONDS must be " + secondsRange() + ", not \"" + w.back() + "\""};
    // A target that cannot be resolved counts as not there yet, not as an error, since the game
    // may still create it while the frames run.
    auto met = [&] {
        if (kind == "scene") return engine_.activeSceneName() == subject;
        if (kind == "log") return log_ && log_->containsPart(subject);
        const engine::Result<engine::Node*> n = targets_.resolve(subject);
        return n && TargetResolver::visibleOnScreen(**n);
    };
    using Clock = std::chrono::steady_clock;
    // The steady clock does not jump when the system's time is changed, so the limit stays true to
    // real time.
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    // The condition is tested before the deadline, so a limit of 0 still succeeds when it holds
    // already, and one that comes true in the last frame counts even if that frame ran past the
    // limit.
    while (!met()) {
        if (Clock::now() >= deadline) {
            std::string missed = "wait-for: " + w.back() + " s passed without ";
            if (kind == "scene")
                missed += "scene " + subject + " (the active scene is " + engine_.activeSceneName() + ")";
            else if (kind == "log") missed += "a log line holding \"" + subject + "\"";
            else missed += subject + " becoming visible (" + targets_.pressable(subject).error() + ")";
            return engine::Failure{missed};
        }
        if (!input_.runFrames(1)) return {};  // the window was closed: the script ends there
    }
    return {};
}

engine::Status Autoplay::expectScene(const Line& line) {
    if (engine_.activeSceneName() == line.words[1]) return {};
    return engine::Failure{"expected scene " + line.words[1] + ", the active scene is " + engine_.activeSceneName()};
}

// Compares nodes, not components: the focused component must sit on the target node itself, and
// focus on a child of it fails.
engine::Status Autoplay::expectFocus(const Line& line) {
    TRY_ASSIGN(const engine::Node* want, targets_.resolve(line.words[1]));
    const engine::Component* focused = engine::ui::Focus::of(engine_).focused();
    if (focused && &focused->node() == want) return {};
    return engine::Failure{"expected the focus on " + line.words[1] + ", it is " +
                           (focused ? "on " + focused->node().path() : std::string("nowhere"))};
}

// The hook's own reason goes to the log, while the script's error names just the file; with no
// hook set, the command fails with that same message.
engine::Status Autoplay::screenshot(const Line& line) {
    if (hooks_.screenshot) {
        const engine::Status shot = hooks_.screenshot(line.rest);
        if (shot) return {};
        engine::Log::line(shot.error());
    }
    return engine::Failure{"screenshot: could not write \"" + line.rest + "\""};
}

engine::Status Autoplay::dump(const Line& line) {
    const std::string& file = line.rest;
    // With a write hook the text is made here and the hook decides where it goes; without one,
    // StateDump writes to the named path.
    const engine::Status written = hooks_.write ? hooks_.write(file, StateDump::text(engine_))
                                                : StateDump::write(engine_, file);
    if (!written) return engine::Failure{"dump: " + written.error()};
    return {};
}

// Only raises the flag; the loop sees it once this returns and reads no further lines.
engine::Status Autoplay::quit(const Line&) {
    quit_ = true;
    return {};
}

}  // namespace app
