#include "app/App.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>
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
#include "game/rewards/Kel_ConfigJson.h"
#include "game/rewards/Kel_Notif.h"
#include "platform/CurlWebClient.h"
#include "platform/DesktopJavaBridge.h"
#include "platform/DesktopNotifications.h"
#include "platform/Fonts.h"
#include "platform/HouseAdSdk.h"
#include "platform/SdlAudio.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlServices.h"

#ifndef GLIMMER_ASSETS_DIR
#define GLIMMER_ASSETS_DIR "assets"
#endif

extern char** environ;

namespace app {

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

constexpr float kFixedFrame = 1.0f / 60.0f;

// Starts a desktop program without a shell and without waiting for it; a headless run logs
// the argument list instead and starts nothing.
void startProgram(const std::vector<std::string>& argv, bool headless) {
    std::string line = "Start program (headless, not started):";
    for (const auto& a : argv) line += " \"" + a + "\"";
    if (headless || argv.empty()) {
        engine::Log::line(line);
        return;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        engine::Log::line("Could not start " + argv[0]);
    else
        std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
}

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

std::string findAssetsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("GLIMMER_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        for (const fs::path& p : {dir / "assets", dir / ".." / "share" / "glimmer-squad" / "assets"})
            if (fs::is_directory(p / "scenes", ec) || fs::is_directory(p / "ui", ec)) return p.lexically_normal().string();
    }
    return GLIMMER_ASSETS_DIR;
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
        std::ifstream in(opt.autoplay, std::ios::binary);
        if (!in) {
            std::cerr << "glimmer: cannot read the autoplay script \"" << opt.autoplay << "\"\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    if (opt.now) engine::Clock::get().setNow(*opt.now);

    SdlSession sdl;
    platform::SdlPlatform screen;
    if (!screen.open({opt.headless, opt.windowW, opt.windowH, opt.fullscreen})) return 1;

    const std::string assets = findAssetsDir();
    platform::SdlAudio audio(assets, opt.headless);
    platform::SdlServices services(audio, {opt.dataDir, opt.picturesDir}, opt.headless);
    std::unique_ptr<engine::Prefs> prefs = engine::openSqlitePrefs(services.dataDir());
    engine::Resources resources(assets);
    if (!opt.sceneDir.empty()) resources.setSceneDir(opt.sceneDir);
    engine::Engine engine(resources, *prefs);

    engine::ui::registerUiComponents();
    game::registerGame();
    // House ads, the desktop's stand-in of the notification plug-in behind the Java bridge,
    // and web requests.
    platform::HouseAdSdk* houseAds = platform::HouseAdSdk::install(engine, opt.ads);
    platform::DesktopJavaBridge javaBridge(platform::DesktopNotifications::install(
        engine, [headless = opt.headless](const std::vector<std::string>& argv) { startProgram(argv, headless); }));
    platform::CurlWebClient web;
    services.setRewardServices(houseAds, &javaBridge, &web);
    game::Kel_Notif::fullClassName = platform::DesktopNotifications::kClassName;
    if (!opt.descriptorUrl.empty()) game::Kel_ConfigJson::urlOverride = opt.descriptorUrl;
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
