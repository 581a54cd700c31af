#include "ui/Label.h"

#include "core/Binder.h"
#include "core/Node.h"
#include "ui/UiProps.h"

namespace engine::ui {

void Label::bind(Binder& b) {
    b.prop("text", text_);
    b.prop("size", style_.size);
    readColor(b, "color", style_.color);
    std::string align;
    b.prop("align", align);
    if (align == "left") style_.align = TextAlign::Left;
    else if (align == "center" || align == "centre") style_.align = TextAlign::Center;
    else if (align == "right") style_.align = TextAlign::Right;
    else if (!align.empty()) b.fail("align", "expected \"left\", \"center\" or \"right\", got \"" + align + "\"");
    b.prop("vcenter", style_.vcenter);
    if (b.loading() && style_.size <= 0) b.fail("size", "must be more than 0");
}

void Label::draw(Renderer& r) {
    if (text_.empty()) return;
    const Rect box = node().worldRect();
    float alpha = node().worldAlpha();
    if (box.empty() || alpha <= 0) return;
    TextStyle s = style_;
    s.size = style_.size * node().worldScale();
    r.drawText(text_, box, s, alpha);
}

}  // namespace engine::ui
