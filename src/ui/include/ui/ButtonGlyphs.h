#pragma once
// ButtonGlyphs: on the focused button, the button that presses it on the device in use (Enter
// on the keyboard, A on an Xbox controller, the cross on a PlayStation's, B on a Nintendo's:
// the south button of every controller), and, while a popup or an ad is up, on its Close (or
// No) the one that goes back (Esc, B, the circle, A). Each sits over the top right corner of
// the button it presses, whole inside the frame that button is on (its popup, its panel, else
// the screen). Drawn only while the focus ring shows.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Input.h"
#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine {
class Renderer;
class Resources;
}  // namespace engine

namespace engine::ui {

class ButtonGlyphs {
public:
    static constexpr float kHeight = 56;  // design px
    static constexpr float kGap = 6;      // between two glyphs on one button
    static constexpr float kInset = 8;    // kept between a glyph and its frame's edge

    struct Names {
        const char* accept;
        const char* back;
    };
    // The pictures (under ui/) of Accept and Back on a device; none for the pointer.
    static Names names(InputDevice device);

    // A button a glyph goes on, and the frame it stays inside (world rectangles).
    struct On {
        Rect button;
        Rect frame;
    };
    // Where a row of glyphs, each as wide as given, goes on a button: over its top right
    // corner, a little outside it, moved in as far as it takes to lie kInset inside its frame
    // and the screen.
    static std::vector<Rect> place(const On& on, std::span<const float> widths);

    // Accept's glyph on `accept`, and Back's on `back` when given (beside Accept's when it is
    // the same button).
    void draw(Renderer& r, Resources& resources, InputDevice device, const On& accept, const On* back);

    // A carried sticker's: Accept's glyph with "Put down" and Back's with "Put back", each on a
    // card, side by side under the sticker (over it near the bottom), inside the screen.
    static constexpr float kCardWidth = 232, kCardHeight = 64, kCardGap = 12;  // design px
    static Rect placeCarried(const Rect& sticker, Rect& putBack);
    void drawCarried(Renderer& r, Resources& resources, InputDevice device, const Rect& sticker);

private:
    const Image* picture(Resources& resources, const char* name);
    std::map<std::string, std::shared_ptr<Image>> pictures_;
};

}  // namespace engine::ui
