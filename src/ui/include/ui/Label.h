#pragma once
// Label: a line or a few lines of text in the game's font, drawn inside its node's
// rectangle. The renderer lays out "[b]...[/b]" bold runs and "\n" line breaks, breaks a
// line wider than the rectangle at its spaces, and draws a text that still does not fit
// smaller (down to three fifths of its size) and then cut with an ellipsis.
// Scene data: "text", "size" (design px, scaled with the node), "color" [r,g,b,a],
// "align" ("left", "center", "right"), "vcenter" (centre the lines vertically, default on).
#include <string>

#include "core/Component.h"
#include "ports/Renderer.h"

namespace engine::ui {

class Label : public ComponentOf<Label> {
public:
    static constexpr const char* kTypeName = "Label";

    void bind(Binder& b) override;
    void draw(Renderer& r) override;

    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }

private:
    std::string text_;
    TextStyle style_;
};

}  // namespace engine::ui
