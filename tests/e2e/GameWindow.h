#pragma once
// The game's window on a test's own X display, pressed and read as a player's X server would:
// clicks, the wheel, drags and keys at the letterboxed places of design-space points, its
// size and the minimum it asks of the window manager, and waits for its picture to settle.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RunBinary.h"
#include "Shot.h"
#include "XDisplay.h"

namespace e2e {

// The design space the game letterboxes into its window.
constexpr double kDesignW = 1920, kDesignH = 1080;

// A point of the design space.
struct Point {
    double x, y;
};

// The game's window on the display, pressed and read as a player's X server would.
class GameWindow {
public:
    GameWindow(const e2e::XDisplay& x, std::string id) : x_(x), id_(std::move(id)) {}
    const std::string& id() const { return id_; }

    // The window's inside, in screen pixels; false when xdotool cannot say.
    bool size(int& w, int& h) const {
        e2e::RunResult r = x_.tool("xdotool", {"getwindowgeometry", "--shell", id_});
        w = h = 0;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
            if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
        }
        return r.exitCode == 0 && w > 0 && h > 0;
    }
    // Waits until the window has that size.
    bool waitForSize(int w, int h) const {
        return waitFor([&] {
            int cw = 0, ch = 0;
            return size(cw, ch) && cw == w && ch == h;
        });
    }
    // Where a design-space point is in the window: the 1920×1080 design space scaled to fit
    // and centred, with bars on the other sides.
    std::vector<std::string> at(Point p) const {
        int w = 0, h = 0;
        size(w, h);
        const double scale = std::min(w / kDesignW, h / kDesignH);
        const double x = (w - kDesignW * scale) / 2 + p.x * scale, y = (h - kDesignH * scale) / 2 + p.y * scale;
        return {"mousemove", "--window", id_, std::to_string(std::lround(x)), std::to_string(std::lround(y))};
    }
    bool xdotool(std::vector<std::string> args) const { return x_.tool("xdotool", std::move(args)).exitCode == 0; }
    bool click(Point p) const { return xdotool(with(at(p), {"click", "1"})); }
    // The wheel turned towards the player (button 5) `steps` times over the point.
    bool wheelDown(Point p, int steps) const {
        return xdotool(with(at(p), {"click", "--repeat", std::to_string(steps), "--delay", "80", "5"}));
    }
    // Button 1 held from `from` while the pointer moves by `by` in ten steps, then let go.
    bool drag(Point from, Point by) const {
        std::vector<std::string> args = with(at(from), {"mousedown", "1", "sleep", "0.1"});
        for (int i = 1; i <= 10; ++i)
            args = with(with(args, at({from.x + by.x * i / 10, from.y + by.y * i / 10})), {"sleep", "0.05"});
        return xdotool(with(args, {"sleep", "0.1", "mouseup", "1"}));
    }
    bool key(const std::string& name) const { return xdotool({"key", name}); }
    // The smallest size the window asks the window manager to keep it at (its WM_NORMAL_HINTS,
    // as xprop reads them); false when it asks for none.
    bool minimumSize(int& w, int& h) const {
        const e2e::RunResult r = x_.tool("xprop", {"-id", id_, "WM_NORMAL_HINTS"});
        const std::string key = "program specified minimum size: ";
        const size_t at = r.out.find(key);
        w = h = 0;
        return r.exitCode == 0 && at != std::string::npos &&
               std::sscanf(r.out.c_str() + at + key.size(), "%d by %d", &w, &h) == 2;
    }
    // Waits until the window asks for that minimum: SDL gives it after the window manager
    // has answered a change of fullscreen, which may come after the new size shows.
    bool waitForMinimum(int w, int h) const {
        return waitFor([&] {
            int mw = 0, mh = 0;
            return minimumSize(mw, mh) && mw == w && mh == h;
        });
    }
    bool focus() const { return xdotool({"windowactivate", "--sync", id_}); }

    e2e::Shot capture() const { return x_.capture(id_); }
    // Waits until the picture has not changed for a third of a second: the screen's entrance
    // or its answer to the last input is over.
    bool settle() const {
        e2e::Shot last = capture();
        int still = 0;
        for (int i = 0; i < 200 && still < 3; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            e2e::Shot now = capture();
            const bool same = now.ok() && last.ok() && now.width() == last.width() && now.height() == last.height() &&
                              now.differingPixels(last, {0, 0, now.width(), now.height()}) == 0;
            still = same ? still + 1 : 0;
            last = std::move(now);
        }
        return still >= 3;
    }

private:
    // Asks `done` every 0.1 s for up to 10 s.
    // Up to 30 s: a machine busy with other builds can hold a window manager's answer that long.
    template <class Done> static bool waitFor(Done done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    static std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    const e2e::XDisplay& x_;
    std::string id_;
};

}  // namespace e2e
