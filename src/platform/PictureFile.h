#pragma once
// Writing a picture to a file as PNG or JPEG. SDL_image closes the file it writes without
// looking at the close, so a write that only fails there (a full disk, /dev/full) would
// pass for a picture kept: here the close counts too.
#include <string>

#include "engine/Services.h"

struct SDL_Surface;

namespace platform {

class PictureFile {
public:
    // False, with SDL's words in error, when any of the picture could not be written.
    static bool write(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format, std::string& error);
};

}  // namespace platform
