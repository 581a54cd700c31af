// A scene file as the engine loads it: its nodes, prefab includes and generated entries
// expanded from the real prefabs and catalogue, its components made by the game's own
// registry and bound to their fields, then woken, started and run for a few frames, and its
// first buttons pressed. The scene takes the name of the first screen controller the text
// names ("Scene_GarbSelect" makes it "GarbSelect"), as the screens act on their own name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "ui/Button.h"

namespace {

constexpr const char* kScenes[] = {"MainMenu",  "CharSelect", "GarbSelect", "AcceSelect",
                                   "Completed", "Gallery",    "ShowHero",   "GetCoin"};
constexpr int kPresses = 6;

std::string sceneName(const std::string& text) {
    size_t best = std::string::npos;
    std::string name = "MainMenu";
    for (const char* s : kScenes) {
        const size_t at = text.find("\"Scene_" + std::string(s) + "\"");
        if (at < best) best = at, name = s;
    }
    return name;
}

// The active buttons of the scene, in tree order.
void buttons(engine::Node& n, std::vector<engine::Node*>& out) {
    if (!n.activeSelf()) return;
    if (auto* b = n.get<engine::ui::Button>(); b && b->isActiveAndEnabled()) out.push_back(&n);
    for (auto& ch : n.children()) buttons(*ch, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame game;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = sceneName(text);
    if (!game.engine().loadSceneFromText(name, text, "assets/scenes/" + name + ".json")) return 0;
    game.frames(3);
    // Each press on the scene as the one before left it, while it is still this scene.
    for (int i = 0; i < kPresses && game.engine().activeSceneName() == name; ++i) {
        std::vector<engine::Node*> found;
        if (game.engine().sceneRoot()) buttons(*game.engine().sceneRoot(), found);
        if (static_cast<int>(found.size()) <= i) break;
        game.tap(*found[static_cast<size_t>(i)]);
        game.frames(2);
    }
    return 0;
}
