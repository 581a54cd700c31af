#pragma once
// The drawing interface that the engine and the UI toolkit draw through, in design space.
// The SDL backend implements it; tests may record calls instead.
#include <string>
#include <string_view>

#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 40;  // design pixels
    Color color{74, 47, 79, 255};
    TextAlign align = TextAlign::Center;
    bool vcenter = true;  // centre the lines vertically in the rectangle
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawImage(const Image& image, const Rect& dst, float alpha) = 0;
    virtual void fillRect(const Rect& dst, Color color) = 0;
    // Text with [b]..[/b] bold markup and line breaks, laid out inside dst.
    virtual void drawText(std::string_view text, const Rect& dst, const TextStyle& style, float alpha) = 0;
    // Clip rectangles nest; each one is intersected with the one in force.
    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
    // A subtree drawn as one picture of `bounds` (what it draws outside them is cut off),
    // which the renderer may keep and copy whole for as long as the subtree draws the same.
    // False when nothing of it can show now or soon: the caller then draws none of it and
    // does not call endGroup(). Groups inside a group are part of the outer one's picture.
    virtual bool beginGroup(const Rect& bounds) {
        pushClip(bounds);
        return true;
    }
    virtual void endGroup() { popClip(); }
    // What is drawn until popScale() is shown `factor` times its size about the centre of
    // `around` (a button's press or hover), from the pictures it has at its own size; scales
    // nest. A renderer that does not scale draws it at its own size.
    virtual void pushScale(const Rect& around, float factor) {
        (void)around;
        (void)factor;
    }
    virtual void popScale() {}
};

}  // namespace engine
