#pragma once
// FocusRing: the ring around the focused button, in the game's style: a rounded raspberry
// line between a plum edge outside and a cream band inside, with a soft glow, a little larger
// than the button; one of the two stands out by 3 : 1 from whatever is behind the ring. It settles onto
// a button the focus moved to and breathes once, then rests (so an idle game sleeps). It is
// drawn as a picture made for its size, through the Renderer port.
#include <map>
#include <memory>
#include <utility>

#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class FocusRing {
public:
    static constexpr float kMargin = 10.0f;  // design px between the button's edge and the ring's line
    static constexpr float kGlow = 14.0f;    // design px of glow outside the line
    static constexpr double kSettle = 0.25;  // seconds it takes to close in on the button
    static constexpr double kBreath = 1.4;   // seconds of its one breath, settling included

    // The focus moved at game time `now`: the ring settles and breathes anew.
    void restart(double now);
    // Draws it around `button` (a world rectangle) as it is at `now`; `lifted` while a sticker
    // is carried.
    void draw(Renderer& r, const Rect& button, bool lifted, double now);
    // 0 while it moves at `now`, else Component::kNever.
    double dueIn(double now) const;

    // The picture of a ring whose outer rectangle is w × h design px (tests).
    static std::string drawing(int w, int h, bool lifted);

private:
    const Image& picture(int w, int h, bool lifted);

    double startedAt_ = -1;
    std::map<std::tuple<int, int, bool>, std::shared_ptr<Image>> pictures_;
};

}  // namespace engine::ui
