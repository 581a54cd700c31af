#pragma once
// Small readers for the list-shaped properties the UI components share ([r,g,b,a], [x,y],
// paddings). Each one leaves the value as it was when the property is absent and reports
// a wrong shape through the binder, so the scene load fails with one line naming the field.
#include <string_view>

#include "core/Binder.h"
#include "ports/Geometry.h"

namespace engine::ui {

// [r, g, b, a], each 0..255. True when the property was present and valid.
bool readColor(Binder& b, std::string_view name, Color& out);
// [x, y].
bool readVec2(Binder& b, std::string_view name, Vec2& out);

// Left, top, right, bottom insets.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};
// A number (all four sides), [horizontal, vertical] or [left, top, right, bottom].
bool readInsets(Binder& b, std::string_view name, Insets& out);

}  // namespace engine::ui
