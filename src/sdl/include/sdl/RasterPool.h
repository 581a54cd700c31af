#pragma once
// Worker threads that make pictures: an SVG rasterized at an exact pixel size (read from the
// disk cache instead when it is there, and written to it when it was not), or a bitmap
// decoded and scaled to one. A big drawing is cut into bands rasterized side by side, so that
// one large background does not make a frame wait for a single thread. Jobs wanted by the
// frame being drawn go before jobs made ahead of need, and no job made ahead is begun while a
// big one wanted has not yet started (its bands would find every worker taken); a thread that
// waits for its jobs works on them too.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ports/Geometry.h"
#include "ports/Image.h"
#include "render/PictureCache.h"

struct SDL_Thread;
struct SDL_PixelFormat;

namespace platform {

class RasterPool {
public:
    enum class Priority { Now, Ahead };

    // One picture to make and, once done(), what came of it.
    struct Job {
        engine::ImageFormat format = engine::ImageFormat::Svg;
        std::string source;  // the SVG's text or the bitmap file's bytes
        engine::Rect view;   // SVG: the part of the drawing that fills the picture
        int w = 0, h = 0;    // the picture's pixel size

        Raster raster;             // no pixels when it could not be made
        std::string error;         // why not
        bool outOfMemory = false;  // not made because memory could not be had
        bool fromDisk = false;

        bool done() const { return done_.load(std::memory_order_acquire); }

    private:
        friend class RasterPool;
        std::atomic<bool> done_{false};
        std::atomic<bool> urgent_{false};
        std::atomic<int> bandsLeft_{0};
        std::string drawing_;  // the text as rasterized (the disk cache's key)
        PictureCache::Key key_;
    };
    using Ticket = std::shared_ptr<Job>;

    // workers 0: one per core, at most 8.
    explicit RasterPool(std::shared_ptr<PictureCache> disk = nullptr, unsigned workers = 0);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    void submit(const Ticket& job, Priority priority);
    // A job submitted Ahead that a frame now waits for goes to the front.
    void hurry(const Ticket& job);
    using Deadline = std::chrono::steady_clock::time_point;
    // Returns true when every job is done, working on waiting jobs meanwhile; false at the
    // deadline, when some are not (they go on being made). `progress`, if given, is called
    // on this thread whenever more of them are done (to take their pictures while the rest
    // are made).
    bool wait(const std::vector<Ticket>& jobs, const std::function<void()>& progress = {},
              Deadline deadline = Deadline::max());
    // Blocks until nothing is queued or running, every picture made written to disk (tests,
    // benchmarks).
    void drain();

    PictureCache* disk() const { return disk_.get(); }
    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

    // A drawing this many pixels or larger is rasterized in bands of about this size.
    static constexpr long long kBandPixels = 256 * 1024;
    // Why a picture was not made when memory could not be had: SDL's own words, so that its
    // allocations failing and ours read the same.
    static constexpr const char* kOutOfMemory = "Out of memory";

private:
    struct Task {
        Ticket job;
        int y0 = 0, y1 = 0;       // a band's rows; 0, 0 for the job's first step
        bool holdsAhead = false;  // the first step of a big job waited for: counted in aheadHeld_
    };
    void workerLoop();
    bool runOne(std::unique_lock<std::mutex>& lock, bool urgentOnly);
    void writeOne(std::unique_lock<std::mutex>& lock);
    void run(Task& task);
    void start(Task& task);
    // Whether the job is big enough to be cut into bands when it is not on disk.
    bool mayBand(const Job& job) const;
    // The task's first step is as far as choosing how its picture is made (a band or the
    // whole): jobs made ahead may begin again once no such step is left. Under mutex_.
    void releaseAhead(Task& task);
    void rasterizeBand(Job& job, int y0, int y1);
    // The job is not made: the first reason given is kept.
    void fail(Job& job, const char* why);
    void finish(Job& job);
    void enqueue(Task task, bool urgent);

    std::shared_ptr<PictureCache> disk_;
    std::mutex mutex_;
    std::condition_variable work_, doneCv_;
    std::deque<Task> now_, ahead_;
    // Pictures made, to be written to the disk cache: after jobs waited for, before those made
    // ahead, by the workers only; the pool ends when they are written.
    struct Write {
        PictureCache::Key key;
        Raster raster;
    };
    std::deque<Write> writes_;
    int running_ = 0;
    int aheadHeld_ = 0;  // first steps of big jobs waited for, queued or running
    bool stop_ = false;
    // SDL's threads: SDL keeps per-thread data (its error text) that it frees only for them.
    std::vector<SDL_Thread*> threads_;
    // The pixel formats of the workers' surfaces, held for the pool's life (see the constructor).
    std::vector<SDL_PixelFormat*> formats_;
};

}  // namespace platform
