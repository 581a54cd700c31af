#pragma once
// The screen drawn by the real renderer at the design size, read back as pixels, and the
// WCAG 2 measures of what is drawn: for the tests of what the player must be able to read.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Offscreen.h"
#include "core/Engine.h"
#include "sdl/Fonts.h"
#include "sdl/SdlRenderer.h"

namespace legibility {

constexpr int kW = 1920, kH = 1080;  // drawn at the design size: one design pixel, one pixel

// The screen as the game draws it headless, read back as 0xRRGGBB pixels.
class Canvas {
public:
    Canvas() {
        SDL_Init(0);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<platform::SdlRenderer>(sdl_);
        renderer_->setPictureWait(testing_platform::Offscreen::kPictureWait);
    }
    ~Canvas() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        platform::Fonts::get().closeAll();
        TTF_Quit();
    }

    // Draws until a frame changes nothing (every picture made), then reads the pixels.
    std::vector<std::uint32_t> draw(engine::Engine& engine) {
        for (int i = 0; i < 30; ++i) {
            renderer_->beginFrame();
            engine.draw(*renderer_);
            if (!renderer_->endFrame().changed && i > 0) break;
        }
        std::vector<std::uint32_t> px(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface_->pixels) +
                                                                     size_t(y) * surface_->pitch);
            for (int x = 0; x < kW; ++x) px[size_t(y) * kW + x] = row[x] & 0xFFFFFF;
        }
        return px;
    }
    void save(const std::string& file) { IMG_SavePNG(surface_, file.c_str()); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

// WCAG 2 relative luminance and contrast ratio.
inline double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
inline double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
inline int channel(std::uint32_t c, int k) { return int((c >> (16 - 8 * k)) & 0xFF); }

}  // namespace legibility
