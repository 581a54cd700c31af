#pragma once
// A small engine for tests: an assets folder of its own under the temp dir, an in-memory
// store, and a Probe component that records its lifecycle calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Binder.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace enginetest {

inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

// Records "<tag>.<call>" for each lifecycle call; offers a handler, a node reference and a
// list of them.
class Probe : public engine::ComponentOf<Probe> {
public:
    static constexpr const char* kTypeName = "Probe";
    std::string tag;
    engine::Node* other = nullptr;
    std::vector<engine::Node*> others;
    int clicks = 0;
    bool keep = false;
    std::vector<engine::HandlerRef> onPoke;

    void bind(engine::Binder& b) override {
        b.prop("tag", tag);
        b.prop("keep", keep);
        b.field("other", other, engine::Need::Optional);
        b.field("others", others, engine::Need::Optional);
        b.handlers("onPoke", onPoke);
        b.handler("OnButtonPoke", [this](engine::Node&) { ++clicks; });
    }
    void awake() override {
        note("awake");
        if (keep) engine().dontDestroyOnLoad(node());
    }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { events().push_back(tag + "." + what); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        events().clear();
        engine::Clock::get().reset();
        dir = std::filesystem::temp_directory_path() /
              ("glimmer-engine-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        engine::Engine::registerComponent<Probe>();
        prefs = engine::makeMemoryPrefs();
        resources = std::make_unique<engine::Resources>(dir.string());
        eng = std::make_unique<engine::Engine>(*resources, *prefs);
    }
    void TearDown() override {
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    void writeAsset(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng->step(1.0f / 60);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace enginetest
