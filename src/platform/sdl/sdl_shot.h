// Drawing frames without a window: the software renderer on an off-screen
// surface of the display's size, the view fitted as on screen. For shots
// written as PNG files and for timing the drawing of whole runs.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace dakon {

class SdlDrawer;

class OffscreenRenderer {
 public:
  // Draws the game's own images unless given others.
  explicit OffscreenRenderer(DisplaySize display, const ImageCatalogue* images = nullptr);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ready() const { return drawer_ != nullptr; }
  void render(const DrawList& list, const View& view);
  bool save_png(const std::string& path) const;

 private:
  DisplaySize display_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlDrawer* drawer_ = nullptr;
};

// False when the picture could not be drawn or written.
bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path);

}  // namespace dakon
