#include "app/App.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/SdlAudio.h"
#include "platform/SdlAssetReader.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlServices.h"

// From the build: GLIMMER_DATA_FROM_BIN, the installed data folder seen from the installed
// bin/ folder ("../share"), and GLIMMER_APP_ID, the game's desktop id.

namespace app {

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

constexpr float kFixedFrame = 1.0f / 60.0f;

// SDL and its helper libraries for the length of a run.
struct SdlSession {
    SdlSession() {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
    }
    ~SdlSession() {
        platform::Fonts::get().closeAll();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

}  // namespace

std::optional<std::string> findAssetsDir() {
#ifdef __ANDROID__
    return std::string();
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("GLIMMER_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        for (const fs::path& p : {dir / "assets", dir / GLIMMER_DATA_FROM_BIN / "glimmer-squad" / "assets"})
            if (fs::is_directory(p / "scenes", ec)) return p.lexically_normal().string();
    }
    return std::nullopt;
#endif
}

int runGlimmer(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = parseOptions(args, error);
    if (!parsed) {
        std::cerr << "glimmer: " << error << '\n' << kUsage;
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::cout << kUsage;
        return 0;
    }
    std::string script;
    if (!opt.autoplay.empty()) {
        // A folder opens as a stream on Linux and reads as nothing: it is no script.
        std::error_code ec;
        std::ifstream in(opt.autoplay, std::ios::binary);
        if (!in || std::filesystem::is_directory(opt.autoplay, ec)) {
            std::cerr << "glimmer: cannot read the autoplay script \"" << opt.autoplay << "\"\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    if (opt.now) engine::Clock::get().setNow(*opt.now);

    SdlSession sdl;
    const std::optional<std::string> assetsDir = findAssetsDir();
    if (!assetsDir) {
        std::cerr << "glimmer: the game's assets were not found (not beside the program, not in its "
                  << GLIMMER_DATA_FROM_BIN "/glimmer-squad/assets, and GLIMMER_ASSETS is not set)\n";
        return 1;
    }
    platform::SdlPlatform screen;
    if (!screen.open({opt.headless, opt.windowW, opt.windowH, opt.fullscreen, GLIMMER_APP_ID}))
        return 1;

    // Every asset is read through SDL_RWops, as an APK's packed assets must be; the
    // pictures and scene data through resources, the music through audio.
    auto reader = std::make_unique<platform::SdlAssetReader>(*assetsDir);
    const platform::SdlAssetReader& assets = *reader;
    engine::Resources resources(std::move(reader));
    if (!opt.sceneDir.empty()) resources.setSceneDir(opt.sceneDir);
    if (!game::loadCatalog(resources)) return 1;  // the log said why
    platform::SdlAudio audio(assets, opt.headless);
    platform::SdlServices services(audio, {opt.dataDir, opt.picturesDir}, opt.headless);
    std::unique_ptr<engine::Prefs> prefs = engine::openSqlitePrefs(services.dataDir());
    if (auto icon = resources.tryLoad("ui\\icon")) screen.setIcon(*icon);
    engine::Engine engine(resources, *prefs);

    engine::ui::registerUiComponents();
    game::registerGame();
    game::attachServices(engine, services);
    services.setFrameSource([&](engine::Renderer& r) { engine.draw(r); },
                            [&](int& w, int& h) { screen.screenSize(w, h); });

    const std::string first = opt.scene.empty() ? std::string(game::kFirstScene) : opt.scene;
    if (!engine.loadSceneNow(first)) {
        std::cerr << "glimmer: could not load the scene \"" << first << "\"\n";
        return 1;
    }

    // The first frame of each screen needs most of its pictures and text at once: they are
    // made ahead of drawing it, the SVGs on worker threads.
    const engine::Node* preparedRoot = nullptr;
    std::string preparedScene;
    auto drawAndPresent = [&] {
        screen.renderer().beginFrame();
        if (engine.sceneRoot() != preparedRoot || engine.activeSceneName() != preparedScene) {
            preparedRoot = engine.sceneRoot();
            preparedScene = engine.activeSceneName();
            screen.renderer().prepare([&](engine::Renderer& r) { engine.draw(r); });
        }
        engine.draw(screen.renderer());
        screen.present();
    };
    // One frame: the engine steps with this frame's input, then the frame is shown.
    auto runFrame = [&](float dt, bool playerInput) {
        bool open = screen.pollEvents(engine.input(), playerInput);
        engine.step(dt);
        drawAndPresent();
        return open && !gStop;
    };

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (!opt.autoplay.empty()) {
        Autoplay driver(engine, {[&] { return runFrame(kFixedFrame, false); },
                                 [&](const std::string& file) {
                                     return services.captureScreen(file, 1, engine::CaptureFormat::Png);
                                 }});
        if (!runFrame(kFixedFrame, false)) return 0;
        std::istringstream in(script);
        return driver.run(in, std::cerr);
    }

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    for (;;) {
        float dt = kFixedFrame;
        if (!opt.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(std::min(0.1, (now - last) / freq));  // a stall is not a leap
            last = now;
        }
        if (!runFrame(dt, true)) break;
    }
    return 0;
}

}  // namespace app
