#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace dakon {

#ifndef __EMSCRIPTEN__
extern const std::string_view kWindowIconSvg;
#endif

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

// Docks, task bars and window switchers show it from 16 to 128 pixels; the
// largest is drawn, and they scale it down.
constexpr int kIconSize = 128;

void set_icon([[maybe_unused]] SDL_Window* window) {
#ifndef __EMSCRIPTEN__
  SDL_RWops* svg = SDL_RWFromConstMem(kWindowIconSvg.data(), static_cast<int>(kWindowIconSvg.size()));
  SDL_Surface* icon = svg ? IMG_LoadSizedSVG_RW(svg, kIconSize, kIconSize) : nullptr;
  if (svg) SDL_RWclose(svg);
  if (!icon) {
    SDL_Log("dakon: no window icon (%s)", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#endif
}

}  // namespace

SdlWindow::SdlWindow(const ImageCatalogue& images, bool fullscreen) {
  const bool software = !has_gpu();
  // Otherwise the software renderer's framebuffer goes through OpenGL, and a plain clear costs most of a
  // core.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Made at the windowed size even when it starts fullscreen, which is the size it leaves fullscreen to.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("Dakon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                 kDefaultHeight, flags));
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), kDefaultWidth / 4, kDefaultHeight / 4);
  set_icon(window_.get());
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

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlWindow::set_fullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    SDL_Log("dakon: the window could not %s fullscreen (%s)", on ? "go" : "leave", SDL_GetError());
    return false;
  }
  // The window's picture is made anew at its new size.
  invalidate();
  return true;
}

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

std::optional<bool> read_fullscreen_choice(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::optional<bool> choice;
  // Two short lines; a file grown far past that is none of ours.
  int lines = 0;
  for (std::string line; !choice && ++lines <= 16 && std::getline(in, line);) {
    std::erase_if(line, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    if (line == "fullscreen=1") choice = true;
    if (line == "fullscreen=0") choice = false;
  }
  return choice;
}

bool write_fullscreen_choice(const std::filesystem::path& file, bool fullscreen) {
  // Written beside and renamed over, so that a file is whole or not there.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << "[window]\nfullscreen = " << (fullscreen ? 1 : 0) << "\n";
    out.close();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (!error) return true;
  std::filesystem::remove(temp, error);
  return false;
}

}  // namespace dakon
