// The whole game's figures (docs/performance.md), on the shipped screens with the release
// build: headless, SDL's software renderer into an offscreen 1920×1080 surface, fixed 1/60 s
// frames, as the game's own --headless runs.
//
//  - Start-up: the whole process from its start to its first presented frame and its exit
//    (an empty autoplay script), against a bare SDL program that makes the same offscreen
//    renderer and presents one frame. The first start ever (an empty data dir) and a later
//    one (the picture cache filled by an earlier run), interleaved with the bare program so
//    all three see the same noise.
//  - The road through every screen (bench/road/full_road.autoplay), with an empty picture
//    cache (cold) and a filled one (warm): per screen the CPU time of a frame where nothing
//    moves and of one where something does, the first frame of each screen (CPU and wall
//    time) and the frame after it, the frames over 16.7 ms, the peak memory.
//  - 200 stickers on the accessory screen, the newest dragged.
//
// CPU times and pixels come from the game's --frame-stats file; the game runs in a child
// process of this program (forked, not started anew) so that each frame's wall-clock time
// and screen can be heard of too. Data dirs live in game-bench-<pid>/ beside this
// executable (or in $GLIMMER_BENCH_DIR) and are removed at the end.
//
//   bench_game [--runs N]   (N road runs of each kind, default 5; start-up runs 4 N)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kNow = "2026-03-02 10:00:00";
// The promotion descriptor is asked of a loopback port where nothing listens, so the request
// is refused at once and no figure waits on the machine's name server.
constexpr const char* kNoDescriptor = "http://127.0.0.1:1/descriptor.json";
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr long long kScreenPixels = 1920LL * 1080;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double maxOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

fs::path benchDir() {
    if (const char* d = std::getenv("GLIMMER_BENCH_DIR"))
        return fs::path(d) / ("game-bench-" + std::to_string(getpid()));
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::temp_directory_path() : exe.parent_path()) / ("game-bench-" + std::to_string(getpid()));
}

// Whole process, start to exit, in ms; -1 when it failed.
double timeProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

using Frame = app::FrameRecord;

struct Road {
    std::vector<Frame> frames;
    long peakKb = 0;
    bool ok = false;
};

// Plays a script in a child process: its frames (CPU, pixels and misses from --frame-stats,
// wall time and screen from the frame observer) and its peak resident memory.
Road play(const fs::path& dataDir, const std::string& script, const fs::path& work) {
    const fs::path stats = work / "stats.tsv", walls = work / "walls.tsv";
    std::vector<std::string> args = {"glimmer",       "--headless",   "--data-dir",       dataDir.string(),
                                     "--now",         kNow,           "--descriptor-url", kNoDescriptor,
                                     "--frame-stats", stats.string(), "--autoplay",       script};
    Road road;
    std::fflush(stdout);  // or the child would print it again
    pid_t pid = fork();
    if (pid == 0) {
        // The game's assets, as the game beside its assets/ would find them.
        setenv("GLIMMER_ASSETS", GLIMMER_ASSETS_DIR, 1);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::FILE* out = std::fopen(walls.c_str(), "w");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = app::runGlimmer(static_cast<int>(args.size()), argv.data(), [&](const app::FrameRecord& r) {
            std::fprintf(out, "%lld\t%.4f\t%s\n", r.frame, r.wallMs, r.scene.c_str());
        });
        std::fclose(out);
        _exit(rc);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    road.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    road.peakKb = usage.ru_maxrss;
    std::ifstream s(stats), w(walls);
    std::string header;
    std::getline(s, header);
    for (Frame f; s >> f.frame >> f.cpuMs >> f.drawnPixels >> f.misses;) road.frames.push_back(f);
    for (Frame& f : road.frames) {
        long long n = 0;
        std::string line;
        if (!std::getline(w, line)) break;
        std::istringstream in(line);
        in >> n >> f.wallMs >> f.scene;
    }
    return road;
}

// A data dir whose picture cache is the shared, already filled one.
fs::path warmDataDir(const fs::path& root, const fs::path& cache, int i) {
    fs::path d = root / ("warm-" + std::to_string(i));
    fs::remove_all(d);
    fs::create_directories(d);
    fs::create_directory_symlink(cache, d / "picture-cache");
    return d;
}

struct ScreenFigures {
    std::vector<double> idle, moving, movingMax, entryCpu, entryWall, nextCpu;
};

// Per screen, the medians of one run's frames; the first frame of a screen and the one
// after it are kept apart from the rest.
void collect(const Road& road, std::map<std::string, ScreenFigures>& out, std::vector<std::string>& order,
             std::vector<const Frame*>* slow) {
    std::map<std::string, std::vector<double>> idle, moving;
    std::string last;
    for (size_t i = 0; i < road.frames.size(); ++i) {
        const Frame& f = road.frames[i];
        ScreenFigures& fig = out[f.scene];
        if (std::find(order.begin(), order.end(), f.scene) == order.end()) order.push_back(f.scene);
        if (f.scene != last) {
            fig.entryCpu.push_back(f.cpuMs);
            fig.entryWall.push_back(f.wallMs);
            if (i + 1 < road.frames.size()) fig.nextCpu.push_back(road.frames[i + 1].cpuMs);
            last = f.scene;
            continue;
        }
        (f.drawnPixels == 0 ? idle : moving)[f.scene].push_back(f.cpuMs);
        if (slow && f.cpuMs > kFrameBudgetMs) slow->push_back(&f);
    }
    for (auto& [scene, v] : idle) out[scene].idle.push_back(median(v));
    for (auto& [scene, v] : moving) {
        out[scene].moving.push_back(median(v));
        out[scene].movingMax.push_back(maxOf(v));
    }
}

std::string stickersScript(const fs::path& work) {
    std::string s =
        "wait 1.5\nclick field:btnPlay\nwait 2.2\nclick ad:close\nwait 1.2\nclick char:1\nwait 1.5\n"
        "click field:btnNext\nwait 1.5\nclick field:btnExtra\nwait 0.8\n";
    // The four free stickers in the panel's first rows, over and over.
    for (int i = 0; i < 200; ++i) s += "click item:EXTRA:" + std::to_string(i % 4) + "\nwait 0.12\n";
    s += "click field:btnExtra\nwait 1\n";
    for (int i = 0; i < 3; ++i) s += "drag extra:199 " + std::to_string(i % 2 ? -300 : 300) + " 120\nwait 0.2\n";
    const fs::path p = work / "stickers200.autoplay";
    std::ofstream(p) << s;
    return p.string();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    const fs::path root = benchDir();
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string roadScript = GLIMMER_ROAD_DIR "/full_road.autoplay";

    // The shared warm cache: filled by one walk of the road.
    const fs::path cacheHome = root / "cache-home";
    Road warmUp = play(cacheHome, roadScript, root);
    if (!warmUp.ok) {
        std::fprintf(stderr, "bench_game: the road failed in %s\n", cacheHome.c_str());
        return 1;
    }
    const fs::path cache = cacheHome / "picture-cache";

    // ---- Start-up ----
    const fs::path empty = root / "empty.autoplay";
    std::ofstream(empty).close();
    std::vector<double> bare, first, later;
    for (int i = 0; i < 4 * runs; ++i) {
        const fs::path fresh = root / ("first-" + std::to_string(i));
        const fs::path warm = warmDataDir(root, cache, 1000 + i);
        bare.push_back(timeProcess({GLIMMER_BARE_SDL}));
        first.push_back(timeProcess({GLIMMER_BINARY, "--headless", "--data-dir", fresh.string(), "--now", kNow,
                                     "--descriptor-url", kNoDescriptor, "--autoplay", empty.string()}));
        later.push_back(timeProcess({GLIMMER_BINARY, "--headless", "--data-dir", warm.string(), "--now", kNow,
                                     "--descriptor-url", kNoDescriptor, "--autoplay", empty.string()}));
        fs::remove_all(fresh);
        fs::remove_all(warm);
    }
    std::printf("## Start-up: whole process to the first presented frame and exit (median of %d, interleaved)\n\n",
                4 * runs);
    std::printf("| run | ms | / bare |\n|---|---:|---:|\n");
    std::printf("| bare SDL program, one offscreen 1920×1080 frame | %.1f | 1.00 |\n", median(bare));
    std::printf("| game, first start ever (empty data dir) | %.1f | %.2f |\n", median(first),
                median(first) / median(bare));
    std::printf("| game, a later start (picture cache filled) | %.1f | %.2f |\n\n", median(later),
                median(later) / median(bare));

    // ---- The road, cold and warm, interleaved ----
    std::map<std::string, ScreenFigures> cold, warm;
    std::vector<std::string> order;
    std::vector<double> coldMoving, warmMoving, coldPeak, warmPeak, coldOverCpu, warmOverCpu, coldOverWall,
        warmOverWall;
    std::vector<std::vector<const Frame*>> slowWarm;
    std::vector<Road> kept;
    kept.reserve(2 * runs);
    size_t frames = 0;
    for (int i = 0; i < runs; ++i) {
        const fs::path fresh = root / ("cold-" + std::to_string(i));
        kept.push_back(play(fresh, roadScript, root));
        const Road& c = kept.back();
        fs::remove_all(fresh);
        const fs::path w = warmDataDir(root, cache, i);
        kept.push_back(play(w, roadScript, root));
        const Road& h = kept.back();
        fs::remove_all(w);
        if (!c.ok || !h.ok) {
            std::fprintf(stderr, "bench_game: a road run failed\n");
            return 1;
        }
        frames = h.frames.size();
        collect(c, cold, order, nullptr);
        slowWarm.emplace_back();
        collect(h, warm, order, &slowWarm.back());
        for (const Road* r : {&c, &h}) {
            const bool isCold = r == &c;
            std::vector<double> moving;
            double overCpu = 0, overWall = 0;
            std::string last;
            for (const Frame& f : r->frames) {
                if (f.scene == last) {
                    if (f.drawnPixels > 0) moving.push_back(f.cpuMs);
                    overCpu += f.cpuMs > kFrameBudgetMs;
                    overWall += f.wallMs > kFrameBudgetMs;
                }
                last = f.scene;
            }
            (isCold ? coldMoving : warmMoving).push_back(median(moving));
            (isCold ? coldPeak : warmPeak).push_back(r->peakKb / 1024.0);
            (isCold ? coldOverCpu : warmOverCpu).push_back(overCpu);
            (isCold ? coldOverWall : warmOverWall).push_back(overWall);
        }
    }
    std::printf("## The road through every screen (%zu frames), medians of %d runs of each\n\n", frames, runs);
    std::printf(
        "CPU ms per frame (the whole process: the picture workers' time counts); a screen's first frame "
        "(and the one after it) is apart from the rest.\n\n");
    std::printf(
        "| screen | nothing moves | something moves (median / max) | first frame, cold: CPU / wall | "
        "first frame, warm: CPU / wall | next frame, warm |\n|---|---:|---:|---:|---:|---:|\n");
    for (const std::string& s : order) {
        const ScreenFigures &c = cold[s], &w = warm[s];
        std::printf("| %s | %.3f | %.2f / %.2f | %.1f / %.1f | %.1f / %.1f | %.2f |\n", s.c_str(), median(w.idle),
                    median(w.moving), median(w.movingMax), median(c.entryCpu), median(c.entryWall), median(w.entryCpu),
                    median(w.entryWall), median(w.nextCpu));
    }
    std::printf("\n| whole road | cold | warm |\n|---|---:|---:|\n");
    std::printf("| median CPU of a frame where something moves (first frames apart) | %.2f | %.2f |\n",
                median(coldMoving), median(warmMoving));
    std::printf("| frames over %.1f ms of CPU (first frames apart) | %.0f | %.0f |\n", kFrameBudgetMs,
                median(coldOverCpu), median(warmOverCpu));
    std::printf("| frames over %.1f ms of wall-clock time (first frames apart) | %.0f | %.0f |\n", kFrameBudgetMs,
                median(coldOverWall), median(warmOverWall));
    std::printf("| peak resident memory, MiB | %.1f | %.1f |\n", median(coldPeak), median(warmPeak));
    std::printf(
        "\nFrames over %.1f ms CPU, warm, first frames of a screen apart (frame: ms, pixels drawn, "
        "pictures waited for), each run:\n\n",
        kFrameBudgetMs);
    for (size_t r = 0; r < slowWarm.size(); ++r) {
        std::printf("- run %zu:", r + 1);
        if (slowWarm[r].empty()) std::printf(" none");
        for (const Frame* f : slowWarm[r])
            std::printf(" %lld (%s): %.1f, %lld px%s, %u;", f->frame, f->scene.c_str(), f->cpuMs, f->drawnPixels,
                        f->drawnPixels == kScreenPixels ? " (all)" : "", f->misses);
        std::printf("\n");
    }

    // ---- 200 stickers ----
    const std::string stickers = stickersScript(root);
    std::vector<double> dragMedian, dragMax, idle200;
    for (int i = 0; i < std::max(1, runs / 2); ++i) {
        const fs::path w = warmDataDir(root, cache, 100 + i);
        Road r = play(w, stickers, root);
        fs::remove_all(w);
        if (!r.ok) {
            std::fprintf(stderr, "bench_game: the stickers run failed\n");
            return 1;
        }
        // The drags are the script's last 3 × 12 frames with 12 idle after each.
        std::vector<double> drag, still;
        const size_t n = r.frames.size();
        for (size_t k = n - 3 * 24; k < n; ++k)
            (r.frames[k].drawnPixels > 0 ? drag : still).push_back(r.frames[k].cpuMs);
        dragMedian.push_back(median(drag));
        dragMax.push_back(maxOf(drag));
        idle200.push_back(median(still));
    }
    std::printf("\n## 200 stickers on the accessory screen, the newest dragged (warm, median of %d runs)\n\n",
                std::max(1, runs / 2));
    std::printf(
        "| figure | ms |\n|---|---:|\n| frame CPU while dragged, median | %.2f |\n"
        "| frame CPU while dragged, max | %.2f |\n| frame CPU, nothing moves | %.3f |\n",
        median(dragMedian), median(dragMax), median(idle200));

    fs::remove_all(root);
    return 0;
}
