#include "core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "core/Context.h"

namespace engine {

namespace {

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

// The context lock guards the captures (their chains and their entries) and the current
// context, and orders the writes to stderr.
void Log::line(std::string_view text) {
    std::lock_guard lock(Context::lock());
    for (Context* context = &Context::current(); context; context = context->outer_)
        for (Capture* c = context->capture_; c; c = c->outer_) {
            c->lines_.emplace_back(text);
            if (c->quiet_) return;
        }
    writeEntry(text);
}

bool Log::once(std::string_view key, std::string_view text) {
    {
        std::lock_guard lock(Context::lock());
        if (!Context::current().said_.first(key)) return false;
    }
    line(text);
    return true;
}

Log::Capture::Capture(bool quiet) : quiet_(quiet) {
    std::lock_guard lock(Context::lock());
    context_ = &Context::current();
    outer_ = context_->capture_;
    context_->capture_ = this;
}

Log::Capture::~Capture() {
    std::lock_guard lock(Context::lock());
    if (!context_) return;
    // Captures end in the reverse order of their starts, this one the innermost; any other
    // order is put right.
    for (Capture** at = &context_->capture_; *at; at = &(*at)->outer_)
        if (*at == this) {
            *at = outer_;
            break;
        }
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(Context::lock());
    return lines_;
}

bool Log::Capture::contains(std::string_view text) const {
    std::lock_guard lock(Context::lock());
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

bool Log::Capture::containsPart(std::string_view text) const {
    std::lock_guard lock(Context::lock());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void Log::Capture::clear() {
    std::lock_guard lock(Context::lock());
    lines_.clear();
}

}  // namespace engine
