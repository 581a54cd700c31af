#include "core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace engine {

namespace {

// Guards the captures (their chain and their entries) and orders the writes to stderr.
std::mutex g_mutex;
Log::Capture* g_capture = nullptr;

// The whole entry with its line break in one write(), so that a line of another thread or
// process on the same stderr never lands inside it. stderr's stdio stream is unbuffered, so
// nothing written through it waits to go out before this.
void writeEntry(std::string_view text) {
    std::string entry;
    entry.reserve(text.size() + 1);
    entry.append(text).push_back('\n');
    for (size_t done = 0; done < entry.size();) {
        const ssize_t n = ::write(STDERR_FILENO, entry.data() + done, entry.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nowhere to write to: the entry is lost, the game goes on
        done += static_cast<size_t>(n);
    }
}

}  // namespace

void Log::line(std::string_view text) {
    std::lock_guard lock(g_mutex);
    for (Capture* c = g_capture; c; c = c->outer_) {
        c->lines_.emplace_back(text);
        if (c->quiet_) return;
    }
    writeEntry(text);
}

Log::Capture::Capture(bool quiet) : quiet_(quiet) {
    std::lock_guard lock(g_mutex);
    outer_ = g_capture;
    g_capture = this;
}

Log::Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    // Captures end in the reverse order of their starts; this one is the innermost.
    g_capture = outer_;
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(g_mutex);
    return lines_;
}

bool Log::Capture::contains(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

bool Log::Capture::containsPart(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void Log::Capture::clear() {
    std::lock_guard lock(g_mutex);
    lines_.clear();
}

}  // namespace engine
