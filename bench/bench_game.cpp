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
//  - A pile of 0, 50, 200 and 1,000 stickers on the accessory screen, one more placed on
//    it and dragged back and forth across it: the drag frames' CPU (median, 90th and 99th
//    percentiles, slowest).
//  - The idle gallery with 0, 10, 100, 1,000 and 10,000 stored looks: the CPU of a frame
//    where nothing moves.
// The pile and the idle gallery run each case as a fresh process, a warm-up run then three
// counted ones, and with --base BINARY the same cases on another build of the game (the
// one before a change) in turn with this one, so that both see the same noise.
//
// CPU times and pixels come from the game's --frame-stats file; the game runs in a child
// process of this program (forked, not started anew) so that each frame's wall-clock time
// and screen can be heard of too. Data dirs live in game-bench-<pid>/ beside this
// executable (or in $GLIMMER_BENCH_DIR) and are removed at the end.
//
//   bench_game [--runs N] [--base BINARY] [--only road|pile|gallery]
//              (N road runs of each kind, default 5; start-up runs 4 N)
//   bench_game --seed-gallery N DIR   (a data dir holding N stored looks, for window_idle.sh)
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

#include "BenchProcess.h"
#include "SeedLooks.h"
#include "app/App.h"
#include "desktop/SqlitePrefs.h"
#include "ports/Prefs.h"


namespace fs = std::filesystem;

namespace {

using namespace bench;

constexpr long long kScreenPixels = 1920LL * 1080;
double maxOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Whole process, start to exit, in ms; -1 when it failed.
double timeProcess(const std::vector<std::string>& args) { return bench::runProcess(args).ms; }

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
    const Run run = runForked(args, walls, [](std::FILE* out, const app::FrameRecord& r) {
        std::fprintf(out, "%lld\t%.4f\t%s\n", r.frame, r.wallMs, r.scene.c_str());
    });
    road.ok = run.ms >= 0;
    road.peakKb = run.peakKb;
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

// The frames of one fresh process of `binary` playing `script` (from --frame-stats); empty
// when it failed.
std::vector<Frame> playBinary(const std::string& binary, const fs::path& dataDir, const std::string& script,
                              const std::vector<std::string>& more, const fs::path& work) {
    const fs::path stats = work / "spawned-stats.tsv";
    std::vector<std::string> args = {binary, "--headless",    "--data-dir",   dataDir.string(), "--now",
                                     kNow,   "--frame-stats", stats.string(), "--autoplay",     script};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<Frame> frames;
    if (runProcess(args).ms < 0) return frames;
    std::ifstream s(stats);
    std::string header;
    std::getline(s, header);
    for (Frame f; s >> f.frame >> f.cpuMs >> f.drawnPixels >> f.misses;) frames.push_back(f);
    return frames;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// `count` stored looks of the catalogue's items, with up to three stickers each, in the
// store of `dir`.
bool seedGallery(const fs::path& dir, int count) {
    fs::create_directories(dir);
    auto prefs = engine::openSqlitePrefs(dir.string());
    return prefs && testing_fixtures::seedLooks(*prefs, count);
}

// The accessory screen with `pile` stickers placed, one more placed on them and dragged
// across them back and forth (kPileDrags drags of 12 frames, each followed by 12 still ones).
constexpr int kPileDrags = 6;
std::string pileScript(const fs::path& work, int pile) {
    std::string s =
        "wait 1.5\nclick field:btnPlay\nwait 2.2\nclick ad:close\nwait 1.2\nclick char:1\nwait 1.5\n"
        "click field:btnNext\nwait 1.5\nclick field:btnExtra\nwait 0.8\n";
    for (int i = 0; i <= pile; ++i) s += "click item:EXTRA:" + std::to_string(i % 4) + "\nwait 0.05\n";
    s += "click field:btnExtra\nwait 1\n";
    const int by[kPileDrags] = {420, -840, 840, -840, 840, -420};
    for (int d : by) s += "drag extra:" + std::to_string(pile) + " " + std::to_string(d) + " 40\nwait 0.2\n";
    const fs::path p = work / ("pile" + std::to_string(pile) + ".autoplay");
    std::ofstream(p) << s;
    return p.string();
}

// The pile and the idle gallery, each case a fresh process: a warm-up run, then three counted.
int growingCases(const std::string& self, const std::string& base, const std::string& only, const fs::path& root,
                 const fs::path& cache) {
    std::vector<std::pair<std::string, std::string>> builds = {{"now", self}};
    if (!base.empty()) builds.insert(builds.begin(), {"before", base});
    if (only.empty() || only == "pile") {
        std::printf(
            "\n## A pile of stickers, one more dragged across it (warm; CPU ms of the drag frames over "
            "three runs)\n\n| stickers under it | build | median | 90th | 99th | slowest |\n"
            "|---:|---|---:|---:|---:|---:|\n");
        for (int pile : {0, 50, 200, 1000}) {
            const std::string script = pileScript(root, pile);
            std::map<std::string, std::vector<double>> drags;
            for (int run = 0; run < 4; ++run)
                for (const auto& [name, binary] : builds) {
                    const fs::path w = warmDataDir(root, cache, 500 + run);
                    const std::vector<Frame> f = playBinary(binary, w, script, {}, root);
                    fs::remove_all(w);
                    if (f.size() < size_t(24 * kPileDrags)) {
                        std::fprintf(stderr, "bench_game: the pile of %d failed (%s)\n", pile, name.c_str());
                        return 1;
                    }
                    if (run == 0) continue;  // the warm-up
                    for (size_t k = f.size() - 24 * kPileDrags; k < f.size(); ++k)
                        if (f[k].drawnPixels > 0) drags[name].push_back(f[k].cpuMs);
                }
            for (const auto& [name, binary] : builds) {
                const std::vector<double>& v = drags[name];
                std::printf("| %d | %s | %.2f | %.2f | %.2f | %.2f |\n", pile, name.c_str(), median(v),
                            percentile(v, 0.9), percentile(v, 0.99), maxOf(v));
            }
        }
    }
    if (only.empty() || only == "gallery") {
        std::printf(
            "\n## The idle gallery (warm; CPU ms of a frame where nothing moves, median of three runs' "
            "medians)\n\n| looks | build | idle frame |\n|---:|---|---:|\n");
        const fs::path wait = root / "idle.autoplay";
        std::ofstream(wait) << "wait 3\n";
        for (int looks : {0, 10, 100, 1000, 10000}) {
            const fs::path store = root / ("looks-" + std::to_string(looks));
            if (!seedGallery(store, looks)) {
                std::fprintf(stderr, "bench_game: could not seed %d looks\n", looks);
                return 1;
            }
            std::map<std::string, std::vector<double>> idle;
            for (int run = 0; run < 4; ++run)
                for (const auto& [name, binary] : builds) {
                    const fs::path w = warmDataDir(root, cache, 600 + run);
                    fs::copy_file(store / "prefs.sqlite3", w / "prefs.sqlite3");
                    const std::vector<Frame> f = playBinary(binary, w, wait.string(), {"--scene", "Gallery"}, root);
                    fs::remove_all(w);
                    if (f.size() < 60) {
                        std::fprintf(stderr, "bench_game: the gallery of %d failed (%s)\n", looks, name.c_str());
                        return 1;
                    }
                    std::vector<double> still;
                    for (size_t k = 60; k < f.size(); ++k)  // the first second apart: the screen's entrance
                        if (f[k].drawnPixels == 0) still.push_back(f[k].cpuMs);
                    if (run > 0) idle[name].push_back(median(still));
                }
            for (const auto& [name, binary] : builds)
                std::printf("| %d | %s | %.4f |\n", looks, name.c_str(), median(idle[name]));
            fs::remove_all(store);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string base, only;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--base") base = argv[i + 1];
        if (a == "--only") only = argv[i + 1];
        if (a == "--seed-gallery" && i + 2 < argc) return seedGallery(argv[i + 2], std::atoi(argv[i + 1])) ? 0 : 1;
    }
    const fs::path root = benchDir("game-bench");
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
    if (only == "pile" || only == "gallery") {
        const int rc = growingCases(GLIMMER_BINARY, base, only, root, cache);
        fs::remove_all(root);
        return rc;
    }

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
    const int rc = growingCases(GLIMMER_BINARY, base, only, root, cache);
    fs::remove_all(root);
    return rc;
}
