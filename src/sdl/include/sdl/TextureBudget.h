#pragma once
// The bytes that the renderer's texture caches may take together, and the frame count they
// age their textures by. Each cache drops by its own rule what it has not drawn for long;
// when the textures would go over the budget, the caches give way one after the other in the
// order they were given (the renderer's: the cheapest to make again first), until they take
// three quarters of it.
// A texture drawn in the frame being made never goes, so a frame that needs more than the
// budget still shows all it draws.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class TextureBudget {
public:
    // What the budget asks of a cache.
    class Cache {
    public:
        virtual size_t bytes() const = 0;
        virtual size_t count() const = 0;
        // Drops what has gone unused for longer than the cache keeps anything.
        virtual void sweep() = 0;
        // Gives up textures that the frame being made does not draw, least recently drawn
        // first, until at least `bytes` are freed or none is left; returns the bytes freed.
        virtual size_t shed(size_t bytes) = 0;
        virtual void clear() = 0;

    protected:
        ~Cache() = default;
    };

    static constexpr size_t kDefaultLimit = size_t(48) << 20;

    // The caches in the order they give way.
    void setOrder(std::vector<Cache*> caches) { caches_ = std::move(caches); }
    void setLimit(size_t bytes) { limit_ = bytes; }
    size_t limit() const { return limit_; }

    // The frame being made: what a cache draws now is marked with it.
    std::uint64_t frame() const { return frame_; }
    void nextFrame() { ++frame_; }
    // A number for a new texture, never given twice: the display list tells textures apart by it.
    std::uint64_t nextSerial() { return ++serial_; }

    size_t bytes() const;
    size_t textures() const;
    bool over() const { return bytes() > limit_; }

    // Every cache drops what it keeps no longer.
    void sweep();
    // When `incoming` more bytes would take the textures over the limit: a sweep, then the
    // caches give way in order.
    void makeRoom(size_t incoming = 0);
    void clear();

private:
    std::vector<Cache*> caches_;
    size_t limit_ = kDefaultLimit;
    std::uint64_t frame_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace platform
