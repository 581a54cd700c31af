#pragma once
// The root <svg ...> tag of a drawing: the view box it shows, and the same drawing with the
// root's view and canvas size replaced. Read and written by hand: a std::regex costs most of
// a millisecond to build, and pictures are rewritten for every size they are drawn at.
#include <optional>
#include <string>
#include <string_view>

#include "ports/Geometry.h"
#include "ports/Result.h"

namespace engine {

class SvgRootTag {
public:
    // viewBox="x y w h" of the root tag (numbers apart by spaces or commas, either quote).
    static std::optional<Rect> viewBox(std::string_view text);
    // Whether the text is a whole drawing: the failure says why not (it is empty, has no
    // root tag, or is cut short before its closing </svg>).
    static Status whole(std::string_view text);

    // The drawing showing `view` (in its own units) on a width × height canvas: the root's
    // viewBox, width, height and preserveAspectRatio are replaced. With Aspect::Stretch the
    // view fills the canvas whatever its shape, so a rasterizer asked for exactly that canvas
    // fills every pixel of it. A text without a root tag comes back as it is.
    enum class Aspect { Keep, Stretch };
    static std::string withView(std::string_view text, Rect view, float width, float height, Aspect aspect);
};

}  // namespace engine
