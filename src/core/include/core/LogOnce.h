#pragma once
// Lines said once per key by their owner (a store says once per key that it holds a value of
// the wrong kind): the first line() of a key is written, later ones of it are not, until the
// key is forgotten. A warning of one place for the whole run is Log::once().
#include <set>
#include <string>
#include <string_view>

namespace engine {

class LogOnce {
public:
    // True when the line was written now.
    bool line(std::string_view key, std::string_view text);
    // True the first time for a key: it is marked as said.
    bool first(std::string_view key) { return said_.emplace(key).second; }
    // The key's next line is written again.
    void forget(std::string_view key);

private:
    std::set<std::string, std::less<>> said_;
};

}  // namespace engine
