#include "render/BigBlocks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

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

void* BigBlocks::allocate(size_t size, bool zero) {
    if (size < kBig) return zero ? std::calloc(1, size) : std::malloc(size);
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    Mapped& m = mapped();
    std::lock_guard lock(m.mutex);
    m.sizes[p] = size;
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
