#pragma once
// A recorded frame turned into its display list. The pictures it draws are asked of the
// workers and waited for, up to a deadline: those not made by then are left out and come in a
// later frame, so that no stuck or slow worker holds the game still. Pictures just outside the
// clip, and those hidden whole under an opaque call, are made ahead rather than waited for,
// and a hidden call is not drawn at all. The text is set meanwhile on this thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "sdl/FramePainter.h"
#include "sdl/FrameRecorder.h"
#include "sdl/GroupComposer.h"
#include "sdl/PictureTextures.h"
#include "sdl/TextTextures.h"
#include "sdl/TextureBudget.h"

namespace platform {

class FrameResolver {
public:
    // Pictures made ahead of need become textures at most this many bytes a frame (an upload
    // costs about a millisecond per megabyte in software).
    static constexpr size_t kAheadUploadBytes = size_t(2) << 20;

    FrameResolver(TextureBudget& budget, PictureTextures& pictures, TextTextures& texts, GroupComposer& groups)
        : budget_(budget), pictures_(pictures), texts_(texts), groups_(groups) {}

    struct Resolved {
        unsigned misses = 0;  // pictures the frame had to wait for (not in the texture cache)
        unsigned late = 0;    // of those, the ones still being made when it was drawn
    };
    // Makes what the frame lacks, waiting for it until `wait` seconds have passed, and gives
    // `painter` the frame's calls as drawn. `output` is the output's rectangle.
    Resolved resolve(FrameRecorder& frame, FramePainter& painter, const PixelRect& output, double wait);

    std::uint64_t hits() const { return hits_; }      // pictures drawn from a texture at hand
    std::uint64_t misses() const { return misses_; }  // pictures waited for

private:
    // The picture of a call: an image's, or a group's kept picture; null when it has none
    // yet. pictureOf marks it used; peekPicture only looks.
    const PictureTexture* pictureOf(const RecordedCall& r);
    const PictureTexture* peekPicture(const RecordedCall& r) const;
    PixelRect reach(const RecordedCall& r) const;                      // the pixels a call can touch at most
    std::optional<PixelRect> opaqueArea(const RecordedCall& r) const;  // what it covers for sure
    // By call: covered whole by an opaque one above.
    std::vector<char> hiddenCalls(const std::vector<RecordedCall>& calls, const PixelRect& output) const;

    TextureBudget& budget_;
    PictureTextures& pictures_;
    TextTextures& texts_;
    GroupComposer& groups_;
    std::uint64_t hits_ = 0, misses_ = 0;
};

}  // namespace platform
