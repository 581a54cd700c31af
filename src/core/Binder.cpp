#include "core/Binder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "TreeWalk.h"

namespace engine {

bool sceneFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

Component* findHandler(Node& from, Node* root, std::string_view name) {
    for (Node* n = &from; n; n = n->parent()) {
        for (auto& c : n->components())
            if (c->hasHandler(name)) return c.get();
    }
    if (!root) return nullptr;
    Component* found = nullptr;
    walkTree(*root, [&](Node& n) {
        for (auto& c : n.components())
            if (c->hasHandler(name)) {
                found = c.get();
                return Walk::Stop;
            }
        return Walk::Into;
    });
    return found;
}

}  // namespace engine
