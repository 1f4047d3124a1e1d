#include "platform/sdl/sdl_window.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace dakon {
namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 752;

// Whether a graphics card can draw for us. Asking a GL renderer would load
// the whole GL stack (tens of megabytes and a tenth of a second) only to find,
// on a machine without one, a software GL slower than SDL's own software
// renderer; on Linux a card shows as a render node of the kernel's DRM.
bool has_gpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

SdlWindow::SdlWindow(const ImageCatalogue& images) {
  const bool software = !has_gpu();
  // Otherwise the software renderer's framebuffer goes through OpenGL, and a plain clear costs most of a
  // core.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow("Dakon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                 kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), kDefaultWidth / 4, kDefaultHeight / 4);
  if (!software) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
  drawer_ = std::make_unique<SdlDrawer>(renderer_.get(), images, data_folder() + "images/", game_fonts(),
                                        Rasters::ahead);
}

// The members go in the reverse order of their making: the drawer's textures before their renderer.
SdlWindow::~SdlWindow() = default;

DisplaySize SdlWindow::display() const {
  DisplaySize size;
  if (SDL_GetRendererOutputSize(renderer_.get(), &size.w, &size.h) != 0) return DisplaySize{};
  return size;
}

void SdlWindow::power_saving(bool on) {
  if (on) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

void SdlWindow::window_size(int& w, int& h) const { SDL_GetWindowSize(window_.get(), &w, &h); }

void SdlWindow::present(const DrawList& frame, const DrawList& overlay) {
  const DisplaySize size = display();
  // Named ahead even by a frame that is not drawn again: a still screen still readies its next one.
  drawer_->prepare(frame.ahead, view_, size);
  if (shown_valid_ && looks_same(frame, shown_frame_) && looks_same(overlay, shown_overlay_) &&
      view_ == shown_view_ && size.w == shown_display_.w && size.h == shown_display_.h &&
      !drawer_->has_better())
    return;
  drawer_->draw_frame(frame, view_, size);
  drawer_->draw_overlay(overlay);
  SDL_RenderPresent(renderer_.get());
  shown_frame_ = frame;
  shown_overlay_ = overlay;
  shown_view_ = view_;
  shown_display_ = size;
  shown_valid_ = true;
}

}  // namespace dakon
