#pragma once
// The focus's spatial rule, what the arrows, the D-pad and the stick follow: among the
// buttons whose centre lies beyond the focused one's in the direction, the lowest distance
// along it (centre to centre) plus kAcrossWeight times the gap across it (0 when the two
// overlap across), plus a tenth of the centres' offset across.
#include <optional>
#include <span>

#include "core/Input.h"
#include "ports/Geometry.h"

namespace engine::ui {

constexpr float kAcrossWeight = 5.0f;

// The unit vector of Up, Down, Left or Right (design space, y down); none for the other actions.
std::optional<Vec2> directionOf(NavAction a);
// The index of the rectangle nearest to `from` in direction `dir` (Up, Down, Left or Right), or
// none.
std::optional<size_t> nearestInDirection(const Rect& from, NavAction dir, std::span<const Rect> candidates);

}  // namespace engine::ui
