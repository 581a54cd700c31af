/*
 * Logs a line the first time its key comes up; forget lets that key be logged again.
 */
#include "core/LogOnce.h"

#include "core/Log.h"

namespace engine {

bool LogOnce::line(std::string_view key, std::string_view text) {
    if (!first(key)) return false;
    Log::line(text);
    return true;
}

void LogOnce::forget(std::string_view key) {
    if (auto it = said_.find(key); it != said_.end()) said_.erase(it);
}

}  // namespace engine
