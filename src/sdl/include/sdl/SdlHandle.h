#pragma once
// An SDL object owned by one handle: destroyed with SDL's own function when the handle goes,
// so that no code of the renderer's parts frees a texture or a surface by hand.
#include <SDL2/SDL.h>

#include <memory>

namespace platform {

template <class T, void (*Destroy)(T*)> struct SdlDestroy {
    void operator()(T* object) const { Destroy(object); }
};

template <class T, void (*Destroy)(T*)> using SdlHandle = std::unique_ptr<T, SdlDestroy<T, Destroy>>;

// A texture lives only as long as its renderer: a handle goes before the renderer does.
using TextureHandle = SdlHandle<SDL_Texture, SDL_DestroyTexture>;
using SurfaceHandle = SdlHandle<SDL_Surface, SDL_FreeSurface>;

}  // namespace platform
