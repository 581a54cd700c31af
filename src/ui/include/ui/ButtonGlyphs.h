#pragma once
// ButtonGlyphs: beside the focused button, the button that presses it on the device in use
// (Enter on the keyboard, A on an Xbox controller, the cross on a PlayStation's, B on a
// Nintendo's: the south button of every controller), and on a popup the one that goes back
// too (Esc, B, the circle, A). Drawn only while the focus ring shows, at the button's top
// right corner, kept on the screen.
#include <map>
#include <memory>
#include <string>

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
    static constexpr float kGap = 6;      // between two glyphs

    struct Names {
        const char* accept;
        const char* back;
    };
    // The pictures (under ui/) of Accept and Back on a device; none for the pointer.
    static Names names(InputDevice device);
    // Where each glyph goes beside `button` (world rectangles): Accept's first, then Back's
    // when `withBack`, each `widths` wide.
    static Rect place(const Rect& button, float acceptWidth, float backWidth, bool withBack, Rect& back);

    void draw(Renderer& r, Resources& resources, InputDevice device, const Rect& button, bool withBack);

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
