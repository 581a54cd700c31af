#pragma once
// --frame-stats FILE: one line per frame with its CPU time, the output pixels it drew and
// the pictures it had to wait for, so that a player, a benchmark or a bug report can show
// where a slow frame came from:
//
//   frame	cpu_ms	drawn_px	cache_misses
//   1	41.207	2073600	14
#include <cstdio>
#include <string>

#include "ports/Result.h"

namespace app {

class FrameStatsFile {
public:
    FrameStatsFile() = default;
    ~FrameStatsFile();
    FrameStatsFile(const FrameStatsFile&) = delete;
    FrameStatsFile& operator=(const FrameStatsFile&) = delete;

    // Creates the file with its header line; the failure when it cannot be written.
    engine::Status open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void add(long long frame, double cpuMs, long long drawnPixels, unsigned misses);
    // Closes the file: the failure when a line or the close could not be written (a full
    // disk), so that the figures are not taken as kept. Nothing fails when none was open.
    engine::Status close();

    // CPU time of the whole process so far (every thread), in milliseconds.
    static double processCpuMs();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace app
