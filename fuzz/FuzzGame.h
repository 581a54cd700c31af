#pragma once
// The game booted headless on its real assets for one fuzz input: the real component types
// and scene generators, a fresh game context, engine and store per input (so that an input
// found once does the same again), and the log kept quiet (GLIMMER_FUZZ_LOG=1 lets it through, to see
// what an input does). The resources, a cache of the assets' files and nothing of the
// game's state, are kept from one input to the next.
#include <memory>
#include <string>

#include "StoreDouble.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "ports/Prefs.h"
#include "ports/Services.h"

namespace fuzz {

// Device services that keep nothing: silent audio, no capture, no web; the house ads of the
// desktop.
class QuietServices : public engine::Services {
public:
    engine::AdSdk* adSdk() override { return ads; }
    engine::AdSdk* ads = nullptr;
    std::unique_ptr<engine::AudioSource> makeAudioSource() override;
    engine::Status captureScreen(const std::string&, int, engine::CaptureFormat) override {
        return engine::Failure{"Capture: nothing is written here"};
    }
    engine::Status openUrl(const std::string&) override { return {}; }
    const std::string& dataDir() const override { return dir_; }
    const std::string& picturesDir() const override { return dir_; }
    void quit() override {}  // an input plays on; nothing ends it but its end

private:
    std::string dir_;  // nothing is written: a capture fails, the album is empty
};

class FuzzGame {
public:
    // The game on this store (an empty one in memory by default), with ads that never load
    // unless `adsFill`.
    explicit FuzzGame(std::unique_ptr<engine::Prefs> prefs = std::make_unique<testing_fixtures::StoreDouble>(),
                      bool adsFill = false);
    ~FuzzGame();

    engine::Engine& engine() { return *engine_; }
    engine::Prefs& prefs() { return *prefs_; }
    // Frames of 1/60 s.
    void frames(int n);
    // Loads a scene at once and runs its first frames; false when it failed to load.
    bool load(const std::string& scene);
    // Pointer down and up at the node's centre over two frames, as a player taps.
    void tap(engine::Node& node);
    // Taps the first active button, in tree order, bound to the handler; false when none is.
    bool press(const std::string& handler);

    // The resources of the game's real assets, shared by every input.
    static engine::Resources& assets();
    // Whether the log goes to stderr (GLIMMER_FUZZ_LOG is set).
    static bool showsLog();

private:
    engine::Context context_;  // first made, last gone: everything below lives in it
    engine::Log::Capture log_;
    std::unique_ptr<engine::Prefs> prefs_;
    QuietServices services_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace fuzz
