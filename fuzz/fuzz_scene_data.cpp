// A scene file as the engine loads it: its nodes, prefab includes and generated entries
// expanded from the real prefabs and catalogue, its components made by the game's own
// registry and bound to their fields, then woken, started and run for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (game.engine().loadSceneFromText("MainMenu", text, "assets/scenes/MainMenu.json")) game.frames(3);
    return 0;
}
