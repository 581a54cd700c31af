#include "SvgRaster.h"

#include <SDL_image.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace glimmer::tools {

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Box> viewBoxOf(const std::string& svgText) {
    static const std::regex re(
        R"(<svg\b[^>]*\bviewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*")");
    std::smatch m;
    if (!std::regex_search(svgText, m, re)) return std::nullopt;
    return Box{std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
}

SDL_Surface* rasterize(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

std::optional<SDL_Rect> alphaBounds(SDL_Surface* s, Uint8 threshold) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] > threshold) {
                if (x < x0) x0 = x;
                if (x > x1) x1 = x;
                if (y < y0) y0 = y;
                if (y > y1) y1 = y;
            }
        }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace glimmer::tools
