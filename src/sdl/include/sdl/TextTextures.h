#pragma once
// Text set in the game's fonts as textures: laid out in its box (TextLayout: wrapped, shrunk
// or cut to stay inside it), each line aligned, bold runs in the bold face, and kept by what
// it shows (the text, its pixel size, colour, alignment and box) by the texture budget's rules.
// Text is set on the thread that draws: the fonts belong to it.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "sdl/FrameRecorder.h"
#include "sdl/KeptTexture.h"
#include "sdl/TextureCache.h"

namespace platform {

class TextTextures {
public:
    // A text unused for this many frames goes at the next sweep.
    static constexpr std::uint64_t kIdleFrames = 300;

    TextTextures(SDL_Renderer* renderer, TextureBudget& budget);

    // The text of a text call of `frame`, laid out in the call's box, marked drawn in this
    // frame; without a texture when nothing of it can be drawn.
    const KeptTexture& use(const FrameRecorder& frame, const RecordedCall& call);

    TextureBudget::Cache& cache() { return textures_; }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    KeptTexture set(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align, int boxW,
                    int boxH) const;

    SDL_Renderer* renderer_;
    TextureCache<std::string, KeptTexture> textures_;
    std::uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace platform
