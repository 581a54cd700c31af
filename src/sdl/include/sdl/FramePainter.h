#pragma once
// A frame's display list drawn onto the output where it differs from the last frame's: only
// the rectangles where the two differ (DisplayList::damage) are cleared and drawn again, and a
// frame in which nothing changed draws nothing at all. In each rectangle, what lies under the
// topmost call whose opaque part covers it whole is not drawn, and a call's opaque part is
// copied without blending.
//
// When one call alone moves from frame to frame with the same calls under and over it (a
// sticker dragged over a pile of others), the calls under it are kept composed in a picture
// of the output, made tile by tile where the moving call has been: a frame copies that
// picture into its rectangles and draws only the moving call and those over it.
#include <SDL2/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/DisplayList.h"
#include "sdl/FrameRecorder.h"
#include "sdl/KeptTexture.h"
#include "sdl/PictureTexture.h"
#include "sdl/SdlHandle.h"

namespace platform {

class FramePainter {
public:
    // How the output keeps its pixels from one frame to the next.
    enum class Output {
        Kept,       // an offscreen surface (headless, captures): drawn into directly
        Presented,  // a window, whose buffers are lost at each present: the frame is kept in a
                    // canvas texture that is copied to the window when something changed
    };
    // How a call of the frame is drawn: its texture, and the part of the output where its
    // pixels are opaque (copied without blending, and hiding what is under it).
    struct Drawing {
        SDL_Texture* texture = nullptr;
        PixelRect core;
    };

    FramePainter(SDL_Renderer* renderer, Output output) : renderer_(renderer), output_(output) {}

    // A recorded call as drawn from its texture (`picture` for a picture or a group, `text`
    // for text): where the texture lands and what it covers; false when it draws nothing.
    static bool place(const RecordedCall& r, const PictureTexture* picture, const KeptTexture* text, DrawCmd& cmd,
                      Drawing& drawing);
    // Draws one call, inside `clip`, onto the renderer's target.
    static void paint(SDL_Renderer* renderer, const DrawCmd& c, const Drawing& d, const PixelRect& clip);

    // Starts the frame's display list; add() appends its calls in order.
    void startFrame();
    void add(const DrawCmd& cmd, const Drawing& drawing);
    struct Painted {
        long long drawnPixels = 0;  // output pixels cleared and drawn again
        bool changed = false;       // something new to present
    };
    // Draws the frame where it differs from the last one on an output of `output` pixels.
    // With Output::Presented the canvas is then copied to the window's buffer when it changed.
    Painted finishFrame(const PixelRect& output);
    // The frame last drawn, drawn again whole from the same calls.
    void redrawWhole(const PixelRect& output);
    // The next frame is drawn whole (the output's pixels were lost or are not trusted).
    void redrawAll() { full_ = true; }
    // The window must be shown again though nothing changed (it was exposed).
    void showAgain() { showAgain_ = true; }
    // The canvas is gone with the renderer's textures: made again for the next frame.
    void dropCanvas();

    const std::vector<DrawCmd>& lastFrame() const { return last_; }
    // Frames drawn from the kept picture under a moving call.
    std::uint64_t framesOverKeptUnder() const { return overKeptUnder_; }

private:
    bool ensureCanvas(const PixelRect& output);
    void replay(const std::vector<PixelRect>& damage);
    // Clears `area` on the renderer's target and draws the calls of current_ before `end`
    // into it.
    void paintCalls(const PixelRect& area, size_t end);
    // The frame's rectangles drawn from the kept picture under the call at `split`; false
    // when that picture cannot be had (then nothing was drawn).
    bool replayOverUnder(const std::vector<PixelRect>& damage, const PixelRect& output, size_t split);
    // Makes the tiles of the kept picture that meet `area` and are not made yet.
    void makeUnder(const PixelRect& area);

    // The calls before `split` composed on a texture of the output's size, valid in the
    // tiles marked made.
    struct Under {
        static constexpr int kTile = 64;
        TextureHandle texture;
        int w = 0, h = 0;
        size_t split = 0;
        std::vector<char> made;  // by tile, row by row
    };
    Under under_;
    std::uint64_t overKeptUnder_ = 0;

    SDL_Renderer* renderer_;
    Output output_;
    TextureHandle canvas_;  // Output::Presented: the frame as kept
    int canvasW_ = 0, canvasH_ = 0;
    bool full_ = true;
    bool showAgain_ = false;
    std::vector<DrawCmd> last_, current_;
    std::vector<Drawing> drawings_;  // by call of current_, for drawing it
};

}  // namespace platform
