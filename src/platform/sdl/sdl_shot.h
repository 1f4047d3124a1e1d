// Drawing frames without a window: the software renderer on an off-screen
// surface of the display's size, the view fitted as on screen. For shots
// written as PNG files and for timing the drawing of whole runs.
#pragma once

#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_handles.h"

namespace dakon {

class OffscreenRenderer {
 public:
  // Draws the game's own images unless given others. A shot makes every
  // picture as it draws it; a timed run (`Rasters::ahead`) draws as the
  // window does, making pictures ahead and keeping the frame's picture.
  explicit OffscreenRenderer(DisplaySize display, const ImageCatalogue* images = nullptr,
                             Rasters rasters = Rasters::at_once);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ready() const { return drawer_ != nullptr; }
  void render(const DrawList& list, const View& view);
  bool save_png(const std::string& path) const;
  SdlDrawer* drawer() { return drawer_.get(); }
  // The picture as drawn so far (ARGB8888).
  const SDL_Surface* pixels() const { return surface_.get(); }

 private:
  DisplaySize display_;
  // Declared in the order they are made: each goes before what it was made from.
  SurfaceHandle surface_;
  RendererHandle renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
};

// False when the picture could not be drawn or written.
bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path);

}  // namespace dakon
