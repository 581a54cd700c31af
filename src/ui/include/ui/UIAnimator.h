#pragma once
// UIAnimator: the animation package's global settings and its operations on elements.
// An element is any node; the ones without a UIAnimation are passed over. The settings are
// the game context's: each run (and each test's context) starts with them as the game does.
#include "core/Node.h"

namespace engine::ui {

// Whether an operation takes in the element's descendants too.
enum class Children { Alone, Included };

class UIAnimator {
public:
    // Automatic playing: while on, a UIAnimation plays move in by itself whenever its
    // element is enabled. On when the game starts; the screens switch it off.
    static void setAutoPlay(bool on);
    static bool autoPlay();
    // Animation time per second of game time (1 when the game starts).
    static void setSpeed(float speed);
    static float speed();

    // Move in starts at once (the element jumps to its starting place in the same frame).
    static void moveIn(Node& element, Children children = Children::Alone);
    static void moveOut(Node& element, Children children = Children::Alone);
    // Puts the element and every descendant back at its home place and scale, stopped.
    static void reset(Node& element);
    // Switches every Button on the element and its descendants on or off.
    static void setButtonsEnabled(Node& element, bool on);
    // True while the element (or, with Children::Included, any descendant) is animating.
    static bool isPlaying(const Node& element, Children children = Children::Alone);

private:
    struct Settings {
        bool autoPlay = true;
        float speed = 1.0f;
    };
    static Settings& settings();
};

}  // namespace engine::ui
