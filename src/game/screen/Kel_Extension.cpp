/*
 * Keeps a table that pairs a scene name with a controller type and a pointer slot, and fills the
 * slot of the scene that is active. The first copy to wake becomes the instance and outlives scene
 * loads; later copies leave the slots alone by themselves. Screens call RegisterCurrentScene()
 * from their start(), and FreeUnlock() later checks the remembered pointer against a fresh search.
 */
#include "game/screen/Kel_Extension.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace game {

namespace {
// The one controller of that type in the loaded scenes, by its registered type name.
engine::Component* findController(engine::Engine& engine, std::string_view typeName) {
    return engine.findComponent([&](const engine::Component& c) { return c.typeName() == typeName; });
}
}  // namespace

Kel_Extension::~Kel_Extension() {
    // Only the registered copy clears the entry; the end of a spare copy must not unregister the
    // live one.
    if (instance() == this) instance() = nullptr;
}

void Kel_Extension::awake() {
    if (instance()) return;
    instance() = this;
    engine().dontDestroyOnLoad(node());
}

void Kel_Extension::start() {
    if (instance() == this) RegisterCurrentScene();
}

void Kel_Extension::RegisterCurrentScene() {
    const std::string& scene = engine().activeSceneName();
    engine::Log::line(scene);
    struct Row {
        const char* scene;
        const char* controller;
        engine::Component* Kel_Extension::*slot;
    };
    static const Row rows[] = {
        {"MainMenu", "Scene_MainMenu", &Kel_Extension::scMainMenu},
        {"CharSelect", "Scene_CharSelect", &Kel_Extension::scCharSelect},
        {"GarbSelect", "Scene_GarbSelect", &Kel_Extension::scGarbSelect},
        {"AcceSelect", "Scene_AcceSelect", &Kel_Extension::scAcceSelect},
        {"Completed", "Scene_Completed", &Kel_Extension::scCompleted},
        {"Gallery", "Scene_Gallery", &Kel_Extension::scGallery},
        {"GetCoin", "Scene_GetCoin", &Kel_Extension::scGetCoin},
        {"ShowHero", "Scene_ShowHero", &Kel_Extension::scShowHero},
    };
    // A scene name that is not in the table leaves the slots as they were.
    for (const Row& r : rows) {
        if (scene == r.scene) {
            this->*r.slot = findController(engine(), r.controller);
            return;
        }
    }
}

void Kel_Extension::FreeUnlock() {
    // Only the live controller of the current screen is ever called.
    if (!scCharSelect || engine().activeSceneName() != "CharSelect") return;
    engine::Component* live = findController(engine(), "Scene_CharSelect");
    // The slot may be stale, so its address is only compared; the call goes through the pointer
    // just found.
    if (live != scCharSelect) return;
    live->invokeHandler("FreeUnlock", live->node());
}

}  // namespace game
