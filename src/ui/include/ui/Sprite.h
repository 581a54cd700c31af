#pragma once
// Sprite: holds one picture (or none) and draws it fitted to its node's rectangle.
// Scene data: "image" (backslash resource path), "fit" ("contain", "stretch", "cover"),
// "color" ([r,g,b,a]: its alpha fades the picture; with no picture the rectangle is
// filled with it, which makes plain panels and backdrops), "blocksPointer" (a backdrop
// that keeps presses from reaching the buttons under it).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "ports/Geometry.h"
#include "ports/Image.h"

namespace engine::ui {

enum class Fit { Contain, Stretch, Cover };
bool enumFromName(std::string_view name, Fit& out);

// Where a picture of natural size (w, h) lands in `box` for a fit mode.
Rect fitRect(const Rect& box, float w, float h, Fit fit);

class Sprite : public ComponentOf<Sprite> {
public:
    static constexpr const char* kTypeName = "Sprite";

    void bind(Binder& b) override;
    void awake() override;
    void draw(Renderer& r) override;
    bool acceptsPointer(Vec2 p) const override;

    // Shows `image`, or nothing when null.
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& image() const { return image_; }
    // The shown picture's resource name ("d4"), or "" when it shows nothing.
    std::string imageName() const { return image_ ? image_->name : std::string(); }
    bool hasImage() const { return image_ != nullptr; }

    Fit fit() const { return fit_; }
    void setFit(Fit f) { fit_ = f; }
    void setColor(std::optional<Color> c) { color_ = c; }
    const std::optional<Color>& color() const { return color_; }

private:
    std::string imagePath_;
    std::shared_ptr<Image> image_;
    bool loadTried_ = false;
    bool holdsPictures_ = false;  // named a picture or was given one: never a plain fill
    Fit fit_ = Fit::Contain;
    std::optional<Color> color_;
    bool blocksPointer_ = false;
};

}  // namespace engine::ui
