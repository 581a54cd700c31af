// svg_png: rasterizes an SVG at SIZE×SIZE pixels with SDL_image (the game's own rasterizer)
// and writes it as PNG. The build makes the desktop icon's bitmap size with it, so the
// picture exists once, as the SVG in assets/ui.
//
// Usage: svg_png IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SvgRaster.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: svg_png IN.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "svg_png: bad size \"%s\"\n", argv[2]);
        return 2;
    }
    SDL_Surface* s = glimmer::tools::rasterize(argv[1], size, size);
    if (!s) {
        std::fprintf(stderr, "svg_png: cannot rasterize %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(s, argv[3]) == 0;
    if (!saved) std::fprintf(stderr, "svg_png: cannot write %s: %s\n", argv[3], SDL_GetError());
    SDL_FreeSurface(s);
    return saved ? 0 : 1;
}
