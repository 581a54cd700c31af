/*
 * Keeps preferences in a map in memory, with nested scopes whose changes can be undone. Before a
 * value changes, remember notes the old one in the innermost open scope. commit hands those notes
 * to the enclosing scope, while rollback replays them to restore the map.
 */
#include "core/MemoryPrefs.h"

#include <cmath>

#include "core/Log.h"

namespace engine {

// Gives null for a missing key and for one stored as another type, so the getters return their
// default in both cases.
template <class T>
const T* MemoryPrefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t MemoryPrefs::getInt(std::string_view key, std::int32_t def) {
    const auto* v = find<std::int32_t>(key);
    return v ? *v : def;
}

float MemoryPrefs::getFloat(std::string_view key, float def) {
    const auto* v = find<float>(key);
    return v ? *v : def;
}

std::string MemoryPrefs::getString(std::string_view key, std::string_view def) {
    const auto* v = find<std::string>(key);
    return v ? *v : std::string(def);
}

// Must run before the change it covers. nullopt notes that the key did not exist, so a rollback
// erases it.
void MemoryPrefs::remember(std::string_view key) {
    if (scopes_.empty()) return;
    const auto it = values_.find(key);
    scopes_.back().emplace_back(std::string(key),
                                it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void MemoryPrefs::put(std::string_view key, Value value) {
    remember(key);
    const auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryPrefs::setInt(std::string_view key, std::int32_t value) { put(key, value); }

void MemoryPrefs::setFloat(std::string_view key, float value) {
    // Refused as the SQLite store refuses it, so tests see what the game will see.
    if (std::isnan(value)) {
        Log::line("Preferences: could not save \"" + std::string(key) + "\" (not a number)");
        return;
    }
    put(key, value);
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool MemoryPrefs::has(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryPrefs::remove(std::string_view key) {
    const auto it = values_.find(key);
    // A missing key leaves no note, as nothing changes.
    if (it == values_.end()) return;
    remember(key);
    values_.erase(it);
}

std::vector<std::string> MemoryPrefs::keys() {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void MemoryPrefs::begin() { scopes_.emplace_back(); }

// Returns false when no scope is open; outside a scope, changes are final at once.
bool MemoryPrefs::commit() {
    if (scopes_.empty()) return false;
    Undo done = std::move(scopes_.back());
    scopes_.pop_back();
    // The enclosing scope can still drop what this one did.
    if (!scopes_.empty())
        scopes_.back().insert(scopes_.back().end(), std::make_move_iterator(done.begin()),
                              std::make_move_iterator(done.end()));
    return true;
}

void MemoryPrefs::rollback() {
    if (scopes_.empty()) return;
    Undo& undo = scopes_.back();
    // Newest first, so the oldest note wins: with "a" unset, setting 1 and then 2 notes none and
    // 1, and undoing puts back 1, then erases the key.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        if (it->second)
            values_.insert_or_assign(it->first, std::move(*it->second));
        else
            values_.erase(it->first);
    }
    scopes_.pop_back();
}

std::unique_ptr<Prefs> makeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace engine
