// T on the main menu: the picture at four times the screen's size (docs/performance.md), on the
// release build, headless, with a warm picture cache (filled by one walk of the road).
//
// For this build and, given with --before, an older build of the game, in turn, each run in a
// data dir of its own holding a copy of the warm cache:
//  - the main menu, T, then eight seconds of frames (bench/road/capture.autoplay): the longest
//    frame (CPU of the whole process, from --frame-stats), the peak resident memory, the
//    cache's files before and after, whether the file was written whole;
//  - the next start in that data dir (whole process, an empty script), against a start in a
//    copy of the warm cache that saw no T, interleaved.
// This build's run is also played in a child forked from here, so that each frame's wall-clock
// time is heard of: the frames while the picture is made, and how many went over 16.7 ms.
// The road's own peak memory is the bound the capture is held to (1.5 times it).
//
//   bench_capture [--runs N] [--before PATH-OF-OLDER-GLIMMER]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "app/App.h"


namespace fs = std::filesystem;

namespace {

using namespace bench;

std::vector<std::string> gameArgs(const std::string& binary, const fs::path& data, const std::string& script) {
    return {binary, "--headless",       "--data-dir",  data.string(), "--now",
            kNow,   "--descriptor-url", kNoDescriptor, "--autoplay",  script};
}

size_t files(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) ++n;
    return n;
}

fs::path copyOf(const fs::path& cache, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(cache, dir / "picture-cache", fs::copy_options::recursive);
    return dir;
}

// The longest frame of a --frame-stats file, by the process's CPU.
double longestFrameCpu(const fs::path& stats) {
    std::ifstream in(stats);
    std::string header;
    std::getline(in, header);
    double longest = 0, cpu = 0;
    long long frame = 0, px = 0, misses = 0;
    while (in >> frame >> cpu >> px >> misses) longest = std::max(longest, cpu);
    return longest;
}

struct Capture {
    Run run;
    double longestCpuMs = 0;
    size_t cacheBefore = 0, cacheAfter = 0;
    bool written = false;
    double nextStartMs = 0, untouchedStartMs = 0;
};

Capture capture(const std::string& binary, const fs::path& cache, const fs::path& work, const std::string& script,
                const fs::path& quit, int runs) {
    Capture c;
    const fs::path data = copyOf(cache, work / "data");
    c.cacheBefore = files(data / "picture-cache");
    std::vector<std::string> args = gameArgs(binary, data, script);
    args.insert(args.end() - 2, {"--frame-stats", (work / "stats.tsv").string()});
    c.run = runProcess(args, work / "stderr.txt");
    c.longestCpuMs = longestFrameCpu(work / "stats.tsv");
    c.cacheAfter = files(data / "picture-cache");
    std::ifstream err(work / "stderr.txt");
    c.written = fs::exists(data / "Screenshot.png") && fs::file_size(data / "Screenshot.png") > 0;
    std::vector<double> next, untouched;
    for (int i = 0; i < runs; ++i) {
        const fs::path fresh = copyOf(cache, work / "untouched");
        untouched.push_back(runProcess(gameArgs(binary, fresh, quit.string())).ms);
        next.push_back(runProcess(gameArgs(binary, data, quit.string())).ms);
    }
    c.nextStartMs = median(next);
    c.untouchedStartMs = median(untouched);
    return c;
}

// This build's capture played in a forked child: each frame's wall-clock time.
std::vector<double> frameWalls(const fs::path& cache, const fs::path& work, const std::string& script) {
    const fs::path data = copyOf(cache, work / "walls-data"), walls = work / "walls.tsv";
    runForked(gameArgs("glimmer", data, script), walls,
              [](std::FILE* out, const app::FrameRecord& r) { std::fprintf(out, "%.4f\n", r.wallMs); });
    std::vector<double> v;
    std::ifstream in(walls);
    for (double ms; in >> ms;) v.push_back(ms);
    return v;
}

void report(const char* name, const Capture& c, double roadPeakKb) {
    std::printf("| %s | %.1f | %.0f (%.2f × the road) | %zu → %zu | %s | %.1f / %.1f (%.2f) |\n", name, c.longestCpuMs,
                c.run.peakKb / 1024.0, c.run.peakKb / roadPeakKb, c.cacheBefore, c.cacheAfter, c.written ? "yes" : "NO",
                c.nextStartMs, c.untouchedStartMs, c.untouchedStartMs > 0 ? c.nextStartMs / c.untouchedStartMs : 0);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string before;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--before") before = argv[i + 1];
    }
    const fs::path root = benchDir("capture-bench");
    fs::remove_all(root);
    fs::create_directories(root);
    setenv("GLIMMER_ASSETS", GLIMMER_ASSETS_DIR, 1);
    const std::string script = GLIMMER_ROAD_DIR "/capture.autoplay";
    const fs::path quit = root / "quit.autoplay";
    std::ofstream(quit) << "quit\n";

    // The warm cache, and the road's peak memory in it.
    const fs::path cacheHome = root / "cache-home";
    const Run road = runProcess(gameArgs(GLIMMER_BINARY, cacheHome, GLIMMER_ROAD_DIR "/full_road.autoplay"));
    if (road.ms < 0) {
        std::fprintf(stderr, "bench_capture: the road failed in %s\n", cacheHome.c_str());
        return 1;
    }
    const Run warmRoad = runProcess(gameArgs(GLIMMER_BINARY, copyOf(cacheHome / "picture-cache", root / "road"),
                                             GLIMMER_ROAD_DIR "/full_road.autoplay"));
    const fs::path cache = cacheHome / "picture-cache";
    const double roadPeakKb = double(std::max(road.peakKb, warmRoad.peakKb));

    std::printf("## T on the main menu: four times the screen's size, warm picture cache\n\n");
    std::printf("road's peak resident memory (cold / warm): %.0f / %.0f MiB\n\n", road.peakKb / 1024.0,
                warmRoad.peakKb / 1024.0);
    std::printf(
        "| build | longest frame, CPU ms | peak MiB | cache files before → after | written | next start / "
        "start without T, ms (ratio) |\n|---|---:|---:|---:|---|---:|\n");
    if (!before.empty()) {
        fs::create_directories(root / "before");
        report("before", capture(before, cache, root / "before", script, quit, runs), roadPeakKb);
    }
    fs::create_directories(root / "now");
    report("now", capture(GLIMMER_BINARY, cache, root / "now", script, quit, runs), roadPeakKb);

    // The first frame is the start's (the menu's pictures read from the cache), not T's.
    std::vector<double> walls = frameWalls(cache, root, script);
    const double first = walls.empty() ? 0 : walls.front();
    if (!walls.empty()) walls.erase(walls.begin());
    const auto longest = std::max_element(walls.begin(), walls.end());
    const long over = std::count_if(walls.begin(), walls.end(), [](double ms) { return ms > kFrameBudgetMs; });
    std::printf(
        "\nthis build, wall-clock time per frame after the first (%.1f ms): %zu frames, median %.3f ms, longest "
        "%.2f ms (frame %ld), %ld over %.1f ms\n",
        first, walls.size(), median(walls), longest == walls.end() ? 0 : *longest, long(longest - walls.begin()) + 2,
        over, kFrameBudgetMs);
    fs::remove_all(root);
    return 0;
}
