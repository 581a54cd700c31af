#include "desktop/UnfinishedWrites.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "core/Log.h"

namespace platform {

namespace {

// Whether a file's name is one that a picture written whole has while it is written.
bool isUnfinished(std::string_view name) {
    // "." NAME "-" 16 hex digits ".part"
    constexpr std::string_view kSuffix = ".part";
    constexpr size_t kDigits = 16;
    if (name.size() < 3 + kDigits + kSuffix.size() || name[0] != '.' || !name.ends_with(kSuffix)) return false;
    const std::string_view digits = name.substr(name.size() - kSuffix.size() - kDigits, kDigits);
    return name[name.size() - kSuffix.size() - kDigits - 1] == '-' &&
           std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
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
        if (!isUnfinished(name) || it->symlink_status(kind).type() != fs::file_type::regular) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) removed += (removed.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (!removed.empty())
        engine::Log::line("Data dir: removed what an earlier run left half-written in \"" + dir + "\": " + removed);
}

}  // namespace platform
