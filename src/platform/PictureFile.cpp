#include "platform/PictureFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace platform {

bool PictureFile::write(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format,
                        std::string& error) {
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    if (!out) {
        error = SDL_GetError();
        return false;
    }
    const bool written = (format == engine::CaptureFormat::Png ? IMG_SavePNG_RW(surface, out, 0)
                                                                : IMG_SaveJPG_RW(surface, out, 0, 92)) == 0;
    if (!written) error = SDL_GetError();
    const bool closed = SDL_RWclose(out) == 0;
    if (written && !closed) error = SDL_GetError();
    return written && closed;
}

}  // namespace platform
