#include "sdl/RasterPool.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

#include "core/Log.h"
#include "core/SvgRootTag.h"
#include "render/BigBlocks.h"

namespace platform {

namespace {

// Copies a surface's pixels into rows y0.. of the raster as 0xAARRGGBB; false when any
// pixel is not fully opaque. A surface smaller than asked leaves the rest transparent.
bool copyInto(SDL_Surface* s, Raster& r, int y0, int rows) {
    SDL_Surface* own = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        own = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!own) return false;
        s = own;
    }
    const bool swap = s->format->format == SDL_PIXELFORMAT_ABGR8888;
    std::uint32_t all = 0xFF000000u;
    const int cols = std::min(s->w, r.w);
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* out = r.pixels.get() + size_t(y0 + y) * size_t(r.w);
        if (y >= s->h) {
            std::fill(out, out + r.w, 0u);
            all = 0;
            continue;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                                size_t(y) * size_t(s->pitch));
        if (swap) {
            for (int x = 0; x < cols; ++x) {
                const std::uint32_t v = in[x];
                all &= v;
                out[x] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
            }
        } else {
            for (int x = 0; x < cols; ++x) all &= in[x];
            std::memcpy(out, in, size_t(cols) * 4);
        }
        if (cols < r.w) std::fill(out + cols, out + r.w, 0u), all = 0;
    }
    if (own) SDL_FreeSurface(own);
    return (all & 0xFF000000u) == 0xFF000000u;
}

SDL_Surface* rasterizeSvg(const std::string& text, int w, int h) {
    // SDL_image's SVG reader does not survive an allocation of its own that fails: it is only
    // let start with room to spare.
    if (!BigBlocks::leavesHeadroom(size_t(w) * size_t(h) * 4 + text.size())) {
        SDL_OutOfMemory();
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

RasterPool::RasterPool(std::shared_ptr<PictureCache> disk, unsigned workers) : disk_(std::move(disk)) {
    // The decoders are set up once here, before any worker can reach them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // So are the pixel formats of the workers' surfaces. SDL shares one SDL_PixelFormat per
    // format among all surfaces, made by the first thread that asks and freed with the last
    // surface, under a spinlock of its own that ThreadSanitizer cannot see into; held here,
    // no worker makes or frees one.
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888})
        if (SDL_PixelFormat* f = SDL_AllocFormat(format)) formats_.push_back(f);
    if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    auto run = [](void* pool) {
        static_cast<RasterPool*>(pool)->workerLoop();
        return 0;
    };
    threads_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        if (SDL_Thread* t = SDL_CreateThread(run, "pictures", this)) threads_.push_back(t);
    // Short of memory for a thread's stack: fewer workers, or none (a frame then makes what it
    // waits for itself, and nothing is made ahead or written to disk).
    if (threads_.size() < workers)
        engine::Log::line("Pictures: " + std::to_string(threads_.size()) + " of " + std::to_string(workers) +
                          " picture workers started (" + SDL_GetError() + ")");
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        now_.clear();
        ahead_.clear();  // what is made and not yet written still goes to disk
    }
    work_.notify_all();
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
    for (SDL_PixelFormat* f : formats_) SDL_FreeFormat(f);
}

void RasterPool::enqueue(Task task, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        if (urgent && task.y1 == 0 && mayBand(*task.job)) task.holdsAhead = true, ++aheadHeld_;
        // A band goes before the jobs that have not started, so a started picture is done first.
        auto& queue = urgent ? now_ : ahead_;
        if (task.y1 > 0) queue.push_front(std::move(task));
        else queue.push_back(std::move(task));
    }
    work_.notify_one();
}

void RasterPool::submit(const Ticket& job, Priority priority) {
    job->urgent_ = priority == Priority::Now;
    enqueue({job}, job->urgent_);
}

void RasterPool::hurry(const Ticket& job) {
    std::lock_guard lock(mutex_);
    if (job->urgent_.exchange(true)) return;
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->job == job) {
            if (it->y1 == 0 && mayBand(*job)) it->holdsAhead = true, ++aheadHeld_;
            now_.push_back(std::move(*it));
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RasterPool::wait(const std::vector<Ticket>& jobs, const std::function<void()>& progress, Deadline deadline) {
    std::unique_lock lock(mutex_);
    size_t seen = 0;
    for (;;) {
        const size_t done = static_cast<size_t>(
            std::count_if(jobs.begin(), jobs.end(), [](const Ticket& j) { return j->done(); }));
        if (progress && done > seen) {
            seen = done;
            lock.unlock();
            progress();
            lock.lock();
            continue;  // more may have finished meanwhile
        }
        if (done == jobs.size()) return true;
        if (deadline != Deadline::max() && std::chrono::steady_clock::now() >= deadline) return false;
        if (runOne(lock, true)) continue;
        if (deadline == Deadline::max()) doneCv_.wait(lock);
        else doneCv_.wait_until(lock, deadline);
    }
}

void RasterPool::drain() {
    std::unique_lock lock(mutex_);
    doneCv_.wait(lock, [&] { return now_.empty() && ahead_.empty() && writes_.empty() && running_ == 0; });
}

void RasterPool::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_) {
            // Only the pictures made are still written.
            if (writes_.empty()) return;
            writeOne(lock);
        } else if (!runOne(lock, false)) {
            work_.wait(lock);
        }
    }
}

bool RasterPool::runOne(std::unique_lock<std::mutex>& lock, bool urgentOnly) {
    // What a frame waits for first, then the disk's writes, then what is made ahead. Nothing
    // made ahead is begun while a big job waited for has not started: it is about to be cut
    // into bands that want every worker. A thread waiting for jobs only makes what is waited for.
    if (now_.empty()) {
        if (urgentOnly) return false;
        if (!writes_.empty()) {
            writeOne(lock);
            return true;
        }
        if (aheadHeld_ > 0 || ahead_.empty()) return false;
    }
    std::deque<Task>& queue = !now_.empty() ? now_ : ahead_;
    Task task = std::move(queue.front());
    queue.pop_front();
    ++running_;
    lock.unlock();
    run(task);
    lock.lock();
    releaseAhead(task);
    task = {};
    --running_;
    doneCv_.notify_all();
    return true;
}

void RasterPool::writeOne(std::unique_lock<std::mutex>& lock) {
    Write write = std::move(writes_.front());
    writes_.pop_front();
    ++running_;
    lock.unlock();
    try {
        disk_->write(write.key, write.raster);
    } catch (const std::bad_alloc&) {
        // Not kept on disk: the next start makes it again.
    }
    write = {};  // the pixels go here when the screen has already taken them
    lock.lock();
    --running_;
    doneCv_.notify_all();
}

bool RasterPool::mayBand(const Job& job) const {
    return job.format == engine::ImageFormat::Svg && threads_.size() > 1 && 1LL * job.w * job.h >= 2 * kBandPixels;
}

void RasterPool::releaseAhead(Task& task) {
    if (!task.holdsAhead) return;
    task.holdsAhead = false;
    if (--aheadHeld_ == 0) work_.notify_all();
}

void RasterPool::run(Task& task) {
    Job& job = *task.job;
    if (task.y1 == 0) {
        try {
            start(task);
        } catch (const std::bad_alloc&) {
            // No memory for the job's own bookkeeping (its drawing's text, a cache file's name):
            // it is not made. Nothing that throws comes after it is cut into bands.
            fail(job, kOutOfMemory);
            job.raster = Raster{};
            job.done_.store(true, std::memory_order_release);
        }
        return;
    }
    rasterizeBand(job, task.y0, task.y1);
    if (job.bandsLeft_.fetch_sub(1) == 1) finish(job);
}

void RasterPool::start(Task& task) {
    const Ticket& ticket = task.job;
    Job& job = *ticket;
    if (job.w <= 0 || job.h <= 0) {
        job.error = "empty size";
        job.done_.store(true, std::memory_order_release);
        return;
    }
    if (job.format == engine::ImageFormat::Svg && (job.view.w <= 0 || job.view.h <= 0)) {
        // Without a view there is nothing to fit to the picture; SDL_image would also keep
        // what it parsed of a drawing whose size comes out as nothing.
        job.error = "it has no viewBox, or one of no size";
        job.done_.store(true, std::memory_order_release);
        return;
    }
    if (job.format != engine::ImageFormat::Svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(job.source.data(), static_cast<int>(job.source.size()));
        SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        SDL_Surface* argb = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Surface* sized = argb && (argb->w != job.w || argb->h != job.h)
                                 ? SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
        if (sized && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) SDL_FreeSurface(sized), sized = nullptr;
        SDL_Surface* result = sized ? sized : (argb && argb->w == job.w && argb->h == job.h ? argb : nullptr);
        if (!result) {
            fail(job, SDL_GetError());
        } else if (!job.raster.allocate(job.w, job.h)) {
            fail(job, kOutOfMemory);
        } else {
            job.raster.opaque = copyInto(result, job.raster, 0, job.h);
            job.raster.measureContent();
        }
        for (SDL_Surface* s : {decoded, argb, sized})
            if (s) SDL_FreeSurface(s);
        job.done_.store(true, std::memory_order_release);
        return;
    }
    job.drawing_ = engine::SvgRootTag::withView(job.source, job.view, float(job.w), float(job.h),
                                                engine::SvgRootTag::Aspect::Stretch);
    if (disk_) {
        job.key_ = PictureCache::keyOf(job.drawing_, job.w, job.h);
        if (disk_->read(job.key_, job.raster)) {
            job.fromDisk = true;
            job.done_.store(true, std::memory_order_release);
            return;
        }
    }
    if (!job.raster.allocate(job.w, job.h)) {
        fail(job, kOutOfMemory);
        job.done_.store(true, std::memory_order_release);
        return;
    }
    job.raster.opaque = true;
    const long long area = 1LL * job.w * job.h;
    int bands = 1;
    if (mayBand(job))
        bands = static_cast<int>(std::min<long long>(
            {(area + kBandPixels - 1) / kBandPixels, static_cast<long long>(threads_.size()), job.h}));
    if (bands == 1) {
        job.bandsLeft_ = 1;
        {
            std::lock_guard lock(mutex_);
            releaseAhead(task);
        }
        rasterizeBand(job, 0, job.h);
        finish(job);
        return;
    }
    job.bandsLeft_ = bands;
    for (int k = bands - 1; k >= 0; --k) {
        try {
            enqueue({ticket, job.h * k / bands, job.h * (k + 1) / bands}, job.urgent_);
        } catch (const std::bad_alloc&) {
            // No room in the queue: the bands not handed out are not made, and the picture
            // is done once those that were are.
            fail(job, kOutOfMemory);
            if (job.bandsLeft_.fetch_sub(k + 1) == k + 1) finish(job);
            return;
        }
    }
}

void RasterPool::fail(Job& job, const char* why) {
    std::lock_guard lock(mutex_);
    if (!job.error.empty()) return;  // the first failure of its bands is the one told
    try {
        job.error = why;
    } catch (const std::bad_alloc&) {
        why = kOutOfMemory;
        job.error = why;  // short enough to need no memory of its own
    }
    job.outOfMemory = std::strcmp(why, kOutOfMemory) == 0;
}

void RasterPool::rasterizeBand(Job& job, int y0, int y1) {
    const int rows = y1 - y0;
    SDL_Surface* s = nullptr;
    try {
        std::string band;
        if (rows != job.h) {
            const engine::Rect v = job.view;
            const engine::Rect part{v.x, v.y + v.h * float(y0) / float(job.h), v.w, v.h * float(rows) / float(job.h)};
            band = engine::SvgRootTag::withView(job.source, part, float(job.w), float(rows),
                                                engine::SvgRootTag::Aspect::Stretch);
        }
        s = rasterizeSvg(rows == job.h ? job.drawing_ : band, job.w, rows);
    } catch (const std::bad_alloc&) {
        fail(job, kOutOfMemory);
        return;
    }
    if (!s) {
        fail(job, SDL_GetError());
        return;
    }
    // Bands write their own rows; only the opaque flag is shared.
    const bool opaque = copyInto(s, job.raster, y0, rows);
    SDL_FreeSurface(s);
    if (!opaque) {
        std::lock_guard lock(mutex_);
        job.raster.opaque = false;
    }
}

void RasterPool::finish(Job& job) {
    if (!job.error.empty()) {
        job.raster = Raster{};
    } else {
        job.raster.measureContent();
        // Written after the picture is handed over, from the same pixels, by a worker (none
        // when no worker could start: the write would never be made).
        if (disk_ && !threads_.empty()) {
            try {
                std::lock_guard lock(mutex_);
                writes_.push_back({job.key_, job.raster.share()});
            } catch (const std::bad_alloc&) {
                // Not kept on disk: the next start makes it again.
            }
            work_.notify_one();
        }
    }
    job.done_.store(true, std::memory_order_release);
}

}  // namespace platform
