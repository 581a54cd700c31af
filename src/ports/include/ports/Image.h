#pragma once
// A picture resource: the file's bytes and the name it was loaded under. The platform
// rasterizes it at whatever pixel size it is drawn (SVG) and caches the result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Geometry.h"

namespace engine {

enum class ImageFormat { Svg, Png, Jpeg };

struct Image {
    std::string name;  // the resource name: the last part of its path ("d4")
    std::string path;  // the backslash path it was loaded by ("Deco\dresses\d4")
    ImageFormat format = ImageFormat::Png;
    std::vector<unsigned char> bytes;  // the file as read (SVG: with the view box below applied)
    float width = 0, height = 0;       // natural size: the SVG's view box or the bitmap's pixels
    std::optional<Rect> viewBox;       // SVG only: the part of the drawing that is shown

    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

}  // namespace engine
