#include "render/BigBlocks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <new>
#include <unordered_map>

namespace platform {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// The mapped blocks and their sizes: a block not in here came from malloc.
struct Mapped {
    std::mutex mutex;
    std::unordered_map<void*, size_t> sizes;
};
Mapped& mapped() {
    static Mapped* m = new Mapped;  // never destroyed: SDL may free a block at exit
    return *m;
}

size_t mappedSize(void* block) {
    Mapped& m = mapped();
    std::lock_guard lock(m.mutex);
    auto it = m.sizes.find(block);
    return it == m.sizes.end() ? 0 : it->second;
}

}  // namespace

// A block of several huge pages is mapped on a huge page's boundary and asks for huge pages,
// which are faulted in and given back a few at a time instead of 512 small pages each.
void* mapHuge(size_t& size) {
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    auto* start = static_cast<char*>(raw);
    auto* p = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) / kHugePage * kHugePage);
    if (p > start) munmap(start, size_t(p - start));
    if (const size_t tail = size_t(start + size + kHugePage - (p + size))) munmap(p + size, tail);
    madvise(p, size, MADV_HUGEPAGE);
    madvise(p, size, MADV_POPULATE_WRITE);  // filled at once where the kernel can; else as touched
    return p;
}

bool BigBlocks::leavesHeadroom(size_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    // The address space in use: the first field of statm, in pages.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return true;
    const std::uint64_t used = std::strtoull(text, nullptr, 10) * std::uint64_t(sysconf(_SC_PAGESIZE));
    return used + size + kHeadroom <= std::uint64_t(limit.rlim_cur);
}

void* BigBlocks::allocate(size_t size, bool zero) {
    if (size < kBig) return zero ? std::calloc(1, size) : std::malloc(size);
    if (!leavesHeadroom(size)) return nullptr;
    void* p = size >= 2 * kHugePage
                  ? mapHuge(size)
                  : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (!p || p == MAP_FAILED) return nullptr;
    Mapped& m = mapped();
    std::lock_guard lock(m.mutex);
    try {
        m.sizes[p] = size;
    } catch (const std::bad_alloc&) {
        // No room to remember the block by: it is given back, as a block never had.
        munmap(p, size);
        return nullptr;
    }
    return p;
}

void BigBlocks::release(void* block) {
    if (!block) return;
    size_t size = 0;
    {
        Mapped& m = mapped();
        std::lock_guard lock(m.mutex);
        auto it = m.sizes.find(block);
        if (it != m.sizes.end()) {
            size = it->second;
            m.sizes.erase(it);
        }
    }
    if (size) munmap(block, size);
    else std::free(block);
}

void* BigBlocks::resize(void* block, size_t size) {
    if (!block) return allocate(size);
    const size_t was = mappedSize(block);
    if (!was && size < kBig) return std::realloc(block, size);
    void* moved = allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(size, was ? was : malloc_usable_size(block)));
    release(block);
    return moved;
}

}  // namespace platform
