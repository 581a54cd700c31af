#pragma once
// The game's hooks into the executable: its component types and scene generators, the
// autoplay driver's game targets and the game-state part of its dump.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Node;
class Services;
}  // namespace engine

namespace game {

// Registers every game component type and scene generator with the engine.
void registerGame();
// Hands the game the device services (audio, capture, URLs, data dir) before the first scene.
void attachServices(engine::Engine& engine, engine::Services& services);
// The first scene the game starts with.
inline constexpr const char* kFirstScene = "MainMenu";

// Autoplay targets that belong to the game: "item:DRESS:3", "cancel:DRESS", "char:2",
// "freebadge:2", "look:0", "extra:1". Nothing when the prefix is not the game's;
// a null node inside when the target names nothing.
std::optional<engine::Node*> resolveTarget(engine::Engine& engine, const std::string& target);
// The "state" and "shown" members of the autoplay dump.
nlohmann::json dumpState(engine::Engine& engine);

}  // namespace game
