#pragma once
// Rasterized pictures kept on disk between runs, so that a later start reads a picture
// instead of rasterizing its drawing again. One file per drawing and pixel size in a folder
// of the data dir, named by a hash (XXH3, 128 bits) of the drawing's text as it goes to the
// rasterizer (which carries the pixel size), and holding a check sum of its header and
// pixels. A file is written whole to a temporary name and renamed, so a reader never meets
// half of one; the folder stays within a size budget, the least recently used files going
// first. A file is never trusted: a truncated, garbled or foreign one, or anything in its
// place that is not a file (a link, a FIFO), is removed (one log line) and the picture is
// rasterized again; so is a file of another version of the format.
//
// The files of a build that named them by another hash are never looked for: each picture is
// rasterized once more and written under its new name, and the old files, used no more, are
// the first to go under the size budget.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// w × h pixels of 32 bits (0xAARRGGBB), rows one after the other; `opaque` when every
// pixel's alpha is 255. Moved, not copied: share() gives a second hold on the same pixels (a
// picture written to disk while it goes to the screen), which no one changes from then on.
struct Raster {
    struct Release {
        void operator()(std::uint32_t* p) const;
    };
    Raster() = default;
    Raster(Raster&&) = default;
    Raster& operator=(Raster&&) = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int w = 0, h = 0;
    bool opaque = false;
    std::shared_ptr<std::uint32_t[]> pixels;
    // The smallest rectangle holding every pixel that is not fully transparent (all of an
    // opaque picture); empty when nothing shows. Set by measureContent().
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    // The largest rectangle of opaque pixels (all of an opaque picture), where the picture
    // hides what is under it and needs no blending; empty when it is too small to matter.
    // Set by measureContent().
    int coreX = 0, coreY = 0, coreW = 0, coreH = 0;

    size_t bytes() const { return size_t(w) * size_t(h) * 4; }
    // Pixels for width × height, not cleared; false, and no pixels, when the memory cannot be
    // had.
    bool allocate(int width, int height);
    Raster share() const;
    void measureContent();

private:
    void measureCore();
};

class PictureCache {
public:
    static constexpr std::uint64_t kDefaultBudget = std::uint64_t(160) << 20;
    // A file read is marked used on disk (its time set to now) only when its time is older
    // than this: an hour is fine enough an order for which pictures go first.
    static constexpr std::int64_t kTouchAfterNs = std::int64_t(3600) * 1000000000;

    explicit PictureCache(std::string dir, std::uint64_t budget = kDefaultBudget);

    struct Key {
        std::uint64_t a = 0, b = 0;
        int w = 0, h = 0;
    };
    // The key of a drawing (the exact text given to the rasterizer) at w × h pixels.
    static Key keyOf(std::string_view drawing, int w, int h);

    // The stored picture into `out`, its content box and core as they were measured; false
    // when there is none, it cannot be trusted, or there is no memory for its pixels (the
    // file is then kept). Safe to call from several threads at once, as is write().
    bool read(const Key& key, Raster& out);
    // Stores the picture with its content box and core (measureContent() done), not one
    // bigger than a quarter of the budget. Failing to (a full disk, a read-only folder) only
    // costs the next start its rasterizing: one log line, and the cache stops writing for
    // this run.
    void write(const Key& key, const Raster& raster);

    const std::string& dir() const { return dir_; }
    std::string fileFor(const Key& key) const;
    // The bytes the cache's files take, as the cache counts them.
    std::uint64_t bytesStored();

private:
    struct File {
        std::uint64_t size = 0;
        std::int64_t used = 0;  // when last read or written (ns, file time)
    };
    void scanLocked();
    void evictLocked();

    std::string dir_;
    std::uint64_t budget_;
    std::mutex mutex_;
    bool scanned_ = false;
    bool writable_ = true;
    std::uint64_t stored_ = 0;
    std::map<std::string, File> files_;  // by file name
};

}  // namespace platform
