/*
 * Chooses where the focus goes for a direction key, from rectangles alone. directionOf turns the
 * action into a unit vector, and nearestInDirection scores each candidate along and across it, the
 * lowest score winning.
 */
#include "ui/FocusRule.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// y grows downwards, so Up is negative. Actions that are not directions give no value, which
// nearestInDirection passes on as no result.
std::optional<Vec2> directionOf(NavAction a) {
    switch (a) {
        case NavAction::Up: return Vec2{0, -1};
        case NavAction::Down: return Vec2{0, 1};
        case NavAction::Left: return Vec2{-1, 0};
        case NavAction::Right: return Vec2{1, 0};
        default: return std::nullopt;
    }
}

std::optional<size_t> nearestInDirection(const Rect& from, NavAction dir, std::span<const Rect> candidates) {
    const std::optional<Vec2> d = directionOf(dir);
    if (!d) return std::nullopt;
    const bool vertical = d->x == 0;
    const Vec2 a = from.center();
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& r = candidates[i];
        const Vec2 delta = r.center() - a;
        const float along = delta.x * d->x + delta.y * d->y;
        if (along < 1.0f) continue;  // not beyond the focused one's centre
        // The gap between the two spans across the direction, 0 when they overlap.
        const float lo = vertical ? from.x : from.y, hi = vertical ? from.x + from.w : from.y + from.h;
        const float clo = vertical ? r.x : r.y, chi = vertical ? r.x + r.w : r.y + r.h;
        const float gap = std::max({0.0f, clo - hi, lo - chi});
        const float offset = std::abs(vertical ? delta.x : delta.y);
        // Distance ahead counts once, a sideways gap heavily, and the small offset term separates
        // candidates that overlap the span. Say the weight is 5 and a 100 by 100 rectangle at the
        // origin looks right: one at (200, 0) scores 200, one at (150, 120) scores 150 + 100 + 12
        // = 262. On a tie the earlier candidate stays.
        const float score = along + kAcrossWeight * gap + 0.1f * offset;
        if (!best || score < bestScore) best = i, bestScore = score;
    }
    return best;
}

}  // namespace engine::ui
