#pragma once
// Boots the game on the real scene files without a display: an in-memory or file store,
// a settable clock, recording device services and a log capture. Tests press buttons by
// the handler they are bound to, through the engine's hit-testing, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSourceComponent.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"

namespace gametest {

// Device services that record what the game asked for.
class RecordingServices : public engine::Services {
public:
    explicit RecordingServices(std::string dataDir) : dataDir_(std::move(dataDir)), picturesDir_(dataDir_ + "/Pictures") {}
    std::unique_ptr<engine::AudioSource> makeAudioSource() override;
    bool captureScreen(const std::string& file, int factor, engine::CaptureFormat format) override {
        captures.push_back({file, factor, format});
        return true;
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    const std::string& dataDir() const override { return dataDir_; }
    const std::string& picturesDir() const override { return picturesDir_; }

    struct Capture { std::string file; int factor; engine::CaptureFormat format; };
    std::vector<Capture> captures;
    std::vector<std::string> urls;
    std::vector<engine::SilentAudioSource*> audio;  // every source made, owned by the game

private:
    std::string dataDir_, picturesDir_;
};

class GameHarness {
public:
    enum class Store { Memory, File };
    explicit GameHarness(Store store = Store::Memory, std::string dataDir = {});
    // Runs the game on a store of the test's own.
    explicit GameHarness(std::unique_ptr<engine::Prefs> prefs);
    ~GameHarness();

    engine::Engine& engine() { return *engine_; }
    engine::Prefs& prefs() { return *prefs_; }
    RecordingServices& services() { return *services_; }

    // Loads a scene at once and runs one frame so that its start has run.
    bool load(const std::string& scene);
    void frames(int n = 1);
    void wait(double seconds);
    // Pointer down and up at the node's centre over two frames.
    void tap(engine::Node* node);
    // The first active button, in tree order, bound to the handler; taps it.
    bool press(const std::string& handler);
    engine::Node* buttonFor(const std::string& handler);
    void key(const std::string& name, bool ctrl = false);
    // The node a field of the active screen's controller points at.
    engine::Node* field(const std::string& name);
    engine::Component* controller();
    const std::string& scene() { return engine_->activeSceneName(); }

    // The dressing road, as a player walks it.
    // From the main menu through Play to the character selection, then character id.
    void chooseCharacter(int id);
    // From a fresh start to the garment screen with that character (1: a shirt and pants,
    // no dress), entrance done; and on through Next to the accessory screen.
    void toGarments(int character = 1);
    void toAccessories();
    // The item button of a category at an index ("item:DRESS:3"), or its cancel button.
    engine::Node* item(const char* type, int index);
    engine::Node* cancel(const char* type);
    // Taps an item button with its panel slid onto the screen first.
    void pick(const char* type, int index);
    void pickCancel(const char* type);
    // The item name a figure holder or spBG shows ("" for none).
    std::string shown(const std::string& holder);

private:
    void boot();
    void reveal(engine::Node* item, const char* type);
    std::string dataDir_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<RecordingServices> services_;
    std::unique_ptr<engine::Engine> engine_;
};

// A fresh, empty temp folder for a test's data dir, removed when the test's process ends.
std::string freshDir(const std::string& tag);

}  // namespace gametest
