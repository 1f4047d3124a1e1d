#include "platform/sdl/sdl_shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/game_images.h"
#include "platform/sdl/sdl_draw.h"

namespace dakon {

OffscreenRenderer::OffscreenRenderer(DisplaySize display, const ImageCatalogue* images) : display_(display) {
  if (display.w <= 0 || display.h <= 0) return;
  // Neither needs a video driver; both may already be up in this process.
  // Without fonts the picture is still drawn, with its texts missing.
  if (!TTF_WasInit()) TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, display.w, display.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) drawer_ = new SdlDrawer(renderer_, images ? *images : game_images());
}

OffscreenRenderer::~OffscreenRenderer() {
  delete drawer_;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(const DrawList& list, const View& view) {
  if (!drawer_) return;
  drawer_->draw_frame(list, view, display_);
  SDL_RenderFlush(renderer_);
}

bool OffscreenRenderer::save_png(const std::string& path) const {
  return surface_ && !path.empty() && IMG_SavePNG(surface_, path.c_str()) == 0;
}

bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path) {
  OffscreenRenderer offscreen(display);
  if (!offscreen.ready()) return false;
  offscreen.render(list, view);
  return offscreen.save_png(path);
}

}  // namespace dakon
