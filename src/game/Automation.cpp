#include "game/Automation.h"

#include <map>

#include "core/Context.h"
#include "core/Node.h"
#include "ui/Sprite.h"

namespace game {

using nlohmann::json;

namespace {

// The targets and dump members of this run, registered with the game's types.
struct Registry {
    std::map<std::string, Automation::Target> targets;
    std::map<std::string, Automation::Member> members;
};
Registry& registry() { return engine::Context::current().get<Registry>(); }
std::map<std::string, Automation::Target>& targets() { return registry().targets; }
std::map<std::string, Automation::Member>& members() { return registry().members; }

}  // namespace

void Automation::addTarget(const std::string& kind, Target resolve) { targets()[kind] = std::move(resolve); }

void Automation::addDumpMember(const std::string& name, Member write) { members()[name] = std::move(write); }

engine::Node* Automation::findNode(engine::Node* root, const std::function<bool(engine::Node&)>& pick) {
    if (!root) return nullptr;
    if (pick(*root)) return root;
    for (auto& ch : root->children())
        if (auto* n = findNode(ch.get(), pick)) return n;
    return nullptr;
}

std::optional<int> Automation::number(const std::string& text) {
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        if (used == text.size()) return v;
    } catch (...) {}
    return std::nullopt;
}

json Automation::shownPicture(const engine::Node* node) {
    auto* sprite = node ? node->get<engine::ui::Sprite>() : nullptr;
    return sprite && sprite->hasImage() ? json(sprite->imageName()) : json(nullptr);
}

std::optional<engine::Node*> resolveTarget(engine::Engine& engine, const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto it = targets().find(target.substr(0, colon));
    if (it == targets().end()) return std::nullopt;
    return it->second(engine, target.substr(colon + 1));
}

json dumpState(engine::Engine& engine) {
    json out = json::object();
    for (const auto& [name, write] : members())
        if (json member = write(engine); !member.is_null()) out[name] = std::move(member);
    return out;
}

}  // namespace game
