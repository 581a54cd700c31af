// Platform figures (docs/performance.md):
//  - headless start to the first presented frame of the demo scene, whole process, against
//    a bare SDL program presenting one frame from the same offscreen renderer;
//  - CPU time of a frame with 200 SVG sprites on screen, software renderer, 1920×1080,
//    warm cache;
//  - an SVG drawn from the texture cache against one rasterized again.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreDouble.h"
#include "core/Binder.h"
#include "core/Component.h"
#include "core/Engine.h"
#include "core/Resources.h"
#include "ports/Prefs.h"
#include "ports/Renderer.h"
#include "sdl/SdlRenderer.h"
#include "ui/Sprite.h"
#include "ui/UiComponents.h"

extern char** environ;

namespace {

double runProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Start-up of the game to its first presented frame (an empty autoplay script ends the
// run right after it) and of the bare SDL program, interleaved so both see the same noise.
void BM_StartupToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("glimmer-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "empty.txt").string();
    std::fclose(std::fopen(script.c_str(), "w"));
    std::vector<double> game, bare;
    for (auto _ : state) {
        double b = runProcess({GLIMMER_BARE_SDL});
        double g = runProcess({GLIMMER_DEMO_BINARY, "--headless", "--data-dir", (dir / "data").string(), "--scene-dir",
                               GLIMMER_FIXTURES_DIR "/scenes", "--scene", "Demo", "--autoplay", script});
        if (b < 0 || g < 0) {
            state.SkipWithError("a process failed");
            break;
        }
        bare.push_back(b);
        game.push_back(g);
        state.SetIterationTime(g / 1000);
    }
    fs::remove_all(dir);
    state.counters["game_ms"] = median(game);
    state.counters["bare_sdl_ms"] = median(bare);
    state.counters["ratio"] = median(bare) > 0 ? median(game) / median(bare) : 0;
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The engine drawn into an offscreen 1920×1080 software renderer.
struct Offscreen {
    engine::Resources resources{GLIMMER_ASSETS_DIR};
    std::unique_ptr<engine::Prefs> prefs = std::make_unique<testing_fixtures::StoreDouble>();
    engine::Engine engine{resources, *prefs};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<platform::SdlRenderer> renderer = std::make_unique<platform::SdlRenderer>(sdl);
    ~Offscreen() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void frame() {
        engine.step(1.0f / 60);
        renderer->beginFrame();
        engine.draw(*renderer);
        renderer->endFrame();
        SDL_RenderPresent(sdl);
    }
};

// 200 sprites of the game's own SVG art in a 20×10 grid of 96×108 cells.
std::string spriteScene() {
    const char* pictures[] = {"ui\\coin",   "ui\\lock",  "ui\\home",  "ui\\back", "ui\\gallery",
                              "ui\\cancel", "ui\\close", "ui\\email", "ui\\more", "ui\\itemslot"};
    std::string s = R"({"nodes": [)";
    for (int i = 0; i < 200; ++i) {
        int col = i % 20, row = i / 20;
        if (i) s += ",";
        s += R"({"name": "s)" + std::to_string(i) + R"(", "rect": [)" + std::to_string(col * 96) + "," +
             std::to_string(row * 108) + R"(, 96, 108], "components": [{"type": "Sprite", "image": ")" +
             std::string(pictures[i % 10]).replace(2, 1, "\\\\") + R"("}]})";
    }
    return s + "]}";
}

void BM_Frame200SvgSprites(benchmark::State& state) {
    engine::ui::registerUiComponents();
    Offscreen o;
    if (!o.engine.loadSceneFromText("Bench", spriteScene(), "bench.json")) {
        state.SkipWithError("scene did not load");
        return;
    }
    o.frame();  // warms the cache
    std::vector<double> cpu;
    for (auto _ : state) {
        std::clock_t c0 = std::clock();
        o.frame();
        cpu.push_back(1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC);
    }
    auto s = o.renderer->stats();
    state.counters["median_cpu_ms"] = median(cpu);
    state.counters["textures"] = double(s.textures);
    state.counters["misses"] = double(s.imageMisses);
}
BENCHMARK(BM_Frame200SvgSprites)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One 200×200 SVG drawn: from the cache (hit), or rasterized again (miss, the cache dropped).
void BM_SvgDraw(benchmark::State& state) {
    const bool hit = state.range(0) == 1;
    Offscreen o;
    auto image = o.resources.load("ui\\coin");
    o.renderer->beginFrame();
    o.renderer->drawImage(*image, {100, 100, 200, 200}, 1);
    for (auto _ : state) {
        if (!hit) o.renderer->dropTextures();
        o.renderer->drawImage(*image, {100, 100, 200, 200}, 1);
    }
    state.SetLabel(hit ? "cache hit" : "cache miss (rasterize + upload)");
}
BENCHMARK(BM_SvgDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_Init(0);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
