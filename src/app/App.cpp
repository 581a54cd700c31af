#include "app/App.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/FramePacer.h"
#include "app/FrameStatsFile.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/ScriptReader.h"
#include "app/StateDump.h"
#include "core/Clock.h"
#include "core/Context.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "desktop/CurlLibrary.h"
#include "desktop/CurlWebClient.h"
#include "desktop/DataDirLock.h"
#include "desktop/DesktopJavaBridge.h"
#include "desktop/DesktopNotifications.h"
#include "desktop/SdlServices.h"
#include "desktop/SqlitePrefs.h"
#include "desktop/UnfinishedWrites.h"
#include "game/Game.h"
#include "game/rewards/Kel_ConfigJson.h"
#include "game/rewards/Kel_Notif.h"
#include "houseads/HouseAdSdk.h"
#include "ports/Prefs.h"
#include "render/PictureCache.h"
#include "sdl/Fonts.h"
#include "sdl/PictureFile.h"
#include "sdl/RasterPool.h"
#include "sdl/SdlAssetReader.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlMemory.h"
#include "sdl/SdlPlatform.h"
#include "ui/UiComponents.h"

// From the build: GLIMMER_DATA_FROM_BIN, the installed data folder seen from the installed
// bin/ folder ("../share"), and GLIMMER_APP_ID, the game's desktop id.

namespace app {

namespace {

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

int runGlimmer(int argc, char** argv, const FrameObserver& observer, const std::function<void()>& moreTypes) {
    // The run's state, from the clock to the game's long-lived controllers: it outlasts
    // everything below, SDL's fonts included.
    engine::Context context;
#if defined(__GLIBC__)
    // Pictures are big blocks made and freed on worker threads. A fixed threshold keeps every
    // one of them in its own mapping, given back when freed; by default glibc raises the
    // threshold after the first such free and the blocks then linger in per-thread heaps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    const engine::Result<Options> parsed = parseOptions(args);
    if (!parsed) {
        std::cerr << "glimmer: " << parsed.error() << '\n' << kUsage;
        return 2;
    }
    const Options& opt = *parsed;
    if (opt.help) {
        std::cout << kUsage;
        return 0;
    }
    std::string script;
    if (!opt.autoplay.empty()) {
        engine::Result<std::string> read = ScriptReader::readFile(opt.autoplay);
        if (!read) {
            std::cerr << "glimmer: " << read.error() << '\n';
            return 2;
        }
        script = std::move(*read);
    }
    if (opt.now) engine::Clock::get().setNow(*opt.now);
    // From here on a quit signal ends the game, the start too: the first frame sees it.
    const QuitSignals signals;

    // Pictures' memory, SDL's included, comes mapped with its pages filled in.
    platform::SdlMemory::install();
    SdlSession sdl;
    // Not before the first frame is on screen: web requests wait for it until then. The
    // load is over when the run is.
    const platform::CurlLibrary::Session webLibrary;
    const std::optional<std::string> assetsDir = findAssetsDir();
    if (!assetsDir) {
        std::cerr << "glimmer: the game's assets were not found (not beside the program, not in its "
                  << GLIMMER_DATA_FROM_BIN "/glimmer-squad/assets, and GLIMMER_ASSETS is not set)\n";
        return 1;
    }
    const std::string dataDir = opt.dataDir.empty() ? platform::SdlServices::defaultDataDir() : opt.dataDir;
    // One game per data dir, from before anything in it is touched until the store has closed.
    const platform::DataDirLock dataDirLock(dataDir);
    if (dataDirLock.state() == platform::DataDirLock::State::HeldElsewhere) {
        std::cerr << "glimmer: the game is already running with the data dir \"" << dataDir << "\"\n";
        return 1;
    }
    // No other game writes there now: what a killed one left half-written goes.
    const bool ownsDataDir = dataDirLock.state() == platform::DataDirLock::State::Held;
    if (ownsDataDir) platform::UnfinishedWrites::removeIn(dataDir);
    // Pictures are made on worker threads and kept on disk between runs in the data dir.
    auto pictures = std::make_shared<platform::RasterPool>(
        std::make_shared<platform::PictureCache>(dataDir + "/picture-cache"));
    platform::SdlPlatform screen;
    if (const engine::Status opened = screen.open(
            {opt.headless, opt.windowW, opt.windowH, opt.fullscreen, GLIMMER_APP_ID, pictures});
        !opened) {
        engine::Log::line(opened.error());
        return 1;
    }

    // Every asset is read through SDL_RWops, as an APK's packed assets must be; the
    // pictures and scene data through resources, the music through audio.
    auto reader = std::make_unique<platform::SdlAssetReader>(*assetsDir);
    const platform::SdlAssetReader& assets = *reader;
    engine::Resources resources(std::move(reader));
    if (!opt.sceneDir.empty()) resources.setSceneDir(opt.sceneDir);
    if (const engine::Status catalog = game::loadCatalog(resources); !catalog) {
        engine::Log::line(catalog.error());
        return 1;
    }
    platform::SdlAudio audio(assets, opt.headless);
    platform::SdlServices services(audio, {dataDir, opt.picturesDir}, opt.headless);

    // Without the lock another copy may be writing the store: this one only reads it.
    std::unique_ptr<engine::Prefs> prefs = engine::openSqlitePrefs(services.dataDir(), dataDirLock.status().error());
    if (auto icon = resources.tryLoad("ui\\icon")) screen.setIcon(*icon);
    engine::Engine engine(resources, *prefs);

    engine::ui::registerUiComponents();
    game::registerGame();
    if (moreTypes) moreTypes();
    // House ads, the desktop's stand-in of the notification plug-in behind the Java bridge,
    // and web requests.
    platform::HouseAdSdk* houseAds = platform::HouseAdSdk::install(engine, opt.ads);
    platform::DesktopJavaBridge javaBridge(platform::DesktopNotifications::install(
        engine, [&services](const std::vector<std::string>& argv) { services.launcher().start(argv); }));
    platform::CurlWebClient web;
    services.setRewardServices(houseAds, &javaBridge, &web);
    game::Kel_Notif::classNames().fullClassName = platform::DesktopNotifications::kClassName;
    if (!opt.descriptorUrl.empty()) game::Kel_ConfigJson::run().urlOverride = opt.descriptorUrl;
    game::attachServices(engine, services);
    services.setFrameSource([&](engine::Renderer& r) { engine.draw(r); },
                            [&](int& w, int& h) { screen.screenSize(w, h); }, pictures);

    FrameStatsFile stats;
    if (!opt.frameStats.empty()) {
        if (const engine::Status opened = stats.open(opt.frameStats); !opened) {
            std::cerr << "glimmer: " << opened.error() << "\n";
            return 2;
        }
    }

    const std::string first = opt.scene.empty() ? std::string(game::kFirstScene) : opt.scene;
    if (const engine::Status loaded = engine.loadSceneNow(first); !loaded) {
        engine::Log::line(loaded.error());
        std::cerr << "glimmer: could not load the scene \"" << first << "\"\n";
        return 1;
    }
    // Mappings for controllers SDL does not know, where the player put them: read before the
    // first frame opens the controllers plugged in, and given up for a quit signal.
    screen.addControllerMappings(dataDir + "/gamecontrollerdb.txt", QuitSignals::raised);

    // One frame: the engine steps with this frame's input, then what changed is drawn and,
    // when anything did, presented.
    long long frames = 0;
    platform::SdlRenderer::FrameResult last;
    const bool measured = stats.isOpen() || observer;
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000;
    auto runFrame = [&](float dt, bool playerInput) {
        if (frames == 1) platform::CurlLibrary::preload();  // the first frame is on screen
        const double cpu = measured ? FrameStatsFile::processCpuMs() : 0;
        const Uint64 wall = measured ? SDL_GetPerformanceCounter() : 0;
        bool open = screen.pollEvents(engine.input(), playerInput, dt);
        engine.step(dt);
        screen.renderer().beginFrame();
        engine.draw(screen.renderer());
        last = screen.finishFrame();
        services.stepCapture();  // a big capture's next band, if one is under way
        ++frames;
        if (measured) {
            FrameRecord r{frames,
                          FrameStatsFile::processCpuMs() - cpu,
                          double(SDL_GetPerformanceCounter() - wall) / ticksPerMs,
                          last.drawnPixels,
                          last.misses,
                          engine.activeSceneName()};
            stats.add(r.frame, r.cpuMs, r.drawnPixels, r.misses);
            if (observer) observer(r);
        }
        return open && !QuitSignals::raised();
    };

    // --dump-on-exit: the autoplay dump as the game quits, however it got there (the
    // window closed, the end of a script or of the monkey, a quit signal).
    auto quit = [&](int code) {
        if (const engine::Status closed = stats.close(); !closed) {
            std::cerr << "glimmer: " << closed.error() << "\n";
            code = 1;
        }
        if (opt.dumpOnExit.empty() || StateDump::write(engine, opt.dumpOnExit)) return code;
        std::cerr << "glimmer: could not write the dump \"" << opt.dumpOnExit << "\"\n";
        return 1;
    };

    if (!opt.autoplay.empty() || opt.monkeySeed) {
        // Headless, a screenshot is the offscreen picture itself, as the frames left it.
        Autoplay driver(
            engine, {[&] { return runFrame(kFixedFrame, false); },
                     [&](const std::string& file) -> engine::Status {
                         SDL_Surface* shown = screen.offscreen();
                         if (!shown) return services.captureScreen(file, 1, engine::CaptureFormat::Png);
                         const engine::Status written = platform::PictureFile::write(shown, file,
                                                                                     engine::CaptureFormat::Png);
                         if (!written)
                             return engine::Failure{"Capture: could not write \"" + file + "\": " + written.error()};
                         return {};
                     },
                     {}});
        // Keys and the controller the script or the monkey presses come as SDL's events.
        driver.input().setDevices(InputDriver::devicesOf(screen));
        if (!runFrame(kFixedFrame, false)) return quit(0);
        if (opt.monkeySeed) {
            Monkey monkey(engine, driver.input(), *opt.monkeySeed, {[&] { screen.toggleFullscreen(); }},
                          opt.monkeyPad ? Monkey::Hands::Pad : Monkey::Hands::Pointer);
            return quit(monkey.run(opt.monkeyCount, std::cout, std::cerr));
        }
        std::istringstream in(script);
        return quit(driver.run(in, std::cerr));
    }

    if (opt.headless) {
        while (runFrame(kFixedFrame, true)) {}
        return quit(0);
    }
    // In a window a frame where nothing changed presents nothing, and with nothing due the
    // loop sleeps until input or the next due time.
    FramePacer pacer(screen.refreshRate(), screen.vsync());
    const double freq = double(SDL_GetPerformanceFrequency());
    auto now = [&] { return double(SDL_GetPerformanceCounter()) / freq; };
    double lastStart = now();
    for (;;) {
        const double start = now();
        const float dt = static_cast<float>(pacer.step(lastStart, start));
        lastStart = start;
        if (!runFrame(dt, true)) break;
        // A big capture under way is drawn a band a frame: the loop does not sleep meanwhile.
        // A held controller move wakes it to repeat.
        const double due = services.capturing() ? 0 : std::min(engine.nextDueIn(), screen.nextRepeatIn());
        const FramePacer::Wait wait = pacer.afterFrame(start, now(), last.changed, due);
        if (wait.untilInput) {
            screen.waitForInput(wait.seconds);
            if (const double early = wait.notBefore - now(); early > 0) SDL_Delay(Uint32(early * 1000));
        } else if (wait.seconds > 0) {
            SDL_Delay(Uint32(wait.seconds * 1000));
        }
    }
    return quit(0);
}

}  // namespace app
