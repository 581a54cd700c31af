#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Capture* g_capture = nullptr;
}

void Log::line(std::string_view text) {
    if (g_capture) {
        g_capture->lines_.emplace_back(text);
        if (g_capture->quiet_) return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

Log::Capture::Capture(bool quiet) : quiet_(quiet), outer_(g_capture) { g_capture = this; }

Log::Capture::~Capture() { g_capture = outer_; }

bool Log::Capture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l == text) return true;
    return false;
}

bool Log::Capture::containsPart(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
