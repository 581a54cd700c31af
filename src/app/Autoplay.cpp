#include "app/Autoplay.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <strings.h>
#include <vector>

#include "core/Component.h"
#include "core/Node.h"
#include "game/Automation.h"
#include "ui/Button.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What separates the words of a command; a script line holds no other control character.
constexpr const char* kBlank = " \t\r";

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    for (size_t b = s.find_first_not_of(kBlank); b != std::string::npos; b = s.find_first_not_of(kBlank, b)) {
        const size_t e = std::min(s.find_first_of(kBlank, b), s.size());
        out.push_back(s.substr(b, e - b));
        b = e;
    }
    return out;
}

std::string trim(std::string s) {
    size_t b = s.find_first_not_of(kBlank);
    size_t e = s.find_last_not_of(kBlank);
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The first control character other than a blank, or 0.
unsigned char controlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && !std::strchr(kBlank, c)) || c == 0x7f) return c;
    return 0;
}

// The longest wait a script may ask for: a day (of game time for wait, of real time for
// wait-for).
constexpr float kMaxWait = 86400.0f;

// The line without its comment: "#" at its start or after a space.
std::string stripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool parseSeconds(const std::string& s, float& out) { return parseFloat(s, out) && out >= 0 && out <= kMaxWait; }

std::string secondsRange() { return "a number of seconds from 0 to " + std::to_string(int(kMaxWait)); }

// A float pref as the number it was stored as (0.1f dumps as 0.1, not 0.100000001).
double shortest(float f) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, p, d);
    return d;
}

bool writeFile(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();  // what the close writes can fail too (a full disk)
    return static_cast<bool>(out);
}

void collectButtons(engine::Node& n, std::vector<engine::ui::Button*>& out) {
    if (!n.activeSelf()) return;
    for (auto& c : n.components())
        if (auto* b = dynamic_cast<engine::ui::Button*>(c.get())) out.push_back(b);
    for (auto& ch : n.children()) collectButtons(*ch, out);
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

bool Autoplay::readScript(const std::string& file, std::string& text, std::string& why) {
    // A folder opens as a stream on Linux and reads as nothing: it is no script.
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    const bool opened = in && !std::filesystem::is_directory(file, ec);
    if (opened) {
        text.assign(kMaxScriptBytes + 1, '\0');
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(size_t(in.gcount()));
    }
    if (!opened || in.bad()) {
        why = "cannot read the autoplay script \"" + file + "\"";
        return false;
    }
    if (text.size() > kMaxScriptBytes) {
        why = "the autoplay script \"" + file + "\" is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
        return false;
    }
    return true;
}

bool Autoplay::frame() {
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
    if (!hooks_.frame()) closed_ = true;
    return !closed_;
}

bool Autoplay::tap(engine::Vec2 at) {
    pointer_ = at;
    down_ = pressed_ = true;
    if (!frame()) return false;
    down_ = false;
    released_ = true;
    return frame();
}

bool Autoplay::drag(engine::Vec2 from, engine::Vec2 by, int frames) {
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

bool Autoplay::scroll(engine::Vec2 at, float steps) {
    pointer_ = at;
    wheel_ = steps;
    return frame();
}

bool Autoplay::key(const std::string& name, bool ctrl, bool alt, bool shift) {
    key_ = name;
    ctrl_ = ctrl;
    alt_ = alt;
    shift_ = shift;
    return frame();
}

bool Autoplay::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

bool Autoplay::visibleOnScreen(const engine::Node& node) {
    if (!node.activeInHierarchy()) return false;
    // What is left of it on the screen and inside every clipping ancestor (an item scrolled
    // out of its panel is not there to be pressed), and its centre, where clicks land, in it.
    engine::Rect r = node.worldRect().intersect({0, 0, engine::kDesignWidth, engine::kDesignHeight});
    for (const engine::Node* p = node.parent(); p; p = p->parent())
        if (p->clipsChildren()) r = r.intersect(p->worldRect());
    return !r.empty() && r.contains(node.worldRect().center());
}

engine::Node* Autoplay::resolve(const std::string& name, std::string& why) {
    engine::Node* root = engine_.sceneRoot();
    auto rest = [&](size_t prefix) { return name.substr(prefix); };
    if (name.rfind("field:", 0) == 0) {
        engine::Component* controller = engine_.activeController();
        if (!controller) {
            why = "no scene controller in scene \"" + engine_.activeSceneName() + "\" for " + name;
            return nullptr;
        }
        engine::Node* n = controller->fieldNode(rest(6));
        if (!n) why = "no such target " + name + " (" + std::string(controller->typeName()) + " has no such field set)";
        return n;
    }
    if (name.rfind("handler:", 0) == 0) {
        const std::string handler = rest(8);
        std::vector<engine::ui::Button*> buttons;
        for (engine::Node* r : {root, engine_.persistentRoot()})
            if (r) collectButtons(*r, buttons);
        for (auto* b : buttons) {
            if (!b->isActiveAndEnabled()) continue;
            for (const auto& h : b->handlerNames())
                if (h == handler) return &b->node();
        }
        why = "no such target " + name + " (no active button bound to it)";
        return nullptr;
    }
    if (name.rfind("path:", 0) == 0) {
        engine::Node* n = root ? root->findOrNull(rest(5)) : nullptr;
        if (!n) why = "no such target " + name;
        return n;
    }
    auto found = game::resolveTarget(engine_, name);
    if (!found || !*found) {
        why = "no such target " + name;
        return nullptr;
    }
    return *found;
}

engine::Node* Autoplay::target(const std::string& name, std::string& why) {
    engine::Node* n = resolve(name, why);
    if (!n) return nullptr;
    if (!n->activeInHierarchy()) {
        why = "target " + name + " is not visible (inactive)";
        return nullptr;
    }
    if (!visibleOnScreen(*n)) {
        why = "target " + name + " is not visible (off screen)";
        return nullptr;
    }
    return n;
}

nlohmann::json Autoplay::dump(engine::Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    out["scene"] = engine.activeSceneName();
    nlohmann::json prefs = nlohmann::json::object();
    engine::Prefs& p = engine.prefs();
    for (const auto& key : p.keys()) {
        switch (p.kindOf(key)) {
            case engine::Prefs::Kind::Int: prefs[key] = p.getInt(key); break;
            case engine::Prefs::Kind::Float: prefs[key] = shortest(p.getFloat(key)); break;
            case engine::Prefs::Kind::Text: prefs[key] = p.getString(key); break;
            default: prefs[key] = nullptr;  // nothing the game can read
        }
    }
    out["prefs"] = prefs;
    nlohmann::json game = game::dumpState(engine);
    if (game.is_object())
        for (auto it = game.begin(); it != game.end(); ++it) out[it.key()] = it.value();
    return out;
}

std::string Autoplay::dumpText(engine::Engine& engine) {
    return dump(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

bool Autoplay::writeDump(engine::Engine& engine, const std::string& file) { return writeFile(file, dumpText(engine)); }

bool Autoplay::command(const std::string& line, std::string& why, bool& quit) {
    auto w = words(line);
    const std::string& cmd = w[0];
    // The text after the command word: a file name may hold spaces.
    const std::string arg = trim(line.substr(line.find(cmd) + cmd.size()));
    auto needArgs = [&](size_t n, const char* usage) {
        if (w.size() == n + 1) return true;
        why = std::string("usage: ") + usage;
        return false;
    };
    if (cmd == "click") {
        if (!needArgs(1, "click TARGET")) return false;
        engine::Node* n = target(w[1], why);
        if (!n) return false;
        tap(n->worldRect().center());
        return true;
    }
    if (cmd == "drag") {
        float dx = 0, dy = 0;
        if (!needArgs(3, "drag TARGET DX DY")) return false;
        if (!parseFloat(w[2], dx) || !parseFloat(w[3], dy)) {
            why = "drag: DX and DY must be numbers";
            return false;
        }
        engine::Node* n = target(w[1], why);
        if (!n) return false;
        drag(n->worldRect().center(), {dx, dy});
        return true;
    }
    if (cmd == "key") {
        if (!needArgs(1, "key NAME")) return false;
        const std::string& chord = w[1];
        bool ctrl = false, alt = false, shift = false;
        // Modifiers before the key, each at most once: "Ctrl+Z", "Ctrl+Shift+Z". A lone "+"
        // is the plus key, and so is a "+" at the end ("Ctrl++").
        size_t start = 0;
        for (size_t plus; chord.size() - start > 1 && (plus = chord.find('+', start)) != std::string::npos &&
                          plus + 1 < chord.size();
             start = plus + 1) {
            const std::string mod = chord.substr(start, plus - start);
            bool* held = nullptr;
            if (strcasecmp(mod.c_str(), "ctrl") == 0 || strcasecmp(mod.c_str(), "control") == 0) held = &ctrl;
            else if (strcasecmp(mod.c_str(), "alt") == 0) held = &alt;
            else if (strcasecmp(mod.c_str(), "shift") == 0) held = &shift;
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
        SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
        if (k == SDLK_UNKNOWN) {
            why = "key: unknown key \"" + name + "\"";
            return false;
        }
        key(SDL_GetKeyName(k), ctrl, alt, shift);
        return true;
    }
    if (cmd == "wait") {
        float s = 0;
        if (!needArgs(1, "wait SECONDS") || !parseSeconds(w[1], s)) {
            if (why.empty()) why = "wait: SECONDS must be " + secondsRange() + ", not \"" + w[1] + "\"";
            return false;
        }
        runFrames(static_cast<int>(std::ceil(s / kFrame - 1e-4)));
        return true;
    }
    if (cmd == "wait-for") return waitFor(arg, why);
    if (cmd == "expect-scene") {
        if (!needArgs(1, "expect-scene NAME")) return false;
        if (engine_.activeSceneName() != w[1]) {
            why = "expected scene " + w[1] + ", the active scene is " + engine_.activeSceneName();
            return false;
        }
        return true;
    }
    if (cmd == "screenshot") {
        if (arg.empty()) {
            why = "usage: screenshot FILE";
            return false;
        }
        if (!hooks_.screenshot || !hooks_.screenshot(arg)) {
            why = "screenshot: could not write \"" + arg + "\"";
            return false;
        }
        return true;
    }
    if (cmd == "dump") {
        if (arg.empty()) {
            why = "usage: dump FILE";
            return false;
        }
        if (!(hooks_.write ? hooks_.write(arg, dumpText(engine_)) : writeDump(engine_, arg))) {
            why = "dump: could not write \"" + arg + "\"";
            return false;
        }
        return true;
    }
    if (cmd == "quit") {
        if (!needArgs(0, "quit")) return false;
        quit = true;
        return true;
    }
    why = "unknown command \"" + cmd + "\"";
    return false;
}

bool Autoplay::waitFor(const std::string& arg, std::string& why) {
    const auto w = words(arg);
    const std::string kind = w.empty() ? std::string() : w[0];
    // The subject is what lies between the condition and the seconds: a log line's text may
    // hold spaces.
    const size_t from = std::min(arg.find_first_of(kBlank), arg.size());
    const size_t to = arg.find_last_of(kBlank);
    const std::string subject = to == std::string::npos || to < from ? std::string() : trim(arg.substr(from, to - from));
    float seconds = 0;
    if ((kind != "visible" && kind != "scene" && kind != "log") || subject.empty() ||
        ((kind == "visible" || kind == "scene") && w.size() != 3)) {
        why = "usage: wait-for visible TARGET SECONDS, wait-for scene NAME SECONDS or wait-for log TEXT SECONDS";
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
        const engine::Node* n = resolve(subject, ignored);
        return n && visibleOnScreen(*n);
    };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!met()) {
        if (Clock::now() >= deadline) {
            why = "wait-for: " + w.back() + " s passed without ";
            if (kind == "scene") {
                why += "scene " + subject + " (the active scene is " + engine_.activeSceneName() + ")";
            } else if (kind == "log") {
                why += "a log line holding \"" + subject + "\"";
            } else {
                std::string whyNot;
                target(subject, whyNot);
                why += subject + " becoming visible (" + whyNot + ")";
            }
            return false;
        }
        if (!frame()) return true;  // the window was closed: the script ends there
    }
    return true;
}

int Autoplay::run(std::istream& script, std::ostream& err) {
    const engine::Log::Capture log(false);  // for wait-for log; the lines still go out
    log_ = &log;
    const int code = runLines(script, err);
    log_ = nullptr;
    return code;
}

int Autoplay::runLines(std::istream& script, std::ostream& err) {
    std::string line;
    int number = 0;
    int framesAtLastCommand = -1;
    while (std::getline(script, line)) {
        ++number;
        if (unsigned char c = controlCharacter(line)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            err << "line " << number << ": control character " << hex << " in the script" << std::endl;
            return 1;
        }
        line = trim(stripComment(line));
        if (line.empty()) continue;
        // At least one frame runs between two commands, so what the last one did has
        // been seen by the game.
        if (engine_.frameCount() == framesAtLastCommand && !frame()) return 0;
        std::string why;
        bool quit = false;
        if (!command(line, why, quit)) {
            err << "line " << number << ": " << why << std::endl;
            return 1;
        }
        if (quit || closed_) return 0;
        framesAtLastCommand = engine_.frameCount();
    }
    return 0;
}

}  // namespace app
