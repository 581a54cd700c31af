#pragma once
// What the autoplay driver, the dump and the test harness read of the game: its targets
// ("item:DRESS:3", "look:0", ...) and the game's members of the state dump. Each screen that
// adds a target or a dump member adds it here.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace game {

// Autoplay targets that belong to the game: "item:DRESS:3", "cancel:DRESS", "char:2",
// "freebadge:2", "look:0", "extra:1", "ad:close". Nothing when the prefix is not the game's;
// a null node inside when the target names nothing.
std::optional<engine::Node*> resolveTarget(engine::Engine& engine, const std::string& target);
// The game's members of the autoplay dump: "state", "ads", "shown", the stored looks as "records"
// (1 to numOfHero, each slot's stored name or null, the extras with their positions) and, on
// the gallery, its "thumbnails" in grid order (TempID id, whether a tap opens it, each layer's
// picture name or null).
nlohmann::json dumpState(engine::Engine& engine);

}  // namespace game
