#pragma once
// A PNG written a band of rows at a time, so that a picture far bigger than the screen never
// has to be held whole: each band is encoded and written as it comes and can then be freed.
// Every write and the close are checked, as PictureFile does; the first failure is kept and
// the rest of the picture is not written.
#include <memory>
#include <string>

#include "ports/Result.h"

struct SDL_Surface;

namespace platform {

class PngRows {
public:
    // A picture of w × h pixels into fd, which it closes in finish() (or when destroyed).
    PngRows(int fd, int w, int h);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // The next rows, from the top: an RGB888 surface of the picture's width. False once any
    // write failed.
    bool add(SDL_Surface* rows);
    // After the last row: the file ended and closed; a failure when anything of it failed or
    // rows are missing.
    engine::Status finish();

    struct Png;  // the encoder's state (PngRows.cpp)

private:
    std::unique_ptr<Png> png_;
};

}  // namespace platform
