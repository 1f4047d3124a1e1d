/*
 * Draws frames into memory and writes them as PNG files. Construction builds a chain of surface,
 * software renderer and drawer; a failed step leaves the later ones empty, and drawing then does
 * nothing. Frames must be rendered before they are saved.
 */
#include "platform/sdl/sdl_shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/game_images.h"

namespace dakon {

OffscreenRenderer::OffscreenRenderer(DisplaySize display, const ImageCatalogue* images, Rasters rasters)
    : display_(display) {
  if (display.w <= 0 || display.h <= 0) return;
  // Neither needs a video driver; both may already be up in this process.
  // Without fonts the picture is still drawn, with its texts missing.
  if (!TTF_WasInit()) TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, display.w, display.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) return;
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (renderer_) {
    drawer_ = std::make_unique<SdlDrawer>(renderer_.get(), images ? *images : game_images(),
                                          data_folder() + "images/", game_fonts(), rasters);
  }
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::render(const DrawList& list, const View& view) {
  if (!drawer_) return;
  drawer_->draw_frame(list, view, display_);
  // SDL may queue drawing commands; the flush carries them out, so that save_png and pixels(),
  // which read the surface directly, find the finished frame.
  SDL_RenderFlush(renderer_.get());
}

bool OffscreenRenderer::save_png(const std::string& path) const {
  return surface_ && !path.empty() && IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path) {
  OffscreenRenderer offscreen(display);
  // save_png checks only the surface, so without this test a failed renderer would still yield a
  // file, with nothing drawn in it.
  if (!offscreen.ready()) return false;
  offscreen.render(list, view);
  return offscreen.save_png(path);
}

}  // namespace dakon
