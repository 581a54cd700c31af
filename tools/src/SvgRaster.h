// Rasterizing the game's SVG art with SDL_image (the game's own rasterizer) for the asset tools.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace glimmer::tools {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// Whole file as text; empty optional when it cannot be read.
std::optional<std::string> readText(const std::string& path);

// The viewBox attribute of the root svg element, if there is one.
std::optional<Box> viewBoxOf(const std::string& svgText);

// Renders the SVG to fit w x h and returns it as an RGBA32 surface (nullptr on failure).
SDL_Surface* rasterize(const std::string& path, int w, int h);

// Bounding box of pixels whose alpha exceeds the threshold; empty optional for a blank surface.
std::optional<SDL_Rect> alphaBounds(SDL_Surface* rgba, Uint8 threshold = 8);

}  // namespace glimmer::tools
