#include "game/Game.h"

#include "engine/Engine.h"

namespace game {

void registerGame() {}

void attachServices(engine::Engine&, engine::Services&) {}

std::optional<engine::Node*> resolveTarget(engine::Engine&, const std::string&) { return std::nullopt; }

nlohmann::json dumpState(engine::Engine&) { return nlohmann::json::object(); }

}  // namespace game
