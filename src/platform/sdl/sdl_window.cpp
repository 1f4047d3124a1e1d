#include "platform/sdl/sdl_window.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace dakon {
namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 752;

// OpenGL drivers that draw on the processor: slower here than SDL's own software renderer.
bool is_software_gl(const char* name) {
  return !name || std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
         std::strstr(name, "Software");
}

// Whether an accelerated renderer runs on a real GPU, asked of a hidden
// window before the real one is made: the software path needs a hint set
// before its window exists.
bool has_gpu() {
#ifdef __ANDROID__
  return true;  // one window only, and always a GPU
#else
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool gpu = false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    gpu = !(info.flags & SDL_RENDERER_SOFTWARE);
    if (gpu && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
      // The renderer's GL context is current: ask the driver's name.
      using GetString = const unsigned char* (*)(unsigned int);
      constexpr unsigned int kGlRenderer = 0x1F01;
      void* address = SDL_GL_GetProcAddress("glGetString");
      GetString get_string = nullptr;
      static_assert(sizeof get_string == sizeof address);
      std::memcpy(&get_string, &address, sizeof address);
      const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
      gpu = !is_software_gl(name);
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return gpu;
#endif
}

}  // namespace

SdlWindow::SdlWindow(const ImageCatalogue& images) {
  const bool software = !has_gpu();
  // Otherwise the software renderer's framebuffer goes through OpenGL, and a plain clear costs most of a
  // core.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Dakon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                             kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kDefaultWidth / 4, kDefaultHeight / 4);
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("no renderer: " + error);
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_, images);
}

SdlWindow::~SdlWindow() {
  drawer_.reset();  // its textures go before their renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

DisplaySize SdlWindow::display() const {
  DisplaySize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.w, &size.h) != 0) return DisplaySize{};
  return size;
}

void SdlWindow::power_saving(bool on) {
  if (on) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

void SdlWindow::window_size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void SdlWindow::present(const DrawList& frame, const DrawList& overlay) {
  const DisplaySize size = display();
  if (shown_valid_ && frame == shown_frame_ && overlay == shown_overlay_ && view_ == shown_view_ &&
      size.w == shown_display_.w && size.h == shown_display_.h)
    return;
  drawer_->draw_frame(frame, view_, size);
  drawer_->draw_overlay(overlay);
  SDL_RenderPresent(renderer_);
  shown_frame_ = frame;
  shown_overlay_ = overlay;
  shown_view_ = view_;
  shown_display_ = size;
  shown_valid_ = true;
}

}  // namespace dakon
