#pragma once
// engine::Renderer on an SDL_Renderer: the 1920×1080 design space letterboxed into the
// renderer's real output pixels, a clip stack, pictures rasterized at the pixel size they
// are drawn (SVG) and text set in the game's fonts. Textures are cached and evicted when
// they go unused.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

namespace platform {

// Where the design space lands in the output pixels.
struct Letterbox {
    int outW = 1920, outH = 1080;  // output pixels
    float scale = 1;               // output pixels per design pixel
    float offsetX = 0, offsetY = 0;

    static Letterbox fit(int outW, int outH);
    SDL_Rect toPixels(const engine::Rect& r) const;
    engine::Vec2 toDesign(float px, float py) const;
    SDL_Rect designArea() const { return toPixels({0, 0, engine::kDesignWidth, engine::kDesignHeight}); }
};

class SdlRenderer final : public engine::Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Reads the output size, clears the screen (bars black) and resets the clip stack.
    void beginFrame();
    // Ends the frame's bookkeeping (cache eviction). Presenting is the caller's.
    void endFrame();

    // For a frame that may need many new pictures (the first frame of a screen, a capture):
    // runs `draw` once only to learn what it would draw, rasterizes the SVGs missing from
    // the cache on worker threads while this thread sets the missing text, and caches all
    // of it, so that drawing the frame afterwards finds everything ready. Call it between
    // beginFrame() and drawing; it draws nothing itself.
    void prepare(const std::function<void(engine::Renderer&)>& draw);

    void drawImage(const engine::Image& image, const engine::Rect& dst, float alpha) override;
    void fillRect(const engine::Rect& dst, engine::Color color) override;
    void drawText(std::string_view text, const engine::Rect& dst, const engine::TextStyle& style, float alpha) override;
    void pushClip(const engine::Rect& r) override;
    void popClip() override;

    // The textures are gone (SDL_RENDER_TARGETS_RESET / DEVICE_RESET): make them again.
    void dropTextures();

    const Letterbox& letterbox() const { return box_; }
    SDL_Renderer* sdl() const { return renderer_; }

    struct Stats {
        std::uint64_t imageHits = 0, imageMisses = 0, textHits = 0, textMisses = 0;
        size_t textures = 0, bytes = 0;
    };
    Stats stats() const;
    // Cached textures may take this many bytes before the least recently used go.
    void setCacheBudget(size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    using Cache = std::unordered_map<std::string, Entry>;

    struct ImageWant {
        const engine::Image* image;
        int pw, ph;
        std::string key;
    };
    struct TextWant {
        std::string text;
        int pixelSize;
        engine::Color color;
        engine::TextAlign align;
    };

    static void rasterSize(const engine::Image& image, int& pw, int& ph);
    Entry* imageTexture(const engine::Image& image, int pw, int ph);
    Entry* storeImage(std::string key, const engine::Image& image, SDL_Surface* surface, const std::string& error);
    Entry* textTexture(std::string_view text, int pixelSize, engine::Color color, engine::TextAlign align);
    SDL_Texture* upload(SDL_Surface* surface);
    void evict(Cache& cache, bool all);
    void applyClip();

    SDL_Renderer* renderer_;
    Letterbox box_;
    std::vector<SDL_Rect> clips_;
    Cache images_, texts_;
    std::uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t budget_ = size_t(384) << 20;
    Stats stats_;
    // While prepare() runs `draw`: what it asks for, instead of drawing it.
    bool recording_ = false;
    std::vector<ImageWant> wantImages_;
    std::vector<TextWant> wantTexts_;
};

}  // namespace platform
