#pragma once
// Kept groups: a group (a subtree drawn as one picture, engine::Renderer::beginGroup) that
// drew the same calls, relative to its place, in the last frame is composed once into a
// picture of its own and copied whole from then on: a still thumbnail of nine layers costs
// one copy per frame wherever it scrolls. While a group is new, changes from one frame to the
// next (a child moving or fading), is too big or its pictures are still being made, its calls
// are drawn as they are. The kept pictures are one of the caches under the texture budget.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "sdl/FrameRecorder.h"
#include "sdl/PictureTexture.h"
#include "sdl/PictureTextures.h"
#include "sdl/TextTextures.h"
#include "sdl/TextureCache.h"

namespace platform {

class GroupComposer {
public:
    // A kept picture unused for this many frames goes at the next sweep.
    static constexpr std::uint64_t kIdleFrames = 300;
    // Pictures of groups are composed up to this many pixels a frame, and at least one (one
    // costs about 8 ms a million pixels: drawing its calls, reading it back and measuring it),
    // those in view first; the others come into view later, or stay calls while there is no room.
    static constexpr long long kPixelsPerFrame = 200 * 1000;

    GroupComposer(SDL_Renderer* renderer, TextureBudget& budget);

    // The frame's groups become their kept pictures (made now for those that drew the same
    // last frame, as far as the frame's share goes) or their calls, cut to where the group
    // shows: the frame's calls are rewritten so. `output` is the output's rectangle.
    void resolve(FrameRecorder& frame, PictureTextures& pictures, TextTextures& texts, const PixelRect& output);

    // A group's kept picture, marked drawn in this frame; null when it has none.
    PictureTexture* use(const GroupKey& key) { return pictures_.use(key); }
    const PictureTexture* peek(const GroupKey& key) const { return pictures_.peek(key); }

    TextureBudget::Cache& cache() { return pictures_; }
    std::uint64_t composed() const { return composed_; }  // pictures of groups made

private:
    bool compose(const RecordedGroup& g, const FrameRecorder& frame, PictureTextures& pictures, TextTextures& texts);

    SDL_Renderer* renderer_;
    TextureBudget& budget_;
    TextureCache<GroupKey, PictureTexture, GroupKeyHash> pictures_;
    std::vector<GroupKey> lastGroups_;  // what the last frame's groups drew, sorted
    bool failed_ = false;               // no drawing into a texture here: groups stay calls
    std::uint64_t composed_ = 0;
};

}  // namespace platform
