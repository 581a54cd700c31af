#pragma once
// SDL's own allocations (surfaces, textures of the software renderer) made through BigBlocks,
// so that a whole picture's memory is mapped in one go and given back whole when freed.

namespace platform {

class SdlMemory {
public:
    // Makes SDL allocate through BigBlocks; before SDL_Init. Blocks SDL allocated before stay
    // with malloc and are freed there.
    static void install();
};

}  // namespace platform
