#include "FuzzGame.h"

#include <cstdlib>
#include <functional>

#include "core/AudioSourceComponent.h"
#include "core/Clock.h"
#include "game/Game.h"
#include "houseads/HouseAdSdk.h"
#include "ui/Button.h"
#include "ui/UiComponents.h"

namespace fuzz {

std::unique_ptr<engine::AudioSource> QuietServices::makeAudioSource() {
    return std::make_unique<engine::SilentAudioSource>();
}

engine::Resources& FuzzGame::assets() {
    static engine::Resources* resources = new engine::Resources(GLIMMER_ASSETS_DIR);
    return *resources;
}

bool FuzzGame::showsLog() {
    static const bool shows = std::getenv("GLIMMER_FUZZ_LOG") != nullptr;
    return shows;
}

FuzzGame::FuzzGame(std::unique_ptr<engine::Prefs> prefs, bool adsFill) : log_(!showsLog()), prefs_(std::move(prefs)) {
    engine::ui::registerUiComponents();
    game::registerGame();
    // A fixed day, so that what the daily reward does with an input is the same every day.
    engine::Clock::get().setNow({2025, 6, 15, 12, 0, 0});
    engine_ = std::make_unique<engine::Engine>(assets(), *prefs_);
    using Fill = platform::HouseAdSdk::Fill;
    services_.ads = platform::HouseAdSdk::install(*engine_, adsFill ? Fill::Fill : Fill::Empty);
    game::attachServices(*engine_, services_);
}

FuzzGame::~FuzzGame() { engine_.reset(); }

void FuzzGame::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->step(1.0f / 60);
}

bool FuzzGame::load(const std::string& scene) {
    if (const engine::Status loaded = engine_->loadSceneNow(scene); !loaded) {
        engine::Log::line(loaded.error());
        return false;
    }
    frames(2);
    return true;
}

void FuzzGame::tap(engine::Node& node) {
    engine::Input& in = engine_->input();
    in.pointer = node.worldRect().center();
    in.pointerDown = in.pressed = true;
    frames(1);
    in.pointerDown = false;
    in.released = true;
    frames(1);
}

bool FuzzGame::press(const std::string& handler) {
    std::function<engine::Node*(engine::Node&)> search = [&](engine::Node& n) -> engine::Node* {
        if (!n.activeSelf()) return nullptr;
        if (auto* b = n.get<engine::ui::Button>())
            for (const auto& name : b->handlerNames())
                if (name == handler && b->isActiveAndEnabled()) return &n;
        for (auto& ch : n.children())
            if (auto* f = search(*ch)) return f;
        return nullptr;
    };
    engine::Node* button = engine_->sceneRoot() ? search(*engine_->sceneRoot()) : nullptr;
    if (!button) return false;
    tap(*button);
    return true;
}

}  // namespace fuzz
