#include "sdl/PictureTextures.h"

#include <string>
#include <utility>

#include "core/Log.h"

namespace platform {

PictureTextures::PictureTextures(SDL_Renderer* renderer, TextureBudget& budget, std::shared_ptr<RasterPool> pool)
    : renderer_(renderer), pool_(std::move(pool)), textures_(budget, kIdleFrames) {}

PictureTexture* PictureTextures::use(const PictureKey& key) {
    PictureTexture* e = textures_.use(key);
    if (e && e->path != key.image->path) {
        // Another picture now lives where a dropped one did: not the same texture.
        textures_.erase(key);
        return nullptr;
    }
    return e;
}

const PictureTexture* PictureTextures::peek(const PictureKey& key) const {
    const PictureTexture* e = textures_.peek(key);
    return e && e->path == key.image->path ? e : nullptr;
}

RasterPool::Ticket PictureTextures::request(const PictureKey& key, RasterPool::Priority priority) {
    const engine::Image& image = *key.image;
    auto job = std::make_shared<RasterPool::Job>();
    job->format = image.format;
    job->source.assign(image.text());
    job->w = key.w;
    job->h = key.h;
    if (image.viewBox) job->view = *image.viewBox;
    pool_->submit(job, priority);
    pending_[key] = {job, image.path, priority == RasterPool::Priority::Now};
    return job;
}

RasterPool::Ticket PictureTextures::want(const PictureKey& key) {
    Pending& p = pending_[key];
    p.wanted = true;
    pool_->hurry(p.job);
    return p.job;
}

void PictureTextures::collectFinished(size_t aheadBytes) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const Pending& p = it->second;
        if (!p.job->done() || (!p.wanted && p.job->raster.bytes() > aheadBytes)) {
            ++it;
            continue;
        }
        if (!p.wanted) aheadBytes -= p.job->raster.bytes();
        store(it->first, p);
        it = pending_.erase(it);
    }
}

void PictureTextures::store(const PictureKey& key, const Pending& pending) {
    RasterPool::Job& job = *pending.job;
    PictureTexture e;
    e.path = pending.path;
    const bool nothingShows = job.raster.pixels && job.raster.boxW <= 0;
    if (job.raster.pixels && !nothingShows) e.adopt(renderer_, job.raster);
    if (!e.texture && !nothingShows) {
        // Remembered as empty so a broken picture costs nothing more per frame, and said once
        // per picture, whatever the sizes and renderers (a capture has its own) it fails at.
        const std::string why = job.raster.pixels ? std::string(SDL_GetError()) : job.error;
        engine::Log::once("Renderer: picture " + pending.path,
                          "Renderer: could not draw picture \"" + pending.path + "\": " + why);
        if (job.outOfMemory || why == RasterPool::kOutOfMemory) ++leftOutForMemory_;
    }
    if (job.fromDisk) ++fromDisk_;
    if (!pending.wanted) ++madeAhead_;
    job.raster = Raster{};
    textures_.keep(key, std::move(e));
}

}  // namespace platform
