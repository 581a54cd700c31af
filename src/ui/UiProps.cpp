#include "ui/UiProps.h"

#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {
// Every entry a number that fits a float.
bool allNumbers(const nlohmann::json& j) {
    float f = 0;
    for (const auto& e : j)
        if (!sceneFloat(e, f)) return false;
    return true;
}
}  // namespace

bool readColor(Binder& b, std::string_view name, Color& out) {
    if (!b.loading()) return false;
    const nlohmann::json* j = b.raw(name);
    if (!j) return false;
    if (!j->is_array() || j->size() != 4 || !allNumbers(*j)) {
        b.fail(name, "expected [r, g, b, a], got " + j->dump());
        return false;
    }
    unsigned char c[4];
    for (int i = 0; i < 4; ++i) {
        double v = (*j)[i].get<double>();
        if (v < 0 || v > 255) {
            b.fail(name, "each part must be 0 to 255, got " + j->dump());
            return false;
        }
        c[i] = static_cast<unsigned char>(v + 0.5);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool readVec2(Binder& b, std::string_view name, Vec2& out) {
    if (!b.loading()) return false;
    const nlohmann::json* j = b.raw(name);
    if (!j) return false;
    if (!j->is_array() || j->size() != 2 || !allNumbers(*j)) {
        b.fail(name, "expected [x, y], got " + j->dump());
        return false;
    }
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    return true;
}

bool readInsets(Binder& b, std::string_view name, Insets& out) {
    if (!b.loading()) return false;
    const nlohmann::json* j = b.raw(name);
    if (!j) return false;
    if (float v = 0; sceneFloat(*j, v)) {
        out = {v, v, v, v};
        return true;
    }
    if (j->is_array() && allNumbers(*j) && j->size() == 2) {
        float h = (*j)[0].get<float>(), v = (*j)[1].get<float>();
        out = {h, v, h, v};
        return true;
    }
    if (j->is_array() && allNumbers(*j) && j->size() == 4) {
        out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), (*j)[3].get<float>()};
        return true;
    }
    b.fail(name, "expected a number, [horizontal, vertical] or [left, top, right, bottom], got " + j->dump());
    return false;
}

}  // namespace engine::ui
