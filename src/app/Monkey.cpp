#include "app/Monkey.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "app/TargetResolver.h"
#include "core/Log.h"
#include "core/Node.h"
#include "game/Invariants.h"
#include "game/screen/ConfirmPopup.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/FocusRule.h"

namespace app {

namespace {

// The log lines of the engine and the platform that say something failed.
constexpr std::string_view kErrorPrefixes[] = {
    "Scene load failed", "Prefab load failed", "Scene \"",  "No node \"",
    "Resources:",        "Preferences:",       "Renderer:", "Text:",
    "Capture:",          "Picture cache:",     "Platform:",
};

constexpr size_t kRecent = 8;

std::string point(engine::Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

}  // namespace

Monkey::Monkey(engine::Engine& engine, InputDriver& player, std::uint64_t seed, Hooks hooks, Hands hands)
    : engine_(engine), player_(player), seed_(seed), state_(seed), hooks_(std::move(hooks)), hands_(hands) {}

bool Monkey::isEngineError(std::string_view line) {
    for (std::string_view p : kErrorPrefixes)
        if (line.substr(0, p.size()) == p) return true;
    return false;
}

std::uint64_t Monkey::next() {
    // splitmix64: the same numbers from the same seed on every platform and library.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Monkey::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

engine::Vec2 Monkey::anywhere() {
    return {float(below(int(engine::kDesignWidth))), float(below(int(engine::kDesignHeight)))};
}

namespace {

void collectTargets(engine::Node& n, std::vector<engine::Node*>& out) {
    if (!n.activeSelf() || n.destroyed()) return;
    for (const auto& comp : n.components())
        if (comp->acceptsPointer(n.worldRect().center()) && TargetResolver::visibleOnScreen(n)) {
            out.push_back(&n);
            break;
        }
    for (const auto& ch : n.children()) collectTargets(*ch, out);
}

}  // namespace

engine::Vec2 Monkey::somewhere() {
    // Most of the time the centre of something on screen that a press there would reach (a
    // button, a panel, a sticker, not one under a popup), so that the monkey gets past the
    // menus as a player does.
    if (below(4) != 0) {
        std::vector<engine::Node*> targets;
        for (engine::Node* root : {engine_.sceneRoot(), engine_.persistentRoot()})
            if (root) collectTargets(*root, targets);
        for (int tries = 0; tries < 8 && !targets.empty(); ++tries) {
            engine::Node* n = targets[static_cast<size_t>(below(int(targets.size())))];
            const engine::Vec2 c = n->worldRect().center();
            if (engine::Component* hit = engine_.hitTest(c); hit && &hit->node() == n) return c;
        }
    }
    return anywhere();
}

engine::Node* Monkey::quitYes() const {
    if (engine_.activeSceneName() != "MainMenu") return nullptr;
    auto* question = engine_.findObjectOfType<game::ConfirmPopup>();
    return question ? question->yesButton() : nullptr;
}

engine::Vec2 Monkey::spare(engine::Vec2 p) const {
    engine::Node* yes = quitYes();
    if (!yes || !yes->worldRect().contains(p)) return p;
    engine::Node* no = engine_.findObjectOfType<game::ConfirmPopup>()->noButton();
    return no ? no->worldRect().center() : p;
}

bool Monkey::play(std::string& what) {
    const bool open = hands_ == Hands::Pad ? playPad(what) : playPointer(what);
    // Then a moment for the screen to answer: mostly under half a second, now and then up to
    // four, which lets an ad's close button come up or a video play to its end.
    const int frames = below(20) == 0 ? 60 + below(180) : 1 + below(30);
    what += ", then " + std::to_string(frames) + " frames";
    return open && player_.runFrames(frames);
}

namespace {

constexpr SDL_GameControllerButton kDpad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr engine::NavAction kDpadMoves[] = {engine::NavAction::Up, engine::NavAction::Down, engine::NavAction::Left,
                                            engine::NavAction::Right};
// D-pad presses an aimed walk tries before it gives up on its target.
constexpr int kMostSteps = 16;

// The first D-pad press (an index into kDpad) of a shortest walk of the focus from `from` to
// `to` by the spatial rule, over what can take the focus now; nothing when none leads there.
std::optional<int> firstStep(const std::vector<engine::Component*>& takers, engine::Component* from,
                             engine::Component* to) {
    std::vector<engine::Rect> rects;
    for (engine::Component* c : takers) rects.push_back(c->node().worldRect());
    const auto index = [&](engine::Component* c) {
        return size_t(std::find(takers.begin(), takers.end(), c) - takers.begin());
    };
    const size_t start = index(from), goal = index(to);
    if (start == takers.size() || goal == takers.size()) return std::nullopt;
    // Breadth first; each place keeps the press that first left the start on the way to it.
    std::vector<int> firstPress(takers.size(), -1);
    std::vector<bool> seen(takers.size(), false);
    std::deque<size_t> open{start};
    seen[start] = true;
    while (!open.empty()) {
        const size_t at = open.front();
        open.pop_front();
        std::vector<engine::Rect> others = rects;
        others.erase(others.begin() + std::ptrdiff_t(at));
        for (int d = 0; d < 4; ++d) {
            std::optional<size_t> next = engine::ui::nearestInDirection(rects[at], kDpadMoves[d], others);
            if (!next) continue;
            const size_t n = *next >= at ? *next + 1 : *next;
            if (seen[n]) continue;
            seen[n] = true;
            firstPress[n] = at == start ? d : firstPress[at];
            if (n == goal) return firstPress[n];
            open.push_back(n);
        }
    }
    return std::nullopt;
}

}  // namespace

bool Monkey::aimPad(std::string& what) {
    engine::ui::Focus& focus = engine::ui::Focus::of(engine_);
    std::vector<engine::Component*> takers = focus.takers();
    if (takers.empty()) return playPadButton(SDL_CONTROLLER_BUTTON_A, what);
    engine::Component* target = takers[static_cast<size_t>(below(int(takers.size())))];
    what = "pad to " + target->node().path() + ":";
    for (int step = 0; step < kMostSteps && focus.focused() != target; ++step) {
        std::optional<int> press;
        if (!focus.focused()) press = 1;  // the first press places the focus
        else press = firstStep(takers, focus.focused(), target);
        if (!press) break;
        const SDL_GameControllerButton button = kDpad[*press];
        what += std::string(" ") + SDL_GameControllerGetStringForButton(button);
        if (const engine::Status pressed = player_.pad(button); !pressed) {
            what += " (" + pressed.error() + ")";
            return player_.runFrames(1);
        }
        if (player_.closed()) return false;
        takers = focus.takers();
        if (std::find(takers.begin(), takers.end(), target) == takers.end()) break;  // gone with the press
    }
    if (focus.focused() != target) {
        what += " (not reached)";
        return true;
    }
    std::string south;
    const bool open = playPadButton(SDL_CONTROLLER_BUTTON_A, south);
    what += ", then " + south;
    return open;
}

bool Monkey::playPadButton(SDL_GameControllerButton button, std::string& what) {
    if (button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_START) {
        engine::Node* yes = quitYes();
        const engine::ui::Button* focused = engine::ui::Focus::of(engine_).focusedButton();
        if (yes && focused && &focused->node() == yes) button = SDL_CONTROLLER_BUTTON_B;
    }
    what = std::string("pad ") + SDL_GameControllerGetStringForButton(button);
    const engine::Status pressed = player_.pad(button);
    if (pressed) return !player_.closed();
    what += " (" + pressed.error() + ")";
    return player_.runFrames(1);
}

bool Monkey::playPad(std::string& what) {
    // Out of 100: a walk of the focus to something on screen and south there 44, the D-pad
    // 20, the stick 10, south (Accept) 10, east (Back) 4, west (Undo) 5, the shoulders 5,
    // Start 2.
    const int roll = below(100);
    SDL_GameControllerButton button;
    if (roll < 44) return aimPad(what);
    if (roll < 64) {
        button = kDpad[below(4)];
    } else if (roll < 74) {
        // Pushed one way for a while (long enough to repeat now and then), then let go.
        const auto axis = below(2) ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
        const float value = float(below(2) ? 1 : -1) * float(30 + below(71)) / 100.0f;
        const int frames = 1 + below(40);
        what = std::string("stick ") + SDL_GameControllerGetStringForAxis(axis) + " " + std::to_string(value) +
               " for " + std::to_string(frames) + " frames";
        if (const engine::Status held = player_.padAxis(axis, value); !held) {
            what += " (" + held.error() + ")";
            return player_.runFrames(1);
        }
        const bool open = player_.runFrames(frames);
        return player_.padAxis(axis, 0).ok() && open;
    } else if (roll < 84) {
        button = SDL_CONTROLLER_BUTTON_A;
    } else if (roll < 88) {
        button = SDL_CONTROLLER_BUTTON_B;
    } else if (roll < 93) {
        button = SDL_CONTROLLER_BUTTON_X;
    } else if (roll < 98) {
        button = below(2) ? SDL_CONTROLLER_BUTTON_LEFTSHOULDER : SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    } else {
        button = SDL_CONTROLLER_BUTTON_START;
    }
    return playPadButton(button, what);
}

bool Monkey::playPointer(std::string& what) {
    // Out of 100: taps 58, drags 16, the wheel 10, Esc 4, Ctrl+Z 7, F11 3, T 2.
    const int roll = below(100);
    bool open = true;
    if (roll < 58) {
        const engine::Vec2 at = spare(somewhere());
        what = "tap at " + point(at);
        open = player_.tap(at);
    } else if (roll < 74) {
        const engine::Vec2 from = spare(somewhere()), to = spare(anywhere());
        const int frames = 2 + below(19);
        what = "drag from " + point(from) + " to " + point(to) + " in " + std::to_string(frames) + " frames";
        open = player_.drag(from, to - from, frames);
    } else if (roll < 84) {
        const engine::Vec2 at = somewhere();
        const int steps = (below(2) ? 1 : -1) * (1 + below(3));
        what = "wheel " + std::to_string(steps) + " at " + point(at);
        open = player_.scroll(at, float(steps));
    } else if (roll < 88) {
        what = "key Escape";
        open = player_.key(engine::Key::Escape);
    } else if (roll < 95) {
        what = "key Ctrl+Z";
        open = player_.key(engine::Key::Z, true);
    } else if (roll < 98) {
        what = "key F11";
        if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        open = player_.runFrames(1);
    } else {
        what = "key T";
        open = player_.key(engine::Key::T);
    }
    return open;
}

int Monkey::run(long long count, std::ostream& out, std::ostream& err) {
    engine::Log::Capture log(false);  // the lines still go to stderr
    game::Invariants invariants(engine_);
    std::map<std::string, long long> scenes;
    auto broken = [&](long long input, const std::string& invariant) {
        err << "monkey: seed " << seed_ << ", input " << input << " of " << count << " on " << engine_.activeSceneName()
            << ": " << invariant << '\n';
        for (const std::string& r : recent_) err << "monkey:   " << r << '\n';
        return 1;
    };
    if (hands_ == Hands::Pad && !player_.hasPad()) {
        err << "monkey: no controller can be plugged in here\n";
        return 1;
    }
    // Input 0 is the state the monkey found.
    for (long long i = 0; i <= count; ++i) {
        if (i > 0) {
            const std::string scene = engine_.activeSceneName();
            std::string what;
            const bool open = play(what);
            recent_.push_back(std::to_string(i) + ": " + what + " (on " + scene + ")");
            if (recent_.size() > kRecent) recent_.pop_front();
            ++scenes[scene];
            if (!open) {
                out << "monkey: seed " << seed_ << ": the window was closed after " << i << " inputs\n";
                return 0;
            }
        }
        for (const std::string& line : log.lines())
            if (isEngineError(line)) return broken(i, "no engine error line: \"" + line + "\"");
        log.clear();
        if (const engine::Status held = invariants.check(); !held) return broken(i, held.error());
    }
    out << "monkey: seed " << seed_ << ": " << count
        << " inputs, every invariant held (coins: " << invariants.startBalance() << " + " << invariants.rewards()
        << " rewards (" << invariants.videoRewards() << " of them from videos) - " << invariants.spendings()
        << " spent; " << invariants.looksSaved() << " looks saved); inputs by screen:";
    for (const auto& [scene, n] : scenes) out << ' ' << scene << ' ' << n;
    out << '\n';
    return 0;
}

}  // namespace app
