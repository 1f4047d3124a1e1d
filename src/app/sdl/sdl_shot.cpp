#include "app/sdl/sdl_shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/sdl/sdl_draw.h"

namespace dakon {

bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path) {
  if (display.w <= 0 || display.h <= 0 || path.empty()) return false;
  // Neither needs a video driver; both may already be up in this process.
  // Without fonts the shot is still drawn, with its texts missing.
  if (!TTF_WasInit()) TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, display.w, display.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool written = false;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
      SdlDrawer drawer(renderer);
      drawer.draw_frame(list, view, display);
      SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    written = IMG_SavePNG(surface, path.c_str()) == 0;
  }
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace dakon
