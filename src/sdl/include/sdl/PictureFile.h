#pragma once
// Pictures written to files as PNG or JPEG, every byte and the close checked: SDL_image's
// JPEG writer does not look at what its writes return, so on a full disk it would hand back
// a cut-off file as a picture kept. A picture the game keeps (the photo album's, the T key's
// Screenshot.png) is written whole to a temporary file of its own first (TempFile), named
// unpredictably and made without following a link, and only then renamed to its name: a
// link placed there is replaced, never written through, and a failed write leaves nothing
// behind.
#include <string>

#include "ports/Result.h"
#include "ports/Services.h"

struct SDL_Surface;

namespace platform {

class PictureFile {
public:
    // Into `file` as it stands, made or emptied first (a path a script names: /dev/full too).
    // A failure when any of the picture could not be written.
    static engine::Status write(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format);
    // Into a new file in `dir` named ".<hint>-<random>.part": its path, or a failure (and
    // nothing left in dir).
    static engine::Result<std::string> writeAside(SDL_Surface* surface, const std::string& dir, const std::string& hint,
                                                  engine::CaptureFormat format);
    // Written aside in the folder of `file`, then renamed to it: a failure, with `file` as it
    // was, when any of it failed.
    static engine::Status replace(SDL_Surface* surface, const std::string& file, engine::CaptureFormat format);
};

}  // namespace platform
