// A screenshot as 32-bit pixels, from a picture file or a surface, with the comparisons the
// end-to-end tests make on parts of it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace e2e {

struct Rect {
    int x, y, w, h;
};

class Shot {
public:
    explicit Shot(const std::filesystem::path& file) : Shot(IMG_Load(file.c_str())) {}
    // Takes the surface (null: no picture).
    explicit Shot(SDL_Surface* loaded) {
        if (loaded) {
            s_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    Uint32 raw(int x, int y) const { return static_cast<const Uint32*>(s_->pixels)[y * s_->pitch / 4 + x]; }
    SDL_Color at(int x, int y) const {
        SDL_Color c{};
        SDL_GetRGB(raw(x, y), s_->format, &c.r, &c.g, &c.b);
        return c;
    }
    bool save(const std::filesystem::path& png) const { return s_ && IMG_SavePNG(s_.get(), png.c_str()) == 0; }
    // The mean of r + g + b over r.
    double brightness(Rect r) const {
        double sum = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                SDL_Color c = at(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum / (r.w * r.h);
    }
    // The mean difference of r, g and b between the two pictures over r (0: the same).
    double meanDifference(const Shot& other, Rect r) const {
        double sum = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                SDL_Color a = at(x, y), b = other.at(x, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum / (3.0 * r.w * r.h);
    }
    // How many pixels of r differ between the two pictures.
    int differingPixels(const Shot& other, Rect r) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += raw(x, y) != other.raw(x, y);
        return n;
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> s_;
};

inline std::string rgb(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace e2e
