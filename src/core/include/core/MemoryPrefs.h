#pragma once
// The preferences store in memory only, for unit tests and game tests: the same typed
// values and the same transaction scopes as the SQLite store, and nothing on disk.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ports/Prefs.h"

namespace engine {

class MemoryPrefs final : public Prefs {
public:
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) override;
    float getFloat(std::string_view key, float def = 0.0f) override;
    std::string getString(std::string_view key, std::string_view def = "") override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool has(std::string_view key) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() override;
    std::size_t keyCount() override { return values_.size(); }

protected:
    void begin() override;
    bool commit() override;
    void rollback() override;

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    // What a key held before a scope first changed it (nothing: it was absent).
    using Undo = std::vector<std::pair<std::string, std::optional<Value>>>;

    void put(std::string_view key, Value value);
    void remember(std::string_view key);
    template <class T>
    const T* find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    std::vector<Undo> scopes_;  // one per transaction scope alive, innermost last
};

// A store that lives in memory only (unit tests).
std::unique_ptr<Prefs> makeMemoryPrefs();

}  // namespace engine
