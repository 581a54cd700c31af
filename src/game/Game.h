#pragma once
// The game's hooks into the executable: its component types and scene generators, the
// device services, and the first scene.
#include "ports/Result.h"

namespace engine {
class Engine;
class Resources;
class Services;
}  // namespace engine

namespace game {

// Registers every game component type and scene generator with the engine, and each one's
// autoplay targets and dump members (Automation.h).
void registerGame();
// Hands the game the device services (audio, capture, URLs, data dir) before the first scene.
void attachServices(engine::Engine& engine, engine::Services& services);
// Reads the catalogue the game state and the item panels are made from. The failure, a line
// for the log, when it is missing or broken: the game cannot start on it.
engine::Status loadCatalog(engine::Resources& resources);
// The first scene the game starts with.
inline constexpr const char* kFirstScene = "MainMenu";

}  // namespace game
