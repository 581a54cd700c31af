#pragma once
// engine::Renderer on an SDL_Renderer: the 1920×1080 design space letterboxed into the
// renderer's real output pixels, a clip stack, pictures rasterized at exactly the pixel size
// they are drawn at (so every copy is 1:1) and text set in the game's fonts.
//
// The renderer keeps what it drew. A frame's draw calls are recorded (FrameRecorder), turned
// into a display list once the pictures they need are at hand (FrameResolver: made on worker
// threads, with their disk cache, and those just outside the clip ahead of need) and drawn
// only where the list differs from the last frame's (FramePainter): a frame in which nothing
// changed draws nothing at all. Textures are kept by three caches under one budget
// (TextureBudget): pictures (PictureTextures), text (TextTextures) and the pictures of kept
// groups (GroupComposer: a subtree that draws the same from frame to frame is composed once
// into a picture of its own and copied whole from then on).
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ports/Renderer.h"
#include "render/DisplayList.h"
#include "sdl/FramePainter.h"
#include "sdl/FrameRecorder.h"
#include "sdl/FrameResolver.h"
#include "sdl/GroupComposer.h"
#include "sdl/Letterbox.h"
#include "sdl/PictureTextures.h"
#include "sdl/RasterPool.h"
#include "sdl/TextTextures.h"
#include "sdl/TextureBudget.h"

namespace platform {

class SdlRenderer final : public engine::Renderer {
public:
    using Output = FramePainter::Output;

    // The pool makes the pictures; without one the renderer starts its own (no disk cache).
    explicit SdlRenderer(SDL_Renderer* renderer, Output output = Output::Kept,
                         std::shared_ptr<RasterPool> pool = nullptr);  // renderer not owned
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts recording a frame: reads the output size and resets the clip stack.
    void beginFrame();
    // The frames that follow draw the design space through `box` (its scale and offset, its
    // output size being the renderer's) rather than fitted to the output: one band of a
    // picture bigger than the output, as a big capture draws it band by band.
    void drawThrough(const Letterbox& box) {
        view_ = box;
        painter_.redrawAll();
    }
    struct FrameResult {
        long long drawnPixels = 0;  // output pixels cleared and drawn again
        unsigned misses = 0;        // pictures the frame had to wait for (not in the texture cache)
        unsigned late = 0;          // of those, the ones still being made when it was drawn
        bool changed = false;       // something new to present
    };
    // How long a frame waits for the pictures it lacks; those not made by then are left out
    // of it and come in a later frame, so that no stuck or slow worker holds the game still.
    static constexpr double kFrameWait = 0.5;
    void setPictureWait(double seconds) { pictureWait_ = seconds; }
    // Makes what the frame lacks, then draws where it differs from the last one. With
    // Output::Presented the canvas is then copied to the window's buffer when `changed`;
    // presenting is the caller's.
    FrameResult endFrame();
    // The next frame is drawn whole (the output's pixels were lost or are not trusted).
    void redrawAll() { painter_.redrawAll(); }
    // The frame last drawn is drawn again, whole, from the same calls: what a partial redraw
    // left must be exactly this (tests).
    void redrawWhole() { painter_.redrawWhole(outputRect()); }
    // The window must be shown again though nothing changed (it was exposed).
    void showAgain() { painter_.showAgain(); }

    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) override {
        recorder_.drawImage(image, dst, alpha);
    }
    void fillRect(const engine::Rect& dst, engine::Color color) override { recorder_.fillRect(dst, color); }
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style,
                  float alpha) override {
        recorder_.drawText(text, dst, style, alpha);
    }
    void pushClip(const engine::Rect& r) override { recorder_.pushClip(r); }
    void popClip() override { recorder_.popClip(); }
    bool beginGroup(const engine::Rect& bounds) override { return recorder_.beginGroup(bounds); }
    void endGroup() override { recorder_.endGroup(); }
    void pushScale(const engine::Rect& around, float factor) override { recorder_.pushScale(around, factor); }
    void popScale() override { recorder_.popScale(); }

    // The textures are gone (SDL_RENDER_TARGETS_RESET / DEVICE_RESET): make them again.
    void dropTextures();

    const Letterbox& letterbox() const { return box_; }
    // The draw calls of the frame last drawn, in order.
    const std::vector<DrawCmd>& lastFrame() const { return painter_.lastFrame(); }
    SDL_Renderer* sdl() const { return renderer_; }
    RasterPool& pool() { return pictures_.pool(); }

    struct Stats {
        std::uint64_t imageHits = 0, imageMisses = 0, textHits = 0, textMisses = 0;
        std::uint64_t madeAhead = 0;         // pictures made before any frame needed them
        std::uint64_t fromDisk = 0;          // pictures read from the disk cache
        std::uint64_t leftOutForMemory = 0;  // pictures not made: their memory could not be had
        std::uint64_t groupsComposed = 0;    // pictures of groups made
        std::uint64_t overKeptUnder = 0;     // frames drawn over the calls kept under a moving one
        size_t textures = 0, bytes = 0;
    };
    Stats stats() const;
    // Cached textures may take this many bytes before the caches give way (TextureBudget).
    void setCacheBudget(size_t bytes) { budget_.setLimit(bytes); }

private:
    PixelRect outputRect() const { return {0, 0, box_.outW, box_.outH}; }

    SDL_Renderer* renderer_;
    Letterbox box_;
    std::optional<Letterbox> view_;  // drawThrough()
    double pictureWait_ = kFrameWait;
    TextureBudget budget_;
    PictureTextures pictures_;
    TextTextures texts_;
    GroupComposer groups_;
    FrameRecorder recorder_;
    FrameResolver resolver_;
    FramePainter painter_;
};

}  // namespace platform
