#pragma once
// What the autoplay driver, the dump and the test harness read of the game: its targets
// ("item:DRESS:3", "look:0", ...) and its members of the state dump ("state", "shown", ...).
// Each screen or subsystem registers its own, as it registers its component types: a type
// with a `static void registerAutomation()` has it called by game::registerType<T>(), and
// that function adds the type's targets and dump members here.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

class Automation {
public:
    // The node that "KIND:REST" names, given REST; null when it names nothing.
    using Target = std::function<engine::Node*(engine::Engine&, const std::string& rest)>;
    // A member of the dump; null leaves it out of this dump (it says nothing on this screen).
    using Member = std::function<nlohmann::json(engine::Engine&)>;

    // Registers the targets "KIND:..."; a later registration of the same kind replaces it.
    static void addTarget(const std::string& kind, Target resolve);
    // Registers a member of the dump; the same name again replaces it.
    static void addDumpMember(const std::string& name, Member write);

    // The first node under root, in tree order, for which pick is true.
    static engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node&)>& pick);
    // A whole decimal number, or nothing.
    static std::optional<int> number(const std::string& text);
    // The picture name the sprite on the node shows, or null.
    static nlohmann::json shownPicture(const engine::Node* node);
};

// A registered target: nothing when its kind (the text before the first colon) is not
// registered; a null node inside when the target names nothing.
std::optional<engine::Node*> resolveTarget(engine::Engine& engine, const std::string& target);
// Every registered member of the dump that has something to say now.
nlohmann::json dumpState(engine::Engine& engine);

}  // namespace game
