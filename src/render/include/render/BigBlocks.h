#pragma once
// Memory for pictures: blocks of a megabyte or more are mapped with their pages filled in
// at once (MAP_POPULATE) and given back whole when freed. A fresh block is otherwise faulted
// in a page at a time as it is first written, which for one 1920×1080 picture costs several
// milliseconds; filled in one go it costs about half, and nothing lingers after it is freed.
// A block of 4 MiB or more (the screen's surface, a full-screen picture) is mapped on a 2 MiB
// boundary and asks for huge pages, so it is filled and given back in a few steps instead of
// thousands (where the system has none to give, it falls back to small pages as before).
// SDL's own allocations (surfaces, textures of the software renderer) are routed here too
// (SdlMemory).
#include <cstddef>

namespace platform {

class BigBlocks {
public:
    static constexpr size_t kBig = size_t(1) << 20;
    // Under a limit on the address space (RLIMIT_AS, `ulimit -v`), a big block is refused
    // when it would leave less than this much of it: pictures, which can be done without,
    // give way before the small allocations everything else makes (a text, a list's entry)
    // find none.
    static constexpr size_t kHeadroom = size_t(32) << 20;
    // Whether `size` more bytes leave kHeadroom under that limit (always, without one; only
    // then is the address space in use read).
    static bool leavesHeadroom(size_t size);

    // Any size: big ones mapped, small ones from malloc. Zeroed when `zero` (big ones are
    // zero already). Null when the memory cannot be had; never throws (SDL's C calls it).
    static void* allocate(size_t size, bool zero = false);
    static void release(void* block);
    static void* resize(void* block, size_t size);
};

}  // namespace platform
