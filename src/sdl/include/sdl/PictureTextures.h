#pragma once
// The pictures a frame draws, as textures at exactly the pixel size they are drawn at: asked
// of the picture workers (RasterPool, with its disk cache), turned into textures as they come
// in, and kept by the texture budget's rules. A picture that cannot be made is said once and
// kept as an entry without a texture, so that it costs nothing more per frame.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "sdl/FrameRecorder.h"
#include "sdl/PictureTexture.h"
#include "sdl/RasterPool.h"
#include "sdl/TextureCache.h"

namespace platform {

class PictureTextures {
public:
    // A picture unused for this many frames goes at the next sweep.
    static constexpr std::uint64_t kIdleFrames = 300;

    PictureTextures(SDL_Renderer* renderer, TextureBudget& budget, std::shared_ptr<RasterPool> pool);

    // The picture's texture, marked drawn in this frame; null while there is none yet.
    PictureTexture* use(const PictureKey& key);
    const PictureTexture* peek(const PictureKey& key) const;
    // Being made on the workers.
    bool underway(const PictureKey& key) const { return pending_.count(key) != 0; }

    // Asks the workers for the picture of the key's image.
    RasterPool::Ticket request(const PictureKey& key, RasterPool::Priority priority);
    // A picture underway that a frame now waits for: it goes to the front of the workers' queue.
    RasterPool::Ticket want(const PictureKey& key);
    // Turns finished jobs into textures: those a frame waits for, and of those made ahead as
    // many as fit in `aheadBytes` (the rest wait for a later frame, so a screen's first frames
    // do not upload everything that might come into view).
    void collectFinished(size_t aheadBytes);

    RasterPool& pool() { return *pool_; }
    TextureBudget::Cache& cache() { return textures_; }
    std::uint64_t madeAhead() const { return madeAhead_; }  // made before any frame needed them
    std::uint64_t fromDisk() const { return fromDisk_; }    // read from the disk cache
    // Pictures left out because the memory for them could not be had.
    std::uint64_t leftOutForMemory() const { return leftOutForMemory_; }

private:
    struct Pending {
        RasterPool::Ticket job;
        std::string path;
        bool wanted = false;  // a frame waited for it
    };
    void store(const PictureKey& key, const Pending& pending);

    SDL_Renderer* renderer_;
    std::shared_ptr<RasterPool> pool_;
    TextureCache<PictureKey, PictureTexture, PictureKeyHash> textures_;
    std::unordered_map<PictureKey, Pending, PictureKeyHash> pending_;
    std::uint64_t madeAhead_ = 0, fromDisk_ = 0, leftOutForMemory_ = 0;
};

}  // namespace platform
