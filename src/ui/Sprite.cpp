#include "ui/Sprite.h"

#include "core/Binder.h"
#include "core/Engine.h"
#include "ports/Renderer.h"
#include "ui/UiProps.h"

namespace engine::ui {

bool enumFromName(std::string_view name, Fit& out) {
    if (name == "contain") out = Fit::Contain;
    else if (name == "stretch") out = Fit::Stretch;
    else if (name == "cover") out = Fit::Cover;
    else return false;
    return true;
}

Rect fitRect(const Rect& box, float w, float h, Fit fit) {
    if (fit == Fit::Stretch || w <= 0 || h <= 0) return box;
    float sx = box.w / w, sy = box.h / h;
    float s = fit == Fit::Contain ? std::min(sx, sy) : std::max(sx, sy);
    float dw = w * s, dh = h * s;
    return {box.x + (box.w - dw) / 2, box.y + (box.h - dh) / 2, dw, dh};
}

void Sprite::bind(Binder& b) {
    b.prop("image", imagePath_);
    if (!imagePath_.empty()) holdsPictures_ = true;
    b.prop("fit", fit_);
    Color c;
    if (readColor(b, "color", c)) color_ = c;
    b.prop("blocksPointer", blocksPointer_);
}

void Sprite::awake() {
    if (loadTried_) return;
    loadTried_ = true;
    // Resources writes the one line for a missing or unsafe path; the sprite then shows nothing.
    if (!imagePath_.empty()) image_ = engine().resources().load(imagePath_);
}

void Sprite::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    imagePath_ = image_ ? image_->path : std::string();
    loadTried_ = true;
    holdsPictures_ = true;
}

void Sprite::draw(Renderer& r) {
    const Rect box = node().worldRect();
    if (box.empty()) return;
    float alpha = node().worldAlpha();
    if (!image_) {
        if (color_ && !holdsPictures_) {
            Color c = *color_;
            c.a = static_cast<unsigned char>(c.a * std::clamp(alpha, 0.0f, 1.0f) + 0.5f);
            if (c.a > 0) r.fillRect(box, c);
        }
        return;
    }
    if (color_) alpha *= color_->a / 255.0f;
    if (alpha <= 0) return;
    Rect dst = fitRect(box, image_->width, image_->height, fit_);
    if (fit_ == Fit::Cover) {
        r.pushClip(box);
        r.drawImage(*image_, dst, alpha);
        r.popClip();
    } else {
        r.drawImage(*image_, dst, alpha);
    }
}

bool Sprite::acceptsPointer(Vec2 p) const {
    return blocksPointer_ && isActiveAndEnabled() && node().worldRect().contains(p);
}

}  // namespace engine::ui
