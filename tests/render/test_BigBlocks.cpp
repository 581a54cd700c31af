// Big blocks: zeroed, writable to their last byte, on a huge page's boundary past the size
// that asks for one, kept whole when resized, and giving way under a limit on the address
// space while there is room for small allocations.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "render/BigBlocks.h"

using platform::BigBlocks;

// Blocks below, at and past the size that asks for huge pages: zero, writable to their last
// byte, those past it on a huge page's boundary, and a resize across the boundary keeps the
// bytes it had.
TEST(BigBlocks, EverySizeIsZeroWritableToItsEndAndKeepsItsBytesWhenResized) {
    constexpr size_t kHugePage = size_t(2) << 20;
    const size_t sizes[] = {100,           BigBlocks::kBig,   2 * kHugePage - 1,
                            2 * kHugePage, 2 * kHugePage + 1, 1920 * 1080 * 4 + 3};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(BigBlocks::allocate(size, true));
        ASSERT_NE(block, nullptr);
        if (size >= 2 * kHugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u);
        }
        size_t nonZero = 0;
        for (size_t i = 0; i < size; i += 4093) nonZero += block[i] != 0;
        EXPECT_EQ(nonZero + block[size - 1], 0u);
        block[0] = 7, block[size - 1] = 9;
        auto* grown = static_cast<unsigned char*>(BigBlocks::resize(block, size * 3));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(grown[0], 7);
        EXPECT_EQ(grown[size - 1], 9);
        grown[size * 3 - 1] = 1;
        auto* shrunk = static_cast<unsigned char*>(BigBlocks::resize(grown, size / 3 + 1));
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(shrunk[0], 7);
        BigBlocks::release(shrunk);
    }
}

namespace {

// In a child: the address space limited to 256 MiB above what it uses, big blocks taken until
// one is refused, then small ones. Exits 0 when the small ones were all had.
[[noreturn]] void takeBigBlocksThenSmallOnes() {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    const rlimit as{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &as) != 0) std::_Exit(2);
    std::vector<void*> big;
    big.reserve(1000);
    while (void* p = BigBlocks::allocate(4 * BigBlocks::kBig)) big.push_back(p);
    if (big.empty()) std::_Exit(3);
    for (size_t small = 0; small < (size_t(24) << 20); small += 4096)
        if (!std::malloc(4096)) std::_Exit(4);
    std::_Exit(0);
}

}  // namespace

// Under a limit on the address space, big blocks give way while there is still room for the
// small allocations the rest of the game makes (and that SDL_image's SVG reader never checks):
// taken until one is refused, they leave 24 MiB of small ones to be had.
TEST(BigBlocks, UnderAnAddressSpaceLimitBigBlocksLeaveRoomForSmallOnes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(takeBigBlocksThenSmallOnes(), ::testing::ExitedWithCode(0), "");
}
