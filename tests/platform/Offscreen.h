#pragma once
// The engine drawn by the real SDL backend into an offscreen software surface, with a
// pointer that goes through the engine's hit-testing, for pixel tests without a display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "platform/Fonts.h"
#include "platform/SdlRenderer.h"

#ifndef GLIMMER_ASSETS_DIR
#define GLIMMER_ASSETS_DIR "assets"
#endif

namespace testing_platform {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}
// Colours within a small distance of each other (antialiasing, rounding).
inline bool near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class Offscreen {
public:
    explicit Offscreen(int w = 1920, int h = 1080)
        : resources_(GLIMMER_ASSETS_DIR), prefs_(engine::makeMemoryPrefs()), engine_(resources_, *prefs_) {
        SDL_Init(0);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<platform::SdlRenderer>(sdl_);
    }
    ~Offscreen() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        // Balanced with the TTF_Init above; the faces go first, as the game does at exit.
        platform::Fonts::get().closeAll();
        TTF_Quit();
    }

    engine::Engine& engine() { return engine_; }
    engine::Resources& resources() { return resources_; }
    platform::SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() { return surface_; }

    bool load(const std::string& json) { return engine_.loadSceneFromText("Test", json, "test.json"); }
    engine::Node* node(const std::string& path) { return engine_.sceneRoot()->find(path); }

    // One frame of 1/60 s with the pointer as it is, then drawn.
    void frame() {
        engine_.step(1.0f / 60.0f);
        draw();
    }
    void draw() {
        renderer_->beginFrame();
        engine_.draw(*renderer_);
        renderer_->endFrame();
        SDL_RenderPresent(sdl_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void wait(float seconds) { frames(static_cast<int>(seconds * 60 + 0.999f)); }

    void press(engine::Vec2 p) {
        auto& in = engine_.input();
        in.pointer = p;
        in.pointerDown = in.pressed = true;
        frame();
    }
    void moveTo(engine::Vec2 p) {
        engine_.input().pointer = p;
        frame();
    }
    void release() {
        auto& in = engine_.input();
        in.pointerDown = false;
        in.released = true;
        frame();
    }
    void click(engine::Vec2 p) {
        press(p);
        release();
    }

    // The pixel at output coordinates (x, y).
    Rgb pixel(int x, int y) const {
        const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    // The pixel at a design-space point, through the letterbox.
    Rgb designPixel(float x, float y) const {
        auto box = renderer_->letterbox();
        return pixel(static_cast<int>(box.offsetX + x * box.scale), static_cast<int>(box.offsetY + y * box.scale));
    }
    void save(const std::string& file) { IMG_SavePNG(surface_, file.c_str()); }

private:
    engine::Resources resources_;
    std::unique_ptr<engine::Prefs> prefs_;
    engine::Engine engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

}  // namespace testing_platform
