#include "platform/sdl/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/text_table.h"

namespace dakon {
namespace {

// Texts kept between frames; beyond this, the ones not drawn this frame go.
constexpr std::size_t kTextCacheLimit = 512;
// Nothing the game draws needs a larger texture; it bounds a runaway scale.
constexpr int kMaxTextureSide = 8192;
constexpr int kMaxFontPixels = 1024;
constexpr int kShadeTileSide = 1024;
// Pictures made again at the size they are shown at, kept while used.
constexpr std::size_t kSizedLimit = 96;
// Art is rasterized at the display's scale up to this, and stretched beyond,
// so that a huge window cannot fill the memory with textures.
constexpr double kMaxRasterScale = 2.0;

// When a face's file is there but cannot be opened, the bold plain face stands in.
constexpr std::size_t kFallbackFont = static_cast<std::size_t>(FontFace::sans_bold);

// The artwork of one frame as SVG text: made by code, or read from its file.
std::optional<std::string> svg_text(const ImageInfo& image, int frame, const std::string& folder) {
  if (image.generate) return image.generate(frame);
  std::ifstream in(folder + image_file_name(image, frame), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of a width="…" or height="…" attribute of the <svg> tag.
std::optional<double> svg_size(const std::string& svg, const char* attribute) {
  const auto tag = svg.find("<svg");
  if (tag == std::string::npos) return std::nullopt;
  const auto end = svg.find('>', tag);
  const std::string head = svg.substr(tag, end - tag);
  const std::string key = std::string(" ") + attribute + "=\"";
  const auto at = head.find(key);
  if (at == std::string::npos) return std::nullopt;
  try {
    return std::stod(head.substr(at + key.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whether a rotation is a whole half turn (player 2's elements), drawn from a
// turned copy of the texture: the software renderer turns pictures slowly.
bool half_turn(double degrees) {
  const double turns = std::fmod(std::fabs(degrees), 360.0);
  return std::fabs(turns - 180.0) < 1e-9;
}
bool no_turn(double degrees) { return std::fmod(std::fabs(degrees), 360.0) < 1e-9; }

// A copy of a 32-bit surface turned by half a turn.
SDL_Surface* turned_copy(SDL_Surface* surface) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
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

// Multiplies every pixel's own alpha by `alpha` (ARGB8888).
void bake_alpha(SDL_Surface* surface, std::uint8_t alpha) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const std::uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
      row[x] = (row[x] & 0x00ffffffu) | (a << 24);
    }
  }
  SDL_UnlockSurface(surface);
}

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

SDL_Surface* part_of(SDL_Surface* surface, const SDL_Rect& part) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, surface->format->format);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_Rect from = part;
  SDL_BlitSurface(surface, &from, out, nullptr);
  return out;
}

SDL_Surface* rasterize(const std::string& svg, int w, int h) {
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, w, h) : nullptr;
  if (source) SDL_RWclose(source);
  return surface;
}

std::uint8_t alpha_of(double opacity) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
}

// How far along the text's box its anchor lies.
double anchor_share(Align align) {
  switch (align) {
    case Align::start:
      return 0;
    case Align::center:
      return 0.5;
    case Align::end:
      return 1;
  }
  return 0.5;
}

int wrapped_align(Align align) {
  switch (align) {
    case Align::start:
      return TTF_WRAPPED_ALIGN_LEFT;
    case Align::end:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case Align::center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// The display rectangle of the fitted view, on whole pixels.
SDL_Rect view_pixels(const View& view, const ViewFit& fit) {
  const int x0 = static_cast<int>(std::lround(fit.offset_x));
  const int y0 = static_cast<int>(std::lround(fit.offset_y));
  const int x1 = static_cast<int>(std::lround(fit.offset_x + view.w * fit.scale));
  const int y1 = static_cast<int>(std::lround(fit.offset_y + view.h * fit.scale));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<std::string> check_images(const ImageCatalogue& images, const std::string& images_folder,
                                      bool rasterize_all) {
  std::vector<std::string> problems;
  for (const ImageInfo& image : images.images()) {
    // Art made by code is checked by its tests; at start-up only the files are.
    if (image.generate && !rasterize_all) continue;
    for (int frame = 0; frame < image.frames; ++frame) {
      const std::string what = std::string(image.name) + " frame " + std::to_string(frame);
      const std::string file =
          image.generate ? "(made by code)" : images_folder + image_file_name(image, frame);
      const auto svg = svg_text(image, frame, images_folder);
      if (!svg) {
        problems.push_back(what + ": no file " + file);
        continue;
      }
      const auto w = svg_size(*svg, "width"), h = svg_size(*svg, "height");
      if (!w || !h || *w != image.width || *h != image.height) {
        problems.push_back(what + ": " + file + " is not " + std::to_string(static_cast<int>(image.width)) +
                           " x " + std::to_string(static_cast<int>(image.height)));
        continue;
      }
      if (!rasterize_all) continue;
      SDL_Surface* surface = rasterize(*svg, 8, 8);
      if (!surface) problems.push_back(what + ": " + file + " cannot be read as SVG");
      SDL_FreeSurface(surface);
    }
  }
  return problems;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const ImageCatalogue& images, const std::string& images_folder,
                     const FontFiles& fonts)
    : renderer_(renderer), images_(images), font_files_(fonts), image_folder_(images_folder) {}

SdlDrawer::~SdlDrawer() {
  for (auto& [key, entry] : texts_) release(entry);
  for (auto& [key, entry] : textures_) release(entry);
  for (auto& [key, entry] : shades_) release(entry);
  for (auto& [key, entry] : sized_) release(entry);
  // Fonts belong to TTF, which may already be shut down if the owner got the order wrong.
  if (TTF_WasInit()) {
    for (FontSlot& slot : fonts_) {
      if (slot.font) TTF_CloseFont(slot.font);
    }
  }
}

void SdlDrawer::draw_frame(const DrawList& list, const View& view, DisplaySize display) {
  ++frame_;
  ground_ = list.clear;
  const ViewFit fit = fit_view(view, display);
  const SDL_Rect shown = view_pixels(view, fit);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The bars beside the view are black; where the view fills the display
  // there are none, and one fill of the ground does.
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  if (shown.x > 0 || shown.y > 0 || shown.w < out_w || shown.h < out_h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(renderer_, &shown);
  // Nothing spills into the bars, whatever a controller places off the view.
  SDL_RenderSetClipRect(renderer_, &shown);
  draw_commands(list, view, fit);
  SDL_RenderSetClipRect(renderer_, nullptr);
  forget_old_texts();
}

void SdlDrawer::draw_overlay(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  draw_commands(list, View{0, 0, static_cast<double>(w), static_cast<double>(h)}, ViewFit{});
}

void SdlDrawer::draw_commands(const DrawList& list, const View& view, const ViewFit& fit) {
  for (const DrawCommand& command : list.commands) {
    std::visit([&](const auto& c) { draw(c, view, fit); }, command);
  }
}

void SdlDrawer::draw(const DrawRect& rect, const View& view, const ViewFit& fit) {
  const std::uint8_t alpha = alpha_of(rect.opacity);
  if (alpha == 0) return;
  const Point a = fit.to_display({rect.x, rect.y}, view);
  const Point b = fit.to_display({rect.x + rect.w, rect.y + rect.h}, view);
  const SDL_FRect area{static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
                       static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y))};
  if (alpha == 255) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, rect.color.r, rect.color.g, rect.color.b, 255);
    SDL_RenderFillRectF(renderer_, &area);
    return;
  }
  // A see-through rectangle is copied from a tile of its colour without an
  // alpha channel: the software renderer blends that several times faster
  // than it fills a blended rectangle (or copies a tile with a colour or an
  // alpha channel of its own).
  const Texture* tile = shade_tile(rect.color);
  if (!tile) return;
  SDL_SetTextureAlphaMod(tile->texture, alpha);
  for (float y = area.y; y < area.y + area.h; y += static_cast<float>(tile->h)) {
    for (float x = area.x; x < area.x + area.w; x += static_cast<float>(tile->w)) {
      const SDL_FRect part{x, y, std::min(static_cast<float>(tile->w), area.x + area.w - x),
                           std::min(static_cast<float>(tile->h), area.y + area.h - y)};
      const SDL_Rect source{0, 0, static_cast<int>(std::ceil(part.w)), static_cast<int>(std::ceil(part.h))};
      SDL_RenderCopyF(renderer_, tile->texture, &source, &part);
    }
  }
}

const SdlDrawer::Texture* SdlDrawer::shade_tile(Color color) {
  const std::uint32_t key = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
  Texture& tile = shades_[key];
  if (tile.texture) return &tile;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // As large as the picture, up to a tile that keeps a huge window's memory in bounds.
  w = std::clamp(w, 64, kShadeTileSide);
  h = std::clamp(h, 64, kShadeTileSide);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
  tile.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!tile.texture) return nullptr;
  SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
  tile.w = w;
  tile.h = h;
  return &tile;
}

void SdlDrawer::copy(const Texture& t, const SDL_FRect& area, double rotation, SDL_FPoint pivot, int flip) {
  // A texture may hold only the visible part of its picture: its place within
  // the whole, mirrored along with the picture where it is turned or flipped.
  const float kx = area.w / static_cast<float>(t.full_w), ky = area.h / static_cast<float>(t.full_h);
  const bool half = flip == SDL_FLIP_NONE && half_turn(rotation) && t.turned;
  const bool mirror_x = half || (flip & SDL_FLIP_HORIZONTAL), mirror_y = half || (flip & SDL_FLIP_VERTICAL);
  const float cx = static_cast<float>(mirror_x ? t.full_w - t.crop.x - t.crop.w : t.crop.x);
  const float cy = static_cast<float>(mirror_y ? t.full_h - t.crop.y - t.crop.h : t.crop.y);
  const float cw = static_cast<float>(t.crop.w) * kx, ch = static_cast<float>(t.crop.h) * ky;
  if (flip == SDL_FLIP_NONE && no_turn(rotation)) {
    const SDL_FRect part{area.x + cx * kx, area.y + cy * ky, cw, ch};
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &part);
  } else if (half) {
    // Turned about the pivot, the box lands mirrored across it.
    const float x = area.x + 2 * pivot.x - area.w, y = area.y + 2 * pivot.y - area.h;
    const SDL_FRect part{x + cx * kx, y + cy * ky, cw, ch};
    SDL_RenderCopyF(renderer_, t.turned, nullptr, &part);
  } else {
    const SDL_FRect part{area.x + cx * kx, area.y + cy * ky, cw, ch};
    const SDL_FPoint about{pivot.x - cx * kx, pivot.y - cy * ky};
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &part, rotation, &about,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlDrawer::draw(const DrawText& text, const View& view, const ViewFit& fit) {
  const std::uint8_t alpha = alpha_of(text.opacity);
  if (alpha == 0 || text.text.empty()) return;
  // Rendered at the size it is shown, so it stays sharp on any display.
  const int pixels = static_cast<int>(std::lround(text.font.size * std::abs(text.scale) * fit.scale));
  if (pixels < 1 || pixels > kMaxFontPixels) return;
  if (text.shadow) {
    // The same words in dark ink, a little down and to the right as the light falls.
    DrawText under = text;
    under.shadow = false;
    under.color = Color{20, 8, 2};
    under.opacity = text.opacity * 0.65;
    const double drop = std::max(1.0, pixels / 16.0) / fit.scale;
    const double turn = text.rotation * std::numbers::pi / 180;
    under.x += drop * (std::cos(turn) - std::sin(turn));
    under.y += drop * (std::sin(turn) + std::cos(turn));
    draw(under, view, fit);
  }
  const Texture* t =
      text_texture(text.text, text.font.face, pixels, text.align_x, text.color, half_turn(text.rotation));
  if (!t) return;
  const Point anchor = fit.to_display({text.x, text.y}, view);
  const double ax = anchor_share(text.align_x) * t->w;
  const double ay = anchor_share(text.align_y) * t->h;
  const SDL_FRect area{static_cast<float>(anchor.x - ax), static_cast<float>(anchor.y - ay),
                       static_cast<float>(t->w), static_cast<float>(t->h)};
  const SDL_FPoint pivot{static_cast<float>(ax), static_cast<float>(ay)};
  alpha_mod(*t, alpha);
  copy(*t, area, text.rotation, pivot, SDL_FLIP_NONE);
}

void SdlDrawer::alpha_mod(const Texture& t, std::uint8_t alpha) {
  SDL_SetTextureAlphaMod(t.texture, alpha);
  if (t.turned) SDL_SetTextureAlphaMod(t.turned, alpha);
}

void SdlDrawer::draw(const DrawImage& image, const View& view, const ViewFit& fit) {
  const std::uint8_t alpha = alpha_of(image.opacity);
  if (alpha == 0 || image.scale_x == 0 || image.scale_y == 0) return;
  const ImageInfo* info = images_.find(image.image);
  if (!info || image.frame < 0 || image.frame >= info->frames) {
    tell_once(std::string(image.image) + " frame " + std::to_string(image.frame) +
              " is not in the catalogue");
    return;
  }
  const bool flipped = image.scale_x < 0 || image.scale_y < 0;
  const Texture* t = image_texture(*info, image.frame, fit.scale, !flipped && half_turn(image.rotation));
  const double sx = std::abs(image.scale_x) * fit.scale;
  const double sy = std::abs(image.scale_y) * fit.scale;
  // A negative scale mirrors the picture about its origin.
  const double left_of_origin = image.scale_x > 0 ? info->origin_x : info->width - info->origin_x;
  const double above_origin = image.scale_y > 0 ? info->origin_y : info->height - info->origin_y;
  const Point at = fit.to_display({image.x, image.y}, view);
  const SDL_FRect area{static_cast<float>(at.x - left_of_origin * sx),
                       static_cast<float>(at.y - above_origin * sy), static_cast<float>(info->width * sx),
                       static_cast<float>(info->height * sy)};
  const SDL_FPoint pivot{static_cast<float>(left_of_origin * sx), static_cast<float>(above_origin * sy)};
  const int flip =
      (image.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (image.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (!t) {
    // Art that cannot be drawn shows as a red box where it belongs, never as nothing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 142, 27, 19, alpha_of(image.opacity * 0.7));
    SDL_RenderFillRectF(renderer_, &area);
    return;
  }
  // A picture shown at another size than it was made at, or see-through, is
  // made again at that size and opacity once they have held for two frames:
  // the software renderer stretches a blended picture, or fades one, several
  // times slower than it copies it.
  const int w = static_cast<int>(std::lround(area.w)), h = static_cast<int>(std::lround(area.h));
  // Past the raster cap a picture is stretched, as the cap means it to be.
  const bool resized =
      fit.scale <= kMaxRasterScale && (std::abs(area.w - static_cast<float>(t->full_w)) > 0.5f ||
                                       std::abs(area.h - static_cast<float>(t->full_h)) > 0.5f);
  const bool faded = alpha < 255 && !t->ground;
  std::uint8_t fade = alpha;
  if (resized || faded) {
    if (const Texture* v = variant(*info, image.frame, *t, resized ? w : t->full_w, resized ? h : t->full_h,
                                   faded ? alpha : std::uint8_t{255})) {
      t = v;
      if (faded) fade = 255;
    }
  }
  alpha_mod(*t, fade);
  copy(*t, area, image.rotation, pivot, flip);
}

const SdlDrawer::Texture* SdlDrawer::variant(const ImageInfo& image, int frame, const Texture& base, int w,
                                             int h, std::uint8_t alpha) {
  if (!base.surface || w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide) return nullptr;
  const SizedKey key{&image, frame, w, h, alpha};
  auto found = sized_.find(key);
  if (found != sized_.end()) {
    found->second.last_used = frame_;
    if (base.turned) make_turned(found->second);
    return found->second.texture ? &found->second : nullptr;
  }
  // A size or a fade still easing is drawn as it goes; one that holds is made.
  auto& wanted = wanted_[{&image, frame}];
  const std::tuple<int, int, int> asked{w, h, alpha};
  const bool held = wanted == asked;
  wanted = asked;
  if (!held) return nullptr;
  const double kx = static_cast<double>(w) / base.full_w, ky = static_cast<double>(h) / base.full_h;
  Texture sized;
  sized.full_w = w;
  sized.full_h = h;
  sized.ground = base.ground;
  sized.crop = SDL_Rect{static_cast<int>(std::lround(base.crop.x * kx)),
                        static_cast<int>(std::lround(base.crop.y * ky)),
                        std::max(1, static_cast<int>(std::lround(base.crop.w * kx))),
                        std::max(1, static_cast<int>(std::lround(base.crop.h * ky)))};
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, sized.crop.w, sized.crop.h, 32, base.surface->format->format);
  const bool same_size = sized.crop.w == base.surface->w && sized.crop.h == base.surface->h;
  // The pixels as they are, not blended onto the empty new surface.
  SDL_SetSurfaceBlendMode(base.surface, SDL_BLENDMODE_NONE);
  const bool made =
      surface && (same_size ? SDL_BlitSurface(base.surface, nullptr, surface, nullptr) == 0
                            : SDL_SoftStretchLinear(base.surface, nullptr, surface, nullptr) == 0);
  if (made && alpha < 255) bake_alpha(surface, alpha);
  if (made) sized.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (sized.texture) {
    sized.surface = surface;
    sized.w = sized.crop.w;
    sized.h = sized.crop.h;
    SDL_SetTextureBlendMode(sized.texture, base.ground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sized.texture, SDL_ScaleModeLinear);
    if (base.turned) make_turned(sized);
  } else {
    SDL_FreeSurface(surface);
  }
  sized.last_used = frame_;
  if (sized_.size() >= kSizedLimit) forget_old_sizes();
  return sized_.emplace(key, sized).first->second.texture ? &sized_[key] : nullptr;
}

void SdlDrawer::forget_old_sizes() {
  for (auto it = sized_.begin(); it != sized_.end();) {
    if (frame_ - it->second.last_used > 60) {
      release(it->second);
      it = sized_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlDrawer::write_caption(SDL_Surface* surface, const Caption& caption, int language, double scale) {
  const std::string words(text(caption.text, language));
  int pixels = static_cast<int>(std::lround(caption.size * scale));
  TTF_Font* f = pixels >= 1 && pixels <= kMaxFontPixels ? font(caption.face, pixels) : nullptr;
  if (!f) return;
  // Words too wide for their place are set smaller, never cut.
  int w = 0, h = 0;
  if (caption.max_width > 0 && TTF_SizeUTF8(f, words.c_str(), &w, &h) == 0 && w > caption.max_width * scale) {
    pixels = std::max(1, static_cast<int>(pixels * caption.max_width * scale / w));
    f = font(caption.face, pixels);
    if (!f) return;
  }
  const SDL_Color ink{caption.color.r, caption.color.g, caption.color.b, 255};
  SDL_Surface* words_surface = TTF_RenderUTF8_Blended(f, words.c_str(), ink);
  // A soft dark shadow keeps light words legible on any part of the art.
  SDL_Surface* shadow = TTF_RenderUTF8_Blended(f, words.c_str(), SDL_Color{20, 8, 2, 255});
  if (words_surface && shadow) {
    const int x = static_cast<int>(std::lround(caption.x * scale)) - words_surface->w / 2;
    const int y = static_cast<int>(std::lround(caption.y * scale)) - words_surface->h / 2;
    const int drop = std::max(1, pixels / 18);
    SDL_Rect at{x + drop, y + drop, 0, 0};
    SDL_SetSurfaceAlphaMod(shadow, 140);
    SDL_BlitSurface(shadow, nullptr, surface, &at);
    at = SDL_Rect{x, y, 0, 0};
    SDL_BlitSurface(words_surface, nullptr, surface, &at);
  }
  SDL_FreeSurface(shadow);
  SDL_FreeSurface(words_surface);
}

void SdlDrawer::tell_once(const std::string& problem) {
  if (told_.insert(problem).second) SDL_Log("dakon: %s", problem.c_str());
}

TTF_Font* SdlDrawer::font(FontFace face, int pixels) {
  const auto index = static_cast<std::size_t>(face);
  if (index >= fonts_.size()) return nullptr;
  FontSlot& slot = fonts_[index];
  if (!slot.tried) {
    slot.tried = true;
    // A face without a file was named once at start-up; a file that will not open is named here.
    const std::string& path = font_files_[index];
    slot.font = TTF_WasInit() && !path.empty() ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
    slot.pixels = pixels;
    if (!slot.font && !path.empty()) {
      SDL_Log("dakon: no font %s (%s)%s", path.c_str(), SDL_GetError(),
              index == kFallbackFont ? "" : "; using the plain bold face");
    }
  }
  // Every later use of a face that would not open goes to the stand-in too, not only the first.
  if (!slot.font && index != kFallbackFont && !font_files_[index].empty())
    return font(static_cast<FontFace>(kFallbackFont), pixels);
  if (slot.font && slot.pixels != pixels && TTF_SetFontSize(slot.font, pixels) == 0) slot.pixels = pixels;
  return slot.pixels == pixels ? slot.font : nullptr;
}

const SdlDrawer::Texture* SdlDrawer::text_texture(const std::string& text, FontFace face, int pixels,
                                                  Align lines, Color color, bool turned) {
  const TextKey key{text, static_cast<int>(face), pixels, static_cast<int>(lines), color.r, color.g, color.b};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = font(face, pixels);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, wrapped_align(lines));
    const SDL_Color c{color.r, color.g, color.b, 255};
    // Line breaks in the text are kept; nothing else wraps.
    SDL_Surface* surface = text.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(f, text.c_str(), c)
                               : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0);
    if (!surface) return nullptr;
    Texture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = entry.full_w = surface->w;
    entry.h = entry.full_h = surface->h;
    entry.crop = SDL_Rect{0, 0, surface->w, surface->h};
    entry.surface = surface;
    if (!entry.texture) {
      SDL_FreeSurface(surface);
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Drawn 1:1 unless turned, and a turned text wants smooth edges.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    it = texts_.emplace(key, entry).first;
  }
  if (turned) make_turned(it->second);
  it->second.last_used = frame_;
  return &it->second;
}

const SdlDrawer::Texture* SdlDrawer::image_texture(const ImageInfo& image, int frame, double display_scale,
                                                   bool turned) {
  const double scale = std::min(display_scale, kMaxRasterScale);
  Texture& entry = textures_[{&image, frame}];
  if (entry.scale == scale && (!image.on_ground || entry.ground_color == ground_)) {
    if (!entry.texture) return nullptr;
    if (turned) make_turned(entry);
    return &entry;
  }
  release(entry);
  entry.scale = scale;
  entry.ground_color = ground_;
  const int w = std::clamp(static_cast<int>(std::lround(image.width * scale)), 1, kMaxTextureSide);
  const int h = std::clamp(static_cast<int>(std::lround(image.height * scale)), 1, kMaxTextureSide);
  // Rasterized once at the display's scale (again only when that changes):
  // scaling a large texture every frame costs far more than drawing it 1:1.
  const auto svg = svg_text(image, frame, image_folder_);
  SDL_Surface* raster = svg ? rasterize(*svg, w, h) : nullptr;
  // In the target's own format: any other takes the renderer's slow path on every copy.
  SDL_Surface* surface = raster ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(raster);
  if (surface) {
    for (const Caption& caption : image.captions) write_caption(surface, caption, frame, scale);
  }
  entry.crop = SDL_Rect{0, 0, w, h};
  entry.ground = image.on_ground;
  if (surface && image.on_ground) {
    // Laid on the ground once, it is copied without blending ever after.
    SDL_Surface* laid = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (laid) {
      SDL_FillRect(laid, nullptr, SDL_MapRGB(laid->format, ground_.r, ground_.g, ground_.b));
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, laid, nullptr);
      SDL_FreeSurface(surface);
      surface = laid;
    }
  } else if (surface) {
    const SDL_Rect part = visible_part(surface);
    if (part.w < w || part.h < h) {
      if (SDL_Surface* smaller = part_of(surface, part)) {
        SDL_FreeSurface(surface);
        surface = smaller;
        entry.crop = part;
      }
    }
  }
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  entry.texture = texture;
  entry.surface = texture ? surface : nullptr;
  if (!texture) SDL_FreeSurface(surface);
  entry.w = entry.full_w = w;
  entry.h = entry.full_h = h;
  if (!texture) {
    tell_once(std::string(image.name) + " frame " + std::to_string(frame) + " cannot be drawn from " +
              (image.generate ? std::string("its code") : image_folder_ + image_file_name(image, frame)));
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, image.on_ground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (turned) make_turned(entry);
  return &entry;
}

void SdlDrawer::make_turned(Texture& t) {
  if (t.turned || !t.surface) return;
  SDL_Surface* turned = turned_copy(t.surface);
  if (!turned) return;
  t.turned = SDL_CreateTextureFromSurface(renderer_, turned);
  SDL_FreeSurface(turned);
  if (!t.turned) return;
  SDL_SetTextureBlendMode(t.turned, t.ground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.turned, SDL_ScaleModeLinear);
}

void SdlDrawer::release(Texture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.turned) SDL_DestroyTexture(t.turned);
  SDL_FreeSurface(t.surface);
  t.texture = t.turned = nullptr;
  t.surface = nullptr;
}

void SdlDrawer::forget_old_texts() {
  if (texts_.size() <= kTextCacheLimit) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.last_used == frame_) {
      ++it;
    } else {
      release(it->second);
      it = texts_.erase(it);
    }
  }
}

}  // namespace dakon
