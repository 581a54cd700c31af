#include "ui/Easing.h"

#include <algorithm>

namespace engine::ui {

bool enumFromName(std::string_view name, Easing& out) {
    if (name == "linear") out = Easing::Linear;
    else if (name == "quadIn") out = Easing::QuadIn;
    else if (name == "quadOut") out = Easing::QuadOut;
    else if (name == "quadInOut") out = Easing::QuadInOut;
    else if (name == "backOut") out = Easing::BackOut;
    else return false;
    return true;
}

float ease(Easing e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Easing::Linear: return t;
        case Easing::QuadIn: return t * t;
        case Easing::QuadOut: return 1 - (1 - t) * (1 - t);
        case Easing::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Easing::BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine::ui
