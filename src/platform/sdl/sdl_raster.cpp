#include "platform/sdl/sdl_raster.h"

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/text_table.h"

namespace dakon {
namespace {

constexpr int kMaxFontPixels = 1024;
// When a face's file is there but cannot be opened, the bold plain face stands in.
constexpr std::size_t kFallbackFont = static_cast<std::size_t>(FontFace::sans_bold);

// Opening and closing a font touch the font library that every thread shares.
std::mutex& font_library() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

SurfaceHandle turned_copy(SDL_Surface* surface) {
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format));
  if (!out) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                static_cast<std::ptrdiff_t>(surface->h - 1 - y) * out->pitch);
    for (int x = 0; x < surface->w; ++x) to[surface->w - 1 - x] = from[x];
  }
  SDL_UnlockSurface(surface);
  return out;
}

OutlineSize outline_size(int font_pixels) {
  const auto part = [&](double share) {
    return std::max(1, static_cast<int>(std::lround(font_pixels * share)));
  };
  // Small words get a rim a little thicker for their size: a single pixel's rim barely reads.
  const int thickness = static_cast<int>(std::lround(1 + font_pixels / 15.0));
  return OutlineSize{thickness, part(1 / 12.0), part(1 / 16.0)};
}

SurfaceHandle outline_of(SDL_Surface* words, const OutlineSize& size, Color ink) {
  const int w = words->w, h = words->h;
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || words->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  std::vector<float> alpha(static_cast<std::size_t>(w) * h);
  SDL_LockSurface(words);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(words->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * words->pitch);
    for (int x = 0; x < w; ++x) alpha[at(x, y)] = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(words);
  // The rim: the words grown by a disc whole to its radius, smoothed over the pixel beyond.
  struct Reach {
    int dx, dy;
    float weight;
  };
  std::vector<Reach> disc;
  const int r = size.thickness;
  for (int dy = -r - 1; dy <= r + 1; ++dy) {
    for (int dx = -r - 1; dx <= r + 1; ++dx) {
      const float weight = std::clamp(
          static_cast<float>(r) + 1.0f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f,
          1.0f);
      if (weight > 0) disc.push_back({dx, dy, weight});
    }
  }
  std::vector<float> rim(alpha.size(), 0.0f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float most = 0;
      for (const Reach& d : disc) {
        const int sx = x + d.dx, sy = y + d.dy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        most = std::max(most, alpha[at(sx, sy)] * d.weight);
      }
      rim[at(x, y)] = most;
    }
  }
  // Its shadow: the rim dropped, and softened by two passes of a box each way.
  std::vector<float> shade(alpha.size(), 0.0f), pass(alpha.size());
  for (int y = size.drop; y < h; ++y)
    for (int x = size.drop; x < w; ++x) shade[at(x, y)] = rim[at(x - size.drop, y - size.drop)];
  const int b = size.blur;
  const float share = 1.0f / static_cast<float>(2 * b + 1);
  for (int round = 0; round < 2; ++round) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -b; k <= b; ++k) sum += shade[at(std::clamp(x + k, 0, w - 1), y)];
        pass[at(x, y)] = sum * share;
      }
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -b; k <= b; ++k) sum += pass[at(x, std::clamp(y + k, 0, h - 1))];
        shade[at(x, y)] = sum * share;
      }
    }
  }
  constexpr float kShadowStrength = 0.55f;
  const std::uint32_t colour = (std::uint32_t{ink.r} << 16) | (std::uint32_t{ink.g} << 8) | ink.b;
  SDL_LockSurface(out.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      const float a = 1 - (1 - rim[at(x, y)]) * (1 - kShadowStrength * shade[at(x, y)]);
      row[x] = (static_cast<std::uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)) << 24) | colour;
    }
  }
  SDL_UnlockSurface(out.get());
  return out;
}

SurfaceHandle quarter_copy(SDL_Surface* surface, bool clockwise) {
  const int w = surface->w, h = surface->h;
  SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, h, w, 32, surface->format->format));
  if (!out) return nullptr;
  SDL_LockSurface(surface);
  // Row by row of the source; a clockwise turn puts its top row down the right edge.
  for (int y = 0; y < h; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    const int column = clockwise ? h - 1 - y : y;
    auto* to = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(column) * 4;
    for (int x = 0; x < w; ++x) {
      const int row = clockwise ? x : w - 1 - x;
      *reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(row) * out->pitch) = from[x];
    }
  }
  SDL_UnlockSurface(surface);
  return out;
}

namespace {

// The smallest rectangle that holds every pixel that is not wholly
// see-through: a copy blends every pixel it covers, seen or not.
SDL_Rect visible_part(SDL_Surface* surface) {
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) == 0) continue;  // ARGB8888: the alpha is the top byte
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(surface);
  if (x1 < 0) return SDL_Rect{0, 0, 1, 1};
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A part of a 32-bit surface, sharing its pixels rather than copying them.
SurfaceHandle part_of(SDL_Surface* surface, const SDL_Rect& part, Uint32 format) {
  auto* first = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(part.y) * surface->pitch +
                static_cast<std::ptrdiff_t>(part.x) * 4;
  return SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(first, part.w, part.h, 32, surface->pitch, format));
}

// The rasterizer's pixels as ARGB8888, in place where they are its usual
// RGBA bytes: a picture's memory is had once, not once for each step.
bool to_argb(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return true;
  if (surface->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t v = row[x];
      row[x] = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
    }
  }
  return true;
}

SurfaceHandle rasterize(const std::string& svg, int w, int h) {
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, w, h) : nullptr;
  if (source) SDL_RWclose(source);
  return SurfaceHandle(surface);
}

// A picture laid on the ground in its own pixels, one row at a time through
// a row's copy: the same blend as onto a new surface, without a second
// picture's memory (at a large display, tens of megabytes). A view of the
// same pixels as RGB888; nothing when a row's copy cannot be had.
SurfaceHandle lay_in_place(SDL_Surface* surface, Color ground) {
  SurfaceHandle laid = part_of(surface, SDL_Rect{0, 0, surface->w, surface->h}, SDL_PIXELFORMAT_RGB888);
  SurfaceHandle row(SDL_CreateRGBSurfaceWithFormat(0, surface->w, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!laid || !row) return nullptr;
  SDL_SetSurfaceBlendMode(row.get(), SDL_BLENDMODE_BLEND);
  const Uint32 fill = SDL_MapRGB(laid->format, ground.r, ground.g, ground.b);
  const auto bytes = static_cast<std::size_t>(surface->w) * 4;
  for (int y = 0; y < surface->h; ++y) {
    auto* line =
        static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::memcpy(row->pixels, line, bytes);
    SDL_Rect at{0, y, surface->w, 1};
    SDL_FillRect(laid.get(), &at, fill);
    SDL_BlitSurface(row.get(), nullptr, laid.get(), &at);
  }
  return laid;
}

// Words of the text table onto a rasterized image, in the frame's language.
void write_caption(SDL_Surface* surface, const Caption& caption, int language, double scale, FontBox& fonts) {
  const std::string words(text(caption.text, language));
  int pixels = static_cast<int>(std::lround(caption.size * scale));
  TTF_Font* f = pixels >= 1 && pixels <= kMaxFontPixels ? fonts.get(caption.face, pixels) : nullptr;
  if (!f) return;
  // Words too wide for their place are set smaller, never cut.
  int w = 0, h = 0;
  if (caption.max_width > 0 && TTF_SizeUTF8(f, words.c_str(), &w, &h) == 0 && w > caption.max_width * scale) {
    pixels = std::max(1, static_cast<int>(pixels * caption.max_width * scale / w));
    f = fonts.get(caption.face, pixels);
    if (!f) return;
  }
  const SDL_Color ink{caption.color.r, caption.color.g, caption.color.b, 255};
  SurfaceHandle words_surface(TTF_RenderUTF8_Blended(f, words.c_str(), ink));
  // A soft dark shadow keeps light words legible on any part of the art.
  SurfaceHandle shadow(
      TTF_RenderUTF8_Blended(f, words.c_str(), SDL_Color{kWordsShade.r, kWordsShade.g, kWordsShade.b, 255}));
  if (!words_surface || !shadow) return;
  const int x = static_cast<int>(std::lround(caption.x * scale)) - words_surface->w / 2;
  const int y = static_cast<int>(std::lround(caption.y * scale)) - words_surface->h / 2;
  const int drop = std::max(1, pixels / 18);
  SDL_Rect at{x + drop, y + drop, 0, 0};
  SDL_SetSurfaceAlphaMod(shadow.get(), 140);
  SDL_BlitSurface(shadow.get(), nullptr, surface, &at);
  at = SDL_Rect{x, y, 0, 0};
  SDL_BlitSurface(words_surface.get(), nullptr, surface, &at);
}

}  // namespace

std::optional<std::string> svg_text(const ImageInfo& image, int frame, const std::string& folder) {
  if (image.generate) return image.generate(frame);
  std::ifstream in(folder + image_file_name(image, frame), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

FontBox::FontBox(const FontFiles& files, bool loud) : files_(files), loud_(loud) {}

FontBox::~FontBox() {
  const std::lock_guard lock(font_library());
  for (Slot& slot : slots_) slot.font.reset();
}

TTF_Font* FontBox::get(FontFace face, int pixels) {
  const auto index = static_cast<std::size_t>(face);
  if (index >= slots_.size()) return nullptr;
  Slot& slot = slots_[index];
  if (!slot.tried) {
    slot.tried = true;
    // A face without a file was named once at start-up; a file that will not open is named here.
    const std::string& path = files_[index];
    if (TTF_WasInit() && !path.empty()) {
      const std::lock_guard lock(font_library());
      slot.font.reset(TTF_OpenFont(path.c_str(), pixels));
    }
    slot.pixels = pixels;
    if (!slot.font && !path.empty() && loud_) {
      SDL_Log("dakon: no font %s (%s)%s", path.c_str(), SDL_GetError(),
              index == kFallbackFont ? "" : "; using the plain bold face");
    }
  }
  // Every later use of a face that would not open goes to the stand-in too, not only the first.
  if (!slot.font && index != kFallbackFont && !files_[index].empty())
    return get(static_cast<FontFace>(kFallbackFont), pixels);
  if (slot.font && slot.pixels != pixels && TTF_SetFontSize(slot.font.get(), pixels) == 0)
    slot.pixels = pixels;
  return slot.pixels == pixels ? slot.font.get() : nullptr;
}

RasterResult make_raster(const RasterJob& job, const std::string& folder, FontBox& fonts) {
  RasterResult result;
  result.job = job;
  result.crop = SDL_Rect{0, 0, job.w, job.h};
  const ImageInfo& image = *job.image;
  const auto svg = svg_text(image, job.frame, folder);
  SurfaceHandle raster = svg ? rasterize(*svg, job.w, job.h) : nullptr;
  if (!raster) return result;
  // In the target's own format: any other takes the renderer's slow path on every copy.
  SurfaceHandle surface;
  if (to_argb(raster.get())) {
    surface = part_of(raster.get(), SDL_Rect{0, 0, raster->w, raster->h}, SDL_PIXELFORMAT_ARGB8888);
    result.pixels = std::move(raster);
  } else {
    surface.reset(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    raster.reset();
  }
  if (!surface) return result;
  for (const Caption& caption : image.captions)
    write_caption(surface.get(), caption, job.frame, job.scale, fonts);
  if (image.on_ground) {
    // Laid on the ground once, it is copied without blending ever after.
    SurfaceHandle laid = result.pixels ? lay_in_place(surface.get(), job.ground) : nullptr;
    if (laid) {
      surface = std::move(laid);
    } else if ((laid = SurfaceHandle(
                    SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_RGB888)))) {
      SDL_FillRect(laid.get(), nullptr, SDL_MapRGB(laid->format, job.ground.r, job.ground.g, job.ground.b));
      SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface.get(), nullptr, laid.get(), nullptr);
      surface = std::move(laid);
      result.pixels.reset();
    }
  } else {
    const SDL_Rect part = visible_part(surface.get());
    if (part.w < job.w || part.h < job.h) {
      if (SurfaceHandle smaller = part_of(surface.get(), part, SDL_PIXELFORMAT_ARGB8888)) {
        // The view shares the pixels of the whole, which are kept as long as it is.
        if (!result.pixels) result.pixels = std::move(surface);
        surface = std::move(smaller);
        result.crop = part;
      }
    }
  }
  if (job.quarter) {
    // A quarter turn more for each copy: the half-turned one is turned three quarters.
    if (job.turned) result.turned = quarter_copy(surface.get(), /*clockwise=*/false);
    surface = quarter_copy(surface.get(), /*clockwise=*/true);
    result.pixels.reset();
  } else if (job.turned) {
    result.turned = turned_copy(surface.get());
  }
  result.surface = std::move(surface);
  return result;
}

RasterWorker::RasterWorker(std::string folder, const FontFiles& fonts, int threads)
    : folder_(std::move(folder)), fonts_(fonts) {
#ifdef __GLIBC__
  // A picture's pixels go back to the system when it is let go: otherwise
  // glibc keeps freed large blocks in each thread's heap, and the memory of
  // every picture ever made stays with the process.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

RasterWorker::~RasterWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RasterWorker::push(const RasterJob& job, bool urgent) {
  {
    const std::lock_guard lock(mutex_);
    (urgent ? urgent_ : ahead_).push_back(job);
  }
  wake_.notify_one();
}

void RasterWorker::hurry(const ImageInfo* image, int frame) {
  const std::lock_guard lock(mutex_);
  for (auto* queue : {&urgent_, &ahead_}) {
    for (auto it = queue->begin(); it != queue->end(); ++it) {
      if (it->image == image && it->frame == frame) {
        const RasterJob job = *it;
        queue->erase(it);
        urgent_.push_front(job);
        return;
      }
    }
  }
}

bool RasterWorker::wait_for(const ImageInfo* image, int frame, std::chrono::steady_clock::time_point until) {
  const auto same = [&](const RasterJob& job) { return job.image == image && job.frame == frame; };
  std::unique_lock lock(mutex_);
  return progress_.wait_until(lock, until, [&] {
    return std::none_of(busy_.begin(), busy_.end(), same) &&
           std::none_of(urgent_.begin(), urgent_.end(), same) &&
           std::none_of(ahead_.begin(), ahead_.end(), same);
  });
}

std::vector<RasterResult> RasterWorker::finished() {
  const std::lock_guard lock(mutex_);
  std::vector<RasterResult> out = std::move(done_);
  done_.clear();
  return out;
}

void RasterWorker::wait_idle() {
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return urgent_.empty() && ahead_.empty() && busy_.empty(); });
}

bool RasterWorker::wait_idle_until(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(mutex_);
  return progress_.wait_until(lock, until,
                              [&] { return urgent_.empty() && ahead_.empty() && busy_.empty(); });
}

void RasterWorker::run() {
  FontBox fonts(fonts_, /*loud=*/false);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !urgent_.empty() || !ahead_.empty(); });
    if (stopping_) return;
    auto& queue = urgent_.empty() ? ahead_ : urgent_;
    const RasterJob job = queue.front();
    queue.pop_front();
    busy_.push_back(job);
    lock.unlock();
    RasterResult result = make_raster(job, folder_, fonts);
    lock.lock();
    done_.push_back(std::move(result));
    busy_.erase(std::find_if(busy_.begin(), busy_.end(), [&](const RasterJob& j) {
      return j.image == job.image && j.frame == job.frame && j.w == job.w && j.h == job.h;
    }));
    progress_.notify_all();
#ifdef __GLIBC__
    if (urgent_.empty() && ahead_.empty()) {
      // A burst of pictures leaves the small blocks of their drawing free in
      // this thread's heap, in pages glibc keeps: they go back to the system.
      lock.unlock();
      malloc_trim(0);
      lock.lock();
    }
#endif
  }
}

}  // namespace dakon
