#pragma once
// Textures kept by what they show, each marked with the last frame that drew it. The cache's
// rule: a texture not drawn for `idleFrames` frames goes at the next sweep, and when the
// budget asks for room, those least recently drawn go first (never one of this frame).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sdl/KeptTexture.h"
#include "sdl/TextureBudget.h"

namespace platform {

template <class Key, class Entry, class Hash = std::hash<Key>> class TextureCache final : public TextureBudget::Cache {
public:
    TextureCache(TextureBudget& budget, std::uint64_t idleFrames) : budget_(budget), idleFrames_(idleFrames) {}

    // The entry, marked drawn in this frame; null when there is none.
    Entry* use(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = budget_.frame();
        return &it->second;
    }
    const Entry* peek(const Key& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // Keeps `entry` under `key`, in place of what was there, as new and drawn in this frame.
    Entry& keep(const Key& key, Entry entry) {
        erase(key);
        entry.lastUsed = budget_.frame();
        entry.serial = budget_.nextSerial();
        bytes_ += entry.bytes;
        return entries_.emplace(key, std::move(entry)).first->second;
    }
    void erase(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return;
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }

    size_t bytes() const override { return bytes_; }
    size_t count() const override { return entries_.size(); }
    void sweep() override {
        std::erase_if(entries_, [this](const auto& e) {
            if (budget_.frame() - e.second.lastUsed <= idleFrames_) return false;
            bytes_ -= e.second.bytes;
            return true;
        });
    }
    size_t shed(size_t wanted) override {
        std::vector<std::pair<std::uint64_t, const Key*>> order;
        for (const auto& [key, e] : entries_)
            if (e.lastUsed < budget_.frame()) order.push_back({e.lastUsed, &key});
        std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        size_t freed = 0;
        for (const auto& [lastUsed, key] : order) {
            if (freed >= wanted) break;
            auto it = entries_.find(*key);
            freed += it->second.bytes;
            bytes_ -= it->second.bytes;
            entries_.erase(it);
        }
        return freed;
    }
    void clear() override {
        entries_.clear();
        bytes_ = 0;
    }

private:
    TextureBudget& budget_;
    std::uint64_t idleFrames_;
    std::unordered_map<Key, Entry, Hash> entries_;
    size_t bytes_ = 0;
};

}  // namespace platform
