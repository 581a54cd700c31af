#include "desktop/UnfinishedWrites.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/Log.h"

namespace platform {

namespace {

// Whether a file's name is one that a picture written whole has while it is written.
bool isUnfinished(const std::string& name) {
    // "." NAME "-" 16 hex digits ".part"
    constexpr size_t kDigits = 16;
    const std::string suffix = ".part";
    if (name.size() < 1 + 1 + 1 + kDigits + suffix.size() || name[0] != '.') return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const size_t digits = name.size() - suffix.size() - kDigits;
    return name[digits - 1] == '-' && std::all_of(name.begin() + long(digits), name.begin() + long(digits + kDigits),
                                                  [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

void UnfinishedWrites::removeIn(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string removed;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // Only a file: a link or a folder of that name is not one the game made.
        if (!isUnfinished(name) || !it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) removed += (removed.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (!removed.empty())
        engine::Log::line("Data dir: removed what an earlier run left half-written in \"" + dir + "\": " + removed);
}

}  // namespace platform
