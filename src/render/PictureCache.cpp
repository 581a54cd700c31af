#include "render/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
// Compiled in (see the CMakeLists.txt of render).
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "core/Log.h"
#include "render/BigBlocks.h"
#include "render/TempFile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'G', 'L', 'M', 'P', 'I', 'C', 'T', '\n'};
// 1: keys and check sums of a hash of the game's own; 2: XXH3; 3: the content box and opaque
// core kept with the pixels, so a read need not measure them again; 4: the check sum covers
// the whole header (the flags word was left out, so a flipped bit drew a picture opaque).
constexpr std::uint32_t kVersion = 4;
constexpr std::uint32_t kOpaque = 1;
constexpr const char* kSuffix = ".px";
constexpr const char* kTempPrefix = ".tmp-";

struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t flags;
    std::uint32_t w, h;
    std::uint64_t keyA, keyB;
    std::uint64_t pixelsA, pixelsB;
    std::int32_t box[4];   // x, y, w, h
    std::int32_t core[4];  // x, y, w, h
};
static_assert(sizeof(Header) == 88);
// What is read first: enough to tell a file of another version whatever its size.
constexpr size_t kLead = offsetof(Header, flags);

void shapeInto(const Raster& r, Header& head) {
    const std::int32_t box[4] = {r.boxX, r.boxY, r.boxW, r.boxH}, core[4] = {r.coreX, r.coreY, r.coreW, r.coreH};
    std::memcpy(head.box, box, sizeof box);
    std::memcpy(head.core, core, sizeof core);
}

// The stored box and core, when they lie within the picture.
bool shapeFrom(const Header& head, Raster& r) {
    const auto inside = [](const std::int32_t* a, int x, int y, int w, int h) {
        return a[2] >= 0 && a[3] >= 0 && a[0] >= x && a[1] >= y && a[0] <= x + w - a[2] && a[1] <= y + h - a[3];
    };
    if (!inside(head.box, 0, 0, r.w, r.h) || !inside(head.core, 0, 0, r.w, r.h)) return false;
    r.boxX = head.box[0], r.boxY = head.box[1], r.boxW = head.box[2], r.boxH = head.box[3];
    r.coreX = head.core[0], r.coreY = head.core[1], r.coreW = head.core[2], r.coreH = head.core[3];
    return true;
}

// The check sum of a picture's whole header (its own two words taken as zero) and pixels,
// seeded with its key.
XXH128_hash_t checkSum(Header head, const Raster& r, std::uint64_t seed) {
    head.pixelsA = head.pixelsB = 0;
    XXH3_state_t state{};  // zeroed: the compiler cannot tell that the reset fills what is read
    XXH3_128bits_reset_withSeed(&state, seed);
    XXH3_128bits_update(&state, &head, sizeof head);
    XXH3_128bits_update(&state, r.pixels.get(), r.bytes());
    return XXH3_128bits_digest(&state);
}

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t fileTimeNs(const struct stat& st) {
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<unsigned char*>(data);
    while (size > 0) {
        ssize_t got = ::read(fd, p, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        size -= size_t(got);
    }
    return true;
}

std::string hex(std::uint64_t v) {
    char buf[17];
    for (int i = 15; i >= 0; --i, v >>= 4) buf[i] = "0123456789abcdef"[v & 15];
    buf[16] = 0;
    return buf;
}

}  // namespace

void Raster::Release::operator()(std::uint32_t* p) const { BigBlocks::release(p); }

bool Raster::allocate(int width, int height) {
    w = std::max(width, 0);
    h = std::max(height, 0);
    // Not zeroed: every pixel is written by whoever fills it.
    auto* block = static_cast<std::uint32_t*>(BigBlocks::allocate(size_t(w) * size_t(h) * 4));
    try {
        if (block) pixels.reset(block, Release{});  // released again when this throws
    } catch (const std::bad_alloc&) {
        block = nullptr;
    }
    if (!block) *this = Raster{};
    return block != nullptr;
}

Raster Raster::share() const {
    Raster r;
    r.w = w;
    r.h = h;
    r.opaque = opaque;
    r.pixels = pixels;
    r.boxX = boxX, r.boxY = boxY, r.boxW = boxW, r.boxH = boxH;
    r.coreX = coreX, r.coreY = coreY, r.coreW = coreW, r.coreH = coreH;
    return r;
}

void Raster::measureContent() {
    boxX = boxY = boxW = boxH = 0;
    coreX = coreY = coreW = coreH = 0;
    if (!pixels || w <= 0 || h <= 0) return;
    if (opaque) {
        boxW = coreW = w;
        boxH = coreH = h;
        return;
    }
    int x0 = w, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels.get() + size_t(y) * size_t(w);
        int first = 0;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        if (y0 < 0) y0 = y;
        y1 = y;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
    }
    if (y0 < 0) return;
    boxX = x0;
    boxY = y0;
    boxW = x1 - x0 + 1;
    boxH = y1 - y0 + 1;
    measureCore();
}

void Raster::measureCore() {
    // Row by row, the height of the opaque run ending at each column; the largest rectangle
    // under that skyline, found with a stack of rising heights, is the best one ending there.
    constexpr int kLeast = 32;  // a core narrower or lower than this saves nothing
    if (boxW < kLeast || boxH < kLeast) return;
    std::vector<int> height, startOf, heightOf;  // startOf, heightOf: where each rising step starts
    try {
        height.assign(size_t(boxW) + 1, 0);  // the last column is a sentinel of height 0
        startOf.reserve(size_t(boxW) + 1);
        heightOf.reserve(size_t(boxW) + 1);
    } catch (const std::bad_alloc&) {
        return;  // no memory to look for it with: no core, the picture is blended whole
    }
    long long best = 0;
    for (int y = boxY; y < boxY + boxH; ++y) {
        const std::uint32_t* row = pixels.get() + size_t(y) * size_t(w) + boxX;
        for (int x = 0; x < boxW; ++x) height[size_t(x)] = row[x] >= 0xff000000u ? height[size_t(x)] + 1 : 0;
        startOf.clear();
        heightOf.clear();
        for (int x = 0; x <= boxW; ++x) {
            const int hx = height[size_t(x)];
            int start = x;
            while (!heightOf.empty() && heightOf.back() > hx) {
                const int sx = startOf.back(), sh = heightOf.back();
                startOf.pop_back();
                heightOf.pop_back();
                if (1LL * sh * (x - sx) > best && sh >= kLeast && x - sx >= kLeast) {
                    best = 1LL * sh * (x - sx);
                    coreX = boxX + sx;
                    coreY = y - sh + 1;
                    coreW = x - sx;
                    coreH = sh;
                }
                start = sx;
            }
            if (hx > 0 && (heightOf.empty() || heightOf.back() < hx)) {
                startOf.push_back(start);
                heightOf.push_back(hx);
            }
        }
    }
}

PictureCache::PictureCache(std::string dir, std::uint64_t budget) : dir_(std::move(dir)), budget_(budget) {}

PictureCache::Key PictureCache::keyOf(std::string_view drawing, int w, int h) {
    const XXH128_hash_t k = XXH3_128bits_withSeed(drawing.data(), drawing.size(),
                                                  std::uint64_t(std::uint32_t(w)) << 32 | std::uint32_t(h));
    return {k.low64, k.high64, w, h};
}

std::string PictureCache::fileFor(const Key& key) const {
    return dir_ + "/" + hex(key.a) + hex(key.b) + "-" + std::to_string(key.w) + "x" + std::to_string(key.h) + kSuffix;
}

bool PictureCache::read(const Key& key, Raster& out) {
    const std::string file = fileFor(key);
    const std::string name = fs::path(file).filename().string();
    // Only a file is read: a link is not followed, and a FIFO or a device is not waited on.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno != ELOOP) return false;
    const size_t payload = size_t(key.w) * size_t(key.h) * 4;
    const char* why = nullptr;
    struct stat st {};
    Header head{};
    auto* raw = reinterpret_cast<unsigned char*>(&head);
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) why = "not a file";
    else if (!readAll(fd, raw, kLead) || std::memcmp(head.magic, kMagic, sizeof kMagic) != 0)
        why = "not a picture file";
    else if (head.version != kVersion) why = "another version";
    else if (std::uint64_t(st.st_size) != sizeof(Header) + payload) why = "wrong size";
    else if (!readAll(fd, raw + kLead, sizeof head - kLead)) why = "cut short";
    else if (head.keyA != key.a || head.keyB != key.b || int(head.w) != key.w || int(head.h) != key.h)
        why = "another picture";
    if (!why && !out.allocate(key.w, key.h)) {
        // No memory for the pixels: the file is kept for when there is.
        ::close(fd);
        return false;
    }
    if (!why) {
        if (!readAll(fd, out.pixels.get(), payload)) why = "cut short";
        else if (const XXH128_hash_t sum = checkSum(head, out, key.a);
                 sum.low64 != head.pixelsA || sum.high64 != head.pixelsB)
            why = "its check sum does not match";
        else if (!shapeFrom(head, out)) why = "its content box lies outside the picture";
    }
    // Used now: the last to be evicted. The file's time is written again only when it is
    // older than kTouchAfter: a start reads the same pictures as the last one did, and each
    // write of a time is a metadata write to the disk that the picture waits for.
    if (!why && nowNs() - fileTimeNs(st) > kTouchAfterNs) futimens(fd, nullptr);
    if (fd >= 0) ::close(fd);
    std::lock_guard lock(mutex_);
    if (why) {
        out = Raster{};
        ::unlink(file.c_str());
        if (auto it = files_.find(name); it != files_.end()) stored_ -= it->second.size, files_.erase(it);
        engine::Log::line("Picture cache: dropped \"" + name + "\" (" + why + ")");
        return false;
    }
    out.opaque = (head.flags & kOpaque) != 0;
    if (auto it = files_.find(name); it != files_.end()) it->second.used = nowNs();
    return true;
}

void PictureCache::write(const Key& key, const Raster& raster) {
    if (!raster.pixels || raster.w != key.w || raster.h != key.h) return;
    // A picture bigger than a quarter of the budget (a capture at four times the screen's
    // size) would push out everything the next start needs.
    if (raster.bytes() > budget_ / 4) return;
    {
        std::lock_guard lock(mutex_);
        if (!writable_) return;
        if (!scanned_) scanLocked();
    }
    const std::string file = fileFor(key);
    const std::string name = fs::path(file).filename().string();
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.version = kVersion;
    head.flags = raster.opaque ? kOpaque : 0;
    head.w = std::uint32_t(key.w);
    head.h = std::uint32_t(key.h);
    head.keyA = key.a;
    head.keyB = key.b;
    shapeInto(raster, head);
    const XXH128_hash_t sum = checkSum(head, raster, key.a);
    head.pixelsA = sum.low64;
    head.pixelsB = sum.high64;

    bool ok = false;
    std::string temp;
    int fd = TempFile::create(dir_, kTempPrefix, "", temp);
    if (fd >= 0) {
        ok = TempFile::writeAll(fd, &head, sizeof head) && TempFile::writeAll(fd, raster.pixels.get(), raster.bytes());
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
    }
    std::lock_guard lock(mutex_);
    if (!ok) {
        if (writable_)
            engine::Log::line("Picture cache: cannot write in \"" + dir_ + "\" (" + std::strerror(errno) +
                              "); pictures are rasterized at every start");
        writable_ = false;
        return;
    }
    const std::uint64_t size = sizeof head + raster.bytes();
    auto& entry = files_[name];
    stored_ += size - entry.size;
    entry = {size, nowNs()};
    evictLocked();
}

void PictureCache::scanLocked() {
    scanned_ = true;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::int64_t staleTemp = nowNs() - std::int64_t(600) * 1000000000;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        const std::string name = e.path().filename().string();
        struct stat st {};
        if (::stat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::int64_t mtime = fileTimeNs(st);
        if (name.rfind(kTempPrefix, 0) == 0) {
            // Left by a run that stopped while writing; a recent one may be another run's.
            if (mtime < staleTemp) ::unlink(e.path().c_str());
            continue;
        }
        if (name.size() < 4 || name.compare(name.size() - 3, 3, kSuffix) != 0) continue;
        files_[name] = {std::uint64_t(st.st_size), mtime};
        stored_ += std::uint64_t(st.st_size);
    }
    evictLocked();
}

void PictureCache::evictLocked() {
    if (stored_ <= budget_) return;
    std::vector<std::pair<std::int64_t, std::string>> order;
    for (const auto& [name, f] : files_) order.push_back({f.used, name});
    std::sort(order.begin(), order.end());
    for (const auto& [used, name] : order) {
        if (stored_ <= budget_ / 10 * 9) break;
        ::unlink((dir_ + "/" + name).c_str());
        stored_ -= files_[name].size;
        files_.erase(name);
    }
}

std::uint64_t PictureCache::bytesStored() {
    std::lock_guard lock(mutex_);
    if (!scanned_) scanLocked();
    return stored_;
}

}  // namespace platform
