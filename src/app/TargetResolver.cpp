#include "app/TargetResolver.h"

#include <vector>

#include "core/Component.h"
#include "core/Node.h"
#include "game/Automation.h"
#include "ui/Button.h"

namespace app {

namespace {

void collectButtons(engine::Node& n, std::vector<engine::ui::Button*>& out) {
    if (!n.activeSelf()) return;
    for (auto& c : n.components())
        if (auto* b = dynamic_cast<engine::ui::Button*>(c.get())) out.push_back(b);
    for (auto& ch : n.children()) collectButtons(*ch, out);
}

}  // namespace

bool TargetResolver::visibleOnScreen(const engine::Node& node) {
    if (!node.activeInHierarchy()) return false;
    // What is left of it on the screen and inside every clipping ancestor (an item scrolled
    // out of its panel is not there to be pressed), and its centre, where clicks land, in it.
    engine::Rect r = node.worldRect().intersect({0, 0, engine::kDesignWidth, engine::kDesignHeight});
    for (const engine::Node* p = node.parent(); p; p = p->parent())
        if (p->clipsChildren()) r = r.intersect(p->worldRect());
    return !r.empty() && r.contains(node.worldRect().center());
}

engine::Result<engine::Node*> TargetResolver::resolve(const std::string& name) const {
    using engine::Failure;
    engine::Node* root = engine_.sceneRoot();
    auto rest = [&](size_t prefix) { return name.substr(prefix); };
    if (name.rfind("field:", 0) == 0) {
        engine::Component* controller = engine_.activeController();
        if (!controller)
            return Failure{"no scene controller in scene \"" + engine_.activeSceneName() + "\" for " + name};
        if (engine::Node* n = controller->fieldNode(rest(6))) return n;
        return Failure{"no such target " + name + " (" + std::string(controller->typeName()) +
                       " has no such field set)"};
    }
    if (name.rfind("handler:", 0) == 0) {
        const std::string handler = rest(8);
        std::vector<engine::ui::Button*> buttons;
        for (engine::Node* r : {root, engine_.persistentRoot()})
            if (r) collectButtons(*r, buttons);
        for (auto* b : buttons) {
            if (!b->isActiveAndEnabled()) continue;
            for (const auto& h : b->handlerNames())
                if (h == handler) return &b->node();
        }
        return Failure{"no such target " + name + " (no active button bound to it)"};
    }
    if (name.rfind("path:", 0) == 0) {
        if (engine::Node* n = root ? root->findOrNull(rest(5)) : nullptr) return n;
        return Failure{"no such target " + name};
    }
    auto found = game::resolveTarget(engine_, name);
    if (!found || !*found) return Failure{"no such target " + name};
    return *found;
}

engine::Result<engine::Node*> TargetResolver::pressable(const std::string& name) const {
    TRY_ASSIGN(engine::Node* const n, resolve(name));
    if (!n->activeInHierarchy()) return engine::Failure{"target " + name + " is not visible (inactive)"};
    if (!visibleOnScreen(*n)) return engine::Failure{"target " + name + " is not visible (off screen)"};
    return n;
}

}  // namespace app
