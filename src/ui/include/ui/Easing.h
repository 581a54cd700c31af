#pragma once
// Easing curves for the UI animations: progress 0..1 in, eased progress out (backOut
// overshoots past 1 before settling).
#include <string_view>

namespace engine::ui {

enum class Easing { Linear, QuadIn, QuadOut, QuadInOut, BackOut };

// Scene-data names: "linear", "quadIn", "quadOut", "quadInOut", "backOut".
bool enumFromName(std::string_view name, Easing& out);
float ease(Easing e, float t);

}  // namespace engine::ui
