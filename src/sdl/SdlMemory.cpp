#include "sdl/SdlMemory.h"

#include <SDL2/SDL_stdinc.h>

#include <cstdint>

#include "render/BigBlocks.h"

namespace platform {

namespace {

void* sdlMalloc(size_t size) { return BigBlocks::allocate(size); }
void* sdlCalloc(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;  // as calloc: a size past the address space is no block
    return BigBlocks::allocate(count * size, true);
}
void* sdlRealloc(void* block, size_t size) { return BigBlocks::resize(block, size); }
void sdlFree(void* block) { BigBlocks::release(block); }

}  // namespace

void SdlMemory::install() { SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree); }

}  // namespace platform
