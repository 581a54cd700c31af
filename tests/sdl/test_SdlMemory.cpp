// SDL's allocations routed through BigBlocks: a calloc whose count × size does not fit in a
// size_t is refused instead of wrapping round to a small block, and a big one comes zeroed.
#include <SDL2/SDL_stdinc.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "render/BigBlocks.h"
#include "sdl/SdlMemory.h"

using platform::BigBlocks;

TEST(BigBlocks, SdlCallocRefusesACountTimesSizeThatOverflowsAndZeroesABigBlock) {
    platform::SdlMemory::install();
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 4 + 2, 4), nullptr) << "wraps round to 4 bytes";
    EXPECT_EQ(SDL_calloc(SIZE_MAX, SIZE_MAX), nullptr);

    auto* big = static_cast<unsigned char*>(SDL_calloc(3, BigBlocks::kBig));
    ASSERT_NE(big, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < 3 * BigBlocks::kBig; i += 4093) nonZero += big[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    SDL_free(big);
}
