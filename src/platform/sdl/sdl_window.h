// The game's window and its renderer: the shown view and the display size
// the game fits it to, the choice between the GPU and the software renderer,
// the screen saver switch, the icon and fullscreen, whose choice is kept
// from one run to the next in a small file of the window's own.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_handles.h"

namespace dakon {

class SdlWindow : public Renderer, public Device {
 public:
  // Needs SDL's video up and TTF initialised; throws std::runtime_error when no window can be made.
  explicit SdlWindow(const ImageCatalogue& images, bool fullscreen = false);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void set_view(const View& view) override { view_ = view; }
  View view() const override { return view_; }
  // The renderer's drawing size in pixels, which on high-density displays exceeds the window's size.
  DisplaySize display() const override;
  void power_saving(bool on) override;

  // The window's size in the units mouse events report.
  void window_size(int& w, int& h) const;
  // Fullscreen fills the display the window is on at the display's own mode
  // (no mode change); the game refits its view as for any size.
  bool fullscreen() const;
  // False when the system refused.
  bool set_fullscreen(bool on);
  using Renderer::present;  // kept visible beside the form with an overlay
  // Shows a frame, with `overlay` (in display pixels) over it. A frame that
  // would look as the one on screen is neither drawn nor shown again, so a
  // still screen costs next to nothing.
  void present(const DrawList& frame, const DrawList& overlay);
  // The window's contents were lost: the next frame is drawn whatever it holds.
  // With `textures_lost` the renderer's textures are gone too.
  void invalidate(bool textures_lost = false) {
    shown_valid_ = false;
    drawer_->invalidate(textures_lost);
  }

 private:
  // Declared in the order they are made: each goes before what it was made from.
  WindowHandle window_;
  RendererHandle renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
  View view_;
  // What is on screen now.
  DrawList shown_frame_, shown_overlay_;
  View shown_view_;
  DisplaySize shown_display_;
  bool shown_valid_ = false;
};

// The window's file, beside the settings file: the settings file keeps the
// game's own keys and nothing else.
inline constexpr std::string_view kWindowFileName = "window.ini";
// Whether the window was last left fullscreen; nothing when the file is
// missing or says neither.
std::optional<bool> read_fullscreen_choice(const std::filesystem::path& file);
// Replaces the file as a whole; false when it could not be written.
bool write_fullscreen_choice(const std::filesystem::path& file, bool fullscreen);

}  // namespace dakon
