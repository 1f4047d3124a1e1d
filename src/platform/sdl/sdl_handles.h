// Owning handles for SDL's resources: each frees its object once, when it
// goes, and can be moved but never copied, so no object is freed twice or
// left behind when a constructor throws half-way.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace dakon {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  // A font belongs to TTF, which may already be shut down if the owner got the order wrong.
  void operator()(TTF_Font* f) const {
    if (TTF_WasInit()) TTF_CloseFont(f);
  }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace dakon
