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

bool parseChord(const std::string& chord, Chord& out, std::string& why) {
    size_t start = 0;
    for (size_t plus;
         chord.size() - start > 1 && (plus = chord.find('+', start)) != std::string::npos && plus + 1 < chord.size();
         start = plus + 1) {
        const std::string mod = chord.substr(start, plus - start);
        bool* held = nullptr;
        if (strcasecmp(mod.c_str(), "ctrl") == 0 || strcasecmp(mod.c_str(), "control") == 0) held = &out.ctrl;
        else if (strcasecmp(mod.c_str(), "alt") == 0) held = &out.alt;
        else if (strcasecmp(mod.c_str(), "shift") == 0) held = &out.shift;
        if (!held) {
            why = "key: unknown modifier \"" + mod.substr(0, 40) + "\"";
            return false;
        }
        if (*held) {
            why = "key: modifier \"" + mod + "\" given twice";
            return false;
        }
        *held = true;
    }
    const std::string name = chord.substr(start);
    const std::optional<engine::Key> k = platform::SdlPlatform::keyNamed(name);
    if (!k) {
        why = "key: unknown key \"" + name + "\"";
        return false;
    }
    out.key = *k;
    return true;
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

Autoplay::Autoplay(engine::Engine& engine, Hooks hooks)
    : engine_(engine), hooks_(std::move(hooks)), input_(engine, hooks_.frame), targets_(engine) {}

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
    int framesAtLastCommand = -1;
    while (const auto line = reader.next()) {
        auto fail = [&](const std::string& why) {
            err << "line " << line->number << ": " << why << std::endl;
            return 1;
        };
        if (!line->error.empty()) return fail(line->error);
        // At least one frame runs between two commands, so what the last one did has
        // been seen by the game.
        if (engine_.frameCount() == framesAtLastCommand && !input_.runFrames(1)) return 0;
        if (std::string why; !command(*line, why)) return fail(why);
        if (quit_ || input_.closed()) return 0;
        framesAtLastCommand = engine_.frameCount();
    }
    return 0;
}

bool Autoplay::command(const Line& line, std::string& why) {
    const std::string& word = line.words[0];
    for (const Command& c : kCommands) {
        if (word != c.name) continue;
        const bool fits = c.arguments == kRestOfLine ? !line.rest.empty()
                                                     : line.words.size() == size_t(c.arguments) + 1;
        if (!fits) {
            why = std::string("usage: ") + c.usage;
            return false;
        }
        return (this->*c.run)(line, why);
    }
    why = "unknown command \"" + word + "\"";
    return false;
}

bool Autoplay::click(const Line& line, std::string& why) {
    engine::Node* n = targets_.pressable(line.words[1], why);
    if (!n) return false;
    input_.tap(n->worldRect().center());
    return true;
}

bool Autoplay::drag(const Line& line, std::string& why) {
    float dx = 0, dy = 0;
    if (!parseFloat(line.words[2], dx) || !parseFloat(line.words[3], dy)) {
        why = "drag: DX and DY must be numbers";
        return false;
    }
    engine::Node* n = targets_.pressable(line.words[1], why);
    if (!n) return false;
    input_.drag(n->worldRect().center(), {dx, dy});
    return true;
}

bool Autoplay::key(const Line& line, std::string& why) {
    Chord chord;
    if (!parseChord(line.words[1], chord, why)) return false;
    input_.key(chord.key, chord.ctrl, chord.alt, chord.shift);
    return true;
}

bool Autoplay::wheel(const Line& line, std::string& why) {
    float steps = 0;
    if (!parseFloat(line.words[2], steps) || std::fabs(steps) > kMaxWheelSteps) {
        why = "wheel: STEPS must be a number from -" + std::to_string(int(kMaxWheelSteps)) + " to " +
              std::to_string(int(kMaxWheelSteps)) + ", not \"" + line.words[2] + "\"";
        return false;
    }
    const engine::Node* n = targets_.resolve(line.words[1], why);
    if (!n) return false;
    if (!TargetResolver::visibleOnScreen(*n)) {
        why = "wheel: " + line.words[1] + " is not on screen";
        return false;
    }
    input_.scroll(n->worldRect().center(), steps);
    return true;
}

bool Autoplay::pad(const Line& line, std::string& why) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(line.words[1].c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
        why = "pad: unknown button \"" + line.words[1].substr(0, 40) +
              "\" (a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright)";
        return false;
    }
    if (input_.pad(b, why)) return true;
    why = "pad: " + why;
    return false;
}

bool Autoplay::padAxis(const Line& line, std::string& why) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(line.words[1].c_str());
    if (a != SDL_CONTROLLER_AXIS_LEFTX && a != SDL_CONTROLLER_AXIS_LEFTY) {
        why = "pad-axis: AXIS must be leftx or lefty, not \"" + line.words[1].substr(0, 40) + "\"";
        return false;
    }
    float value = 0;
    if (!parseFloat(line.words[2], value) || value < -1 || value > 1) {
        why = "pad-axis: VALUE must be a number from -1 to 1, not \"" + line.words[2] + "\"";
        return false;
    }
    if (input_.padAxis(a, value, why)) return true;
    why = "pad-axis: " + why;
    return false;
}

bool Autoplay::padType(const Line& line, std::string& why) {
    for (const auto& f : kPadFamilies) {
        if (line.words[1] != f.name) continue;
        if (input_.padType(f.type, why)) return true;
        why = "pad-type: " + why;
        return false;
    }
    why = "pad-type: FAMILY must be xbox, ps or nintendo, not \"" + line.words[1].substr(0, 40) + "\"";
    return false;
}

bool Autoplay::wait(const Line& line, std::string& why) {
    float s = 0;
    if (!parseSeconds(line.words[1], s)) {
        why = "wait: SECONDS must be " + secondsRange() + ", not \"" + line.words[1] + "\"";
        return false;
    }
    input_.runFrames(static_cast<int>(std::ceil(s / kFrame - 1e-4)));
    return true;
}

bool Autoplay::waitFor(const Line& line, std::string& why) {
    const auto w = ScriptReader::words(line.rest);
    const std::string& kind = w[0];
    // The subject is what lies between the condition and the seconds: a log line's text may
    // hold spaces.
    const std::string subject = ScriptReader::inner(line.rest);
    float seconds = 0;
    if ((kind != "visible" && kind != "scene" && kind != "log") || subject.empty() ||
        ((kind == "visible" || kind == "scene") && w.size() != 3)) {
        why = std::string("usage: ") + kWaitForUsage;
        return false;
    }
    if (!parseSeconds(w.back(), seconds)) {
        why = "wait-for: SECONDS must be " + secondsRange() + ", not \"" + w.back() + "\"";
        return false;
    }
    auto met = [&] {
        if (kind == "scene") return engine_.activeSceneName() == subject;
        if (kind == "log") return log_ && log_->containsPart(subject);
        std::string ignored;
        const engine::Node* n = targets_.resolve(subject, ignored);
        return n && TargetResolver::visibleOnScreen(*n);
    };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    while (!met()) {
        if (Clock::now() >= deadline) {
            why = "wait-for: " + w.back() + " s passed without ";
            if (kind == "scene") {
                why += "scene " + subject + " (the active scene is " + engine_.activeSceneName() + ")";
            } else if (kind == "log") {
                why += "a log line holding \"" + subject + "\"";
            } else {
                std::string whyNot;
                targets_.pressable(subject, whyNot);
                why += subject + " becoming visible (" + whyNot + ")";
            }
            return false;
        }
        if (!input_.runFrames(1)) return true;  // the window was closed: the script ends there
    }
    return true;
}

bool Autoplay::expectScene(const Line& line, std::string& why) {
    if (engine_.activeSceneName() == line.words[1]) return true;
    why = "expected scene " + line.words[1] + ", the active scene is " + engine_.activeSceneName();
    return false;
}

bool Autoplay::expectFocus(const Line& line, std::string& why) {
    const engine::Node* want = targets_.resolve(line.words[1], why);
    if (!want) return false;
    const engine::Component* focused = engine::ui::Focus::of(engine_).focused();
    if (focused && &focused->node() == want) return true;
    why = "expected the focus on " + line.words[1] + ", it is " +
          (focused ? "on " + focused->node().path() : std::string("nowhere"));
    return false;
}

bool Autoplay::screenshot(const Line& line, std::string& why) {
    if (hooks_.screenshot && hooks_.screenshot(line.rest)) return true;
    why = "screenshot: could not write \"" + line.rest + "\"";
    return false;
}

bool Autoplay::dump(const Line& line, std::string& why) {
    const std::string& file = line.rest;
    if (hooks_.write ? hooks_.write(file, StateDump::text(engine_)) : StateDump::write(engine_, file)) return true;
    why = "dump: could not write \"" + file + "\"";
    return false;
}

bool Autoplay::quit(const Line&, std::string&) {
    quit_ = true;
    return true;
}

}  // namespace app
