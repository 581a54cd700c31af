/*
 * Writes frame figures to a tab-separated file, from open through add to close, and reads the
 * process's CPU clock.
 */
#include "app/FrameStatsFile.h"

#include <ctime>

namespace app {

// A failure is lost here; callers who need it call close() first.
FrameStatsFile::~FrameStatsFile() { (void)close(); }

engine::Status FrameStatsFile::close() {
    if (!file_) return {};
    // Asked before fclose, after which the stream may not be used.
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) return engine::Failure{"could not write the frame statistics \"" + path_ + "\""};
    return {};
}

engine::Status FrameStatsFile::open(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return engine::Failure{"cannot write the frame statistics \"" + path + "\""};
    std::fputs("frame\tcpu_ms\tdrawn_px\tcache_misses\n", file_);
    return {};
}

void FrameStatsFile::add(long long frame, double cpuMs, long long drawnPixels, unsigned misses) {
    if (file_) std::fprintf(file_, "%lld\t%.3f\t%lld\t%u\n", frame, cpuMs, drawnPixels, misses);
}

// Only differences matter: subtract two readings to get a frame's cost.
double FrameStatsFile::processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace app
