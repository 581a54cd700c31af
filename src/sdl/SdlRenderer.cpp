#include "sdl/SdlRenderer.h"

#include <utility>

namespace platform {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output, std::shared_ptr<RasterPool> pool)
    : renderer_(renderer),
      pictures_(renderer, budget_, pool ? std::move(pool) : std::make_shared<RasterPool>()),
      texts_(renderer, budget_),
      groups_(renderer, budget_),
      resolver_(budget_, pictures_, texts_, groups_),
      painter_(renderer, output) {
    int w = 1920, h = 1080;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h);
    // Short of room, what is cheapest to make again goes first: a group's picture is composed
    // from textures at hand, text is set on this thread, a picture is rasterized again.
    budget_.setOrder({&groups_.cache(), &texts_.cache(), &pictures_.cache()});
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame() {
    budget_.nextFrame();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && (w != box_.outW || h != box_.outH)) {
        box_ = Letterbox::fit(w, h);
        painter_.redrawAll();
    }
    if (view_) {
        const Letterbox output = box_;
        box_ = *view_;
        box_.outW = output.outW;
        box_.outH = output.outH;
    }
    recorder_.begin(box_);
}

SdlRenderer::FrameResult SdlRenderer::endFrame() {
    const FrameResolver::Resolved resolved = resolver_.resolve(recorder_, painter_, outputRect(), pictureWait_);
    const FramePainter::Painted painted = painter_.finishFrame(outputRect());
    if (budget_.frame() % 60 == 0) budget_.sweep();
    budget_.makeRoom();
    return {painted.drawnPixels, resolved.misses, resolved.late, painted.changed};
}

void SdlRenderer::dropTextures() {
    // After a device reset the old handles are already invalid in the driver; SDL still
    // wants them destroyed to free its own records.
    budget_.clear();
    painter_.dropCanvas();
}

SdlRenderer::Stats SdlRenderer::stats() const {
    Stats s;
    s.imageHits = resolver_.hits();
    s.imageMisses = resolver_.misses();
    s.textHits = texts_.hits();
    s.textMisses = texts_.misses();
    s.madeAhead = pictures_.madeAhead();
    s.fromDisk = pictures_.fromDisk();
    s.leftOutForMemory = pictures_.leftOutForMemory();
    s.groupsComposed = groups_.composed();
    s.overKeptUnder = painter_.framesOverKeptUnder();
    s.textures = budget_.textures();
    s.bytes = budget_.bytes();
    return s;
}

}  // namespace platform
