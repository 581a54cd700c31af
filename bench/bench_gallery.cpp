// The gallery's figures (docs/performance.md), on the shipped scene files and the SQLite store,
// drawn by the software renderer into an offscreen 1920×1080 surface:
//  - a warm open of the gallery: the scene loaded, its start building the thumbnails near the
//    screen from the store, the grid laid out and the first frame drawn and presented;
//  - the CPU time of a frame while the player drags the thumbnails up;
//  - the first open in a process, with the step that runs the gallery's start;
//  - an idle frame of the open gallery;
// each at 0, 10, 100, 1,000 and 10,000 stored looks (a store made once per count).
// Release build; figures are medians.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SeedLooks.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "desktop/SqlitePrefs.h"
#include "game/Game.h"
#include "ports/Prefs.h"
#include "sdl/SdlRenderer.h"
#include "ui/ScrollPanel.h"
#include "ui/UiComponents.h"

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The stores live in gallery-bench/ beside this executable (or in $GLIMMER_BENCH_DIR) and
// are removed at the end of the run.
fs::path benchDir() {
    if (const char* d = std::getenv("GLIMMER_BENCH_DIR")) return fs::path(d) / "gallery-bench";
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::temp_directory_path() : exe.parent_path()) / ("gallery-bench-" + std::to_string(getpid()));
}


// A store of `looks` stored looks, made once per count in a run and copied for each game.
const fs::path& storeOf(int looks) {
    static std::map<int, fs::path> made;
    auto [it, fresh] = made.try_emplace(looks, benchDir() / ("looks-" + std::to_string(looks)));
    if (fresh) {
        fs::remove_all(it->second);
        fs::create_directories(it->second);
        auto prefs = engine::openSqlitePrefs(it->second.string());
        if (!testing_fixtures::seedLooks(*prefs, looks))
            std::fprintf(stderr, "bench_gallery: could not seed the store\n");
    }
    return it->second;
}

// The game on a store of `looks` stored looks, drawn offscreen as the app draws its frames.
class Game {
public:
    explicit Game(int looks) : dir_(benchDir() / std::to_string(looks)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The store closed whole: its file alone holds every look.
        fs::copy_file(storeOf(looks) / "prefs.sqlite3", dir_ / "prefs.sqlite3");
        prefs_ = engine::openSqlitePrefs(dir_.string());
        engine_ = std::make_unique<engine::Engine>(resources_, *prefs_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<platform::SdlRenderer>(sdl_);
        (void)engine_->loadSceneNow("MainMenu");  // the game state, as at start-up
        frame();
    }
    ~Game() {
        engine_.reset();
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        prefs_.reset();
        fs::remove_all(dir_);
    }

    // One frame as the app runs it: the engine's step, then what changed drawn and presented
    // (the pictures a frame lacks are made on the renderer's workers).
    void frame() {
        engine_->step(1.0f / 60);
        renderer_->beginFrame();
        engine_->draw(*renderer_);
        renderer_->endFrame();
        SDL_RenderPresent(sdl_);
    }
    // Opens the gallery and draws its first frame with every thumbnail in place: the load,
    // one step for the start (the grid is built), one for the grid's layout, drawn.
    void openGallery() {
        (void)engine_->loadSceneNow("Gallery");
        engine_->step(1.0f / 60);
        frame();
    }
    engine::ui::ScrollPanel* panel() {
        engine::Node* grid = engine_->activeController()->fieldNode("uiGrid");
        return grid ? grid->parent()->get<engine::ui::ScrollPanel>() : nullptr;
    }
    engine::Input& input() { return engine_->input(); }
    platform::SdlRenderer& renderer() { return *renderer_; }
    engine::Engine& engine() { return *engine_; }

private:
    fs::path dir_;
    engine::Resources resources_{GLIMMER_ASSETS_DIR};
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

void registerOnce() {
    static bool done = [] {
        engine::ui::registerUiComponents();
        game::registerGame();
        return true;
    }();
    (void)done;
}

// Warm: the gallery has been open once, so the store's pages and the pictures are cached,
// as when the player comes back to it.
void BM_GalleryOpenWarm(benchmark::State& state) {
    registerOnce();
    Game g(static_cast<int>(state.range(0)));
    g.openGallery();
    (void)g.engine().loadSceneNow("MainMenu");
    g.frame();
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const double w0 = wallMs(), c0 = cpuMs();
        g.openGallery();
        wall.push_back(wallMs() - w0);
        cpu.push_back(cpuMs() - c0);
        state.SetIterationTime(wall.back() / 1000);
        state.PauseTiming();
        (void)g.engine().loadSceneNow("MainMenu");
        g.frame();
        state.ResumeTiming();
    }
    state.counters["wall_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
}
// The counts of stored looks every gallery figure is measured at.
void lookCounts(benchmark::internal::Benchmark* b) {
    for (int n : {0, 10, 100, 1000, 10000}) b->Arg(n);
}

BENCHMARK(BM_GalleryOpenWarm)->Apply(lookCounts)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The player drags the grid up by 30 design px a frame, from the top to the bottom and back
// (an empty gallery does not move, but its frames are drawn the same way).
void BM_GalleryScrollFrame(benchmark::State& state) {
    registerOnce();
    Game g(static_cast<int>(state.range(0)));
    g.openGallery();
    g.frame();
    engine::ui::ScrollPanel* panel = g.panel();
    engine::Input& in = g.input();
    const engine::Vec2 start = panel->node().worldRect().center();
    engine::Vec2 at = start;
    float dir = -1;
    in.pointer = at;
    in.pointerDown = in.pressed = true;
    g.frame();
    in.pressed = false;
    std::vector<double> cpu;
    const auto before = g.renderer().stats();
    for (auto _ : state) {
        // Back to the start of the drag at either end, as a player's next swipe would.
        if (panel->maxScrollOffset() > 0 &&
            (panel->scrollOffset() >= panel->maxScrollOffset() - 1 || (dir > 0 && panel->scrollOffset() <= 0))) {
            dir = -dir;
            in.pointerDown = false;
            in.released = true;
            g.frame();
            in.released = false;
            at = start;
            in.pointer = at;
            in.pointerDown = in.pressed = true;
            g.frame();
            in.pressed = false;
        }
        at.y += 30 * dir;
        in.pointer = at;
        const double c0 = cpuMs();
        g.frame();
        cpu.push_back(cpuMs() - c0);
    }
    const auto after = g.renderer().stats();
    state.counters["median_cpu_ms"] = median(cpu);
    std::sort(cpu.begin(), cpu.end());
    state.counters["p90_cpu_ms"] = cpu.empty() ? 0 : cpu[cpu.size() * 9 / 10];
    state.counters["max_cpu_ms"] = cpu.empty() ? 0 : cpu.back();
    state.counters["max_scroll_px"] = panel->maxScrollOffset();
    state.counters["image_misses"] = double(after.imageMisses - before.imageMisses);
    state.counters["textures"] = double(after.textures);
    state.counters["groups_composed"] = double(after.groupsComposed - before.groupsComposed);
}
BENCHMARK(BM_GalleryScrollFrame)->Apply(lookCounts)->Iterations(600)->Unit(benchmark::kMillisecond);

// The first open in this process (run one count per process for a fresh one): the scene
// loaded, the step in which the gallery's start builds its thumbnails (start_ms), and the
// first frame drawn.
void BM_GalleryOpenFirst(benchmark::State& state) {
    registerOnce();
    Game g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double w0 = wallMs();
        (void)g.engine().loadSceneNow("Gallery");
        const double w1 = wallMs();
        g.engine().step(1.0f / 60);
        const double w2 = wallMs();
        g.frame();
        state.SetIterationTime((wallMs() - w0) / 1000);
        state.counters["start_ms"] = w2 - w1;
        state.counters["open_ms"] = wallMs() - w0;
    }
}
BENCHMARK(BM_GalleryOpenFirst)->Apply(lookCounts)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of the open gallery with nothing happening, its pictures all made.
void BM_GalleryIdleFrame(benchmark::State& state) {
    registerOnce();
    Game g(static_cast<int>(state.range(0)));
    g.openGallery();
    for (int i = 0; i < 120; ++i) g.frame();  // the entrance over, the pictures in
    std::vector<double> cpu;
    for (auto _ : state) {
        const double c0 = cpuMs();
        g.frame();
        cpu.push_back(cpuMs() - c0);
    }
    state.counters["median_cpu_ms"] = median(cpu);
}
BENCHMARK(BM_GalleryIdleFrame)->Apply(lookCounts)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_Init(0);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
