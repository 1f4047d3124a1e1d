#include "platform/sdl/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

#include "platform/sdl/still_pixels.h"

namespace dakon {
namespace {

// Texts kept between frames; beyond this, the ones not drawn this frame go.
constexpr std::size_t kTextCacheLimit = 512;
// Nothing the game draws needs a larger texture; it bounds a runaway scale.
constexpr int kMaxTextureSide = 8192;
constexpr int kMaxFontPixels = 1024;
constexpr int kShadeTileSide = 256;
// Art is rasterized at the display's own scale up to a 4K display's; on a
// larger display, whose own picture alone takes a hundred megabytes and
// more, at twice the canvas's and stretched, so that the memory holds.
constexpr double kFourK = 2160.0 / 752.0;
double raster_scale(double display_scale) { return display_scale <= kFourK ? display_scale : 2.0; }
// There, where every picture is stretched anyway, none is rasterized larger
// than this many pixels: the table and the board would otherwise take tens
// of megabytes each, and as much again for a moment while each is made.
constexpr double kMostStretchedPixels = 1.5e6;
// The pixels per image unit a picture is rasterized at, for `k` wanted.
double capped_scale(const ImageInfo& image, double k, double display_scale) {
  if (display_scale <= kFourK) return k;
  const double pixels = image.width * image.height * k * k;
  return pixels > kMostStretchedPixels ? k * std::sqrt(kMostStretchedPixels / pixels) : k;
}
// The kept picture of the frame is had up to a 4K display; beyond, its
// memory would pass a whole frame's worth of art.
constexpr long kMaxLayerPixels = 3840L * 2160L;
// A raster this far from the size it is shown at is made again even while that size still eases.
constexpr double kFarOff = 0.15;
// Past a 4K display, a raster this near the size wanted serves once that size holds.
constexpr double kNearEnough = 0.05;
// Pictures neither drawn nor named ahead for this many frames are let go.
constexpr long kForgetAfter = 30;
// A frame whose changes cover more of the view than this is drawn afresh, not mended.
constexpr double kMendShare = 0.5;
// The pixels of rasters held at most: beyond, what was drawn least lately
// goes, and nothing more is made ahead.
constexpr long kRasterBudget = 40L << 20;
// Past a 4K display the screen's own picture takes most of the memory, and the budget is smaller.
constexpr long kLargeDisplayBudget = 20L << 20;
// A stretched copy only stands in while its picture is made at the size it
// is shown at (or, past a 4K display, for the memory): it is sampled, not
// smoothed, since a smoothed, blended stretch is first made whole at its
// full size off screen, several times slower.
// The longest a frame waits for the pictures it shows that are not made yet.
constexpr std::chrono::milliseconds kMostWait{12};
// The most a copy turned by the renderer may take for its moment's pictures.
constexpr double kMostTurnBytes = 16 << 20;
// Changed places kept apart before they are taken as one.
constexpr std::size_t kMostDirty = 12;
// A still run stands in for its pictures only where it covers this much of the view.
constexpr double kStillShare = 0.25;
// Drawn with this much more of the canvas each way than the view shows, so
// that a zoom out shows it whole until it is drawn again at the new scale.
constexpr double kStillMargin = 0.1;
// Drawn again for pictures made since at most this often, as a burst of them comes in.
constexpr long kStillRemakeEvery = 10;
// A still run's texture is kept this long after its last use, for the next step of a zoom.
constexpr long kSpareFor = 300;

bool half_turn(double degrees) {
  const double turns = std::fmod(std::fabs(degrees), 360.0);
  return std::fabs(turns - 180.0) < 1e-9;
}
bool no_turn(double degrees) { return std::fmod(std::fabs(degrees), 360.0) < 1e-9; }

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

int to_pixels(double units, double scale) {
  return std::clamp(static_cast<int>(std::lround(units * scale)), 1, kMaxTextureSide);
}

// The whole pixels a float rectangle touches, within the clip.
SDL_Rect touched(const SDL_FRect& r, const SDL_Rect& clip) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  const SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect out{};
  if (!SDL_IntersectRect(&whole, &clip, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

// The box a rectangle turned about a point sweeps.
SDL_FRect turned_box(const SDL_FRect& r, SDL_FPoint pivot, double degrees) {
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  const double px = r.x + pivot.x, py = r.y + pivot.y;
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (const auto& [x, y] :
       {std::pair{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
    const double dx = x - px, dy = y - py;
    const double tx = px + dx * c - dy * s, ty = py + dx * s + dy * c;
    x0 = std::min(x0, tx);
    x1 = std::max(x1, tx);
    y0 = std::min(y0, ty);
    y1 = std::max(y1, ty);
  }
  // A pixel more each way for the smoothing of the turned edges.
  return SDL_FRect{static_cast<float>(x0 - 1), static_cast<float>(y0 - 1), static_cast<float>(x1 - x0 + 2),
                   static_cast<float>(y1 - y0 + 2)};
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// A stretched copy whose far edge passes the clip by a fraction of a pixel is
// drawn by the software renderer through a picture of its whole size made
// first; pulled in to the clip, it stretches a hair less and is drawn as it is.
void keep_inside(SDL_FRect& dst, const SDL_Rect& clip) {
  dst.w = std::min(dst.w, static_cast<float>(clip.x + clip.w) - dst.x);
  dst.h = std::min(dst.h, static_cast<float>(clip.y + clip.h) - dst.y);
}

long bytes_of(int w, int h, bool turned) { return static_cast<long>(w) * h * 4 * (turned ? 2 : 1); }

// Adds a changed place, joining it with those it meets.
void add_dirty(std::vector<SDL_Rect>& dirty, SDL_Rect r) {
  if (empty(r)) return;
  for (std::size_t i = 0; i < dirty.size();) {
    if (SDL_HasIntersection(&dirty[i], &r)) {
      SDL_UnionRect(&dirty[i], &r, &r);
      dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  dirty.push_back(r);
  if (dirty.size() > kMostDirty) {
    SDL_Rect all = dirty[0];
    for (const SDL_Rect& d : dirty) SDL_UnionRect(&all, &d, &all);
    dirty.assign(1, all);
  }
}

long area(const std::vector<SDL_Rect>& rects) {
  long sum = 0;
  for (const SDL_Rect& r : rects) sum += static_cast<long>(r.w) * r.h;
  return sum;
}

// One axis of a copy cut to the clip: source pixels [s0, s1) onto `w` pixels from `d0`.
struct Span {
  int s0 = 0, s1 = 0;
  float d0 = 0, w = 0;
};

// The source pixels of one axis of a copy (`n` of them from `d`, `k` display
// pixels each) that land within [c0, c1). A stretched copy whose whole pixels
// reach past the edge of what it is drawn on is first made whole off screen
// by the software renderer, at its full size: on a large display a hundred
// megabytes for a moment. So a source pixel the edge cuts goes in a copy of
// its own, stretched only over the part that shows, on whole display pixels.
int cut_span(float d, float k, int n, int c0, int c1, std::array<Span, 3>& out) {
  const float fc0 = static_cast<float>(c0), fc1 = static_cast<float>(c1);
  const int lo = std::clamp(static_cast<int>(std::floor((fc0 - d) / k)), 0, n);
  const int hi = std::clamp(static_cast<int>(std::ceil((fc1 - d) / k)), 0, n);
  if (hi <= lo) return 0;
  const float start = d + static_cast<float>(lo) * k, end = d + static_cast<float>(hi) * k;
  if (end <= start || start >= fc1 || end <= fc0) return 0;
  if (k == 1 || (start >= fc0 && end <= fc1)) {
    out[0] = Span{lo, hi, start, static_cast<float>(hi - lo) * k};
    return 1;
  }
  const auto at = [&](int s) { return std::clamp(std::round(d + static_cast<float>(s) * k), fc0, fc1); };
  int count = 0;
  const auto add = [&](int s0, int s1, float d0, float d1) {
    if (s1 > s0 && d1 > d0) out[static_cast<std::size_t>(count++)] = Span{s0, s1, d0, d1 - d0};
  };
  if (hi - lo == 1) {
    add(lo, hi, std::max(start, fc0), std::min(end, fc1));
    return count;
  }
  const int first = start < fc0 ? lo + 1 : lo, last = end > fc1 ? hi - 1 : hi;
  // The renderer takes a copy's place and size each to whole pixels: the
  // pieces meet on whole pixels, so that no column falls between them.
  const float a = start < fc0 ? at(first) : std::floor(start), b = end > fc1 ? at(last) : end;
  if (first > lo) add(lo, first, fc0, a);
  add(first, last, a, b);
  if (last < hi) add(last, hi, b, fc1);
  return count;
}

int worker_threads() {
#ifdef __EMSCRIPTEN__
  return 0;  // the page runs on one thread
#else
  // One: each picture in making holds several times its size for a moment.
  return 1;
#endif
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
      SDL_RWops* source = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
      const SurfaceHandle surface(source ? IMG_LoadSizedSVG_RW(source, 8, 8) : nullptr);
      if (source) SDL_RWclose(source);
      if (!surface) problems.push_back(what + ": " + file + " cannot be read as SVG");
    }
  }
  return problems;
}

bool SdlDrawer::Op::operator==(const Op& o) const {
  return kind == o.kind && id == o.id && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
         src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
         angle == o.angle && center.x == o.center.x && center.y == o.center.y && flip == o.flip &&
         alpha == o.alpha && blend == o.blend && color == o.color;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, const ImageCatalogue& images, const std::string& images_folder,
                     const FontFiles& fonts, Rasters rasters)
    : renderer_(renderer),
      images_(images),
      rasters_(rasters),
      image_folder_(images_folder),
      fonts_(fonts, /*loud=*/true) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (rasters_ == Rasters::ahead) {
    if (const int threads = worker_threads(); threads > 0)
      worker_ = std::make_unique<RasterWorker>(image_folder_, fonts, threads);
  }
}

SdlDrawer::~SdlDrawer() {
  // The workers stop before the textures their results would become go.
  worker_.reset();
}

void SdlDrawer::invalidate(bool textures_lost) {
  layer_valid_ = false;
  still_.reset();
  spare_ = Spare{};
  if (!textures_lost) return;
  layer_.reset();
  scratch_.reset();
  scratch_w_ = scratch_h_ = 0;
  layer_tried_ = false;
  art_.clear();
  raster_bytes_ = pending_bytes_ = 0;
  texts_.clear();
  shades_.clear();
}

void SdlDrawer::wait_for_rasters() {
  if (worker_) worker_->wait_idle();
  while (!local_jobs_.empty()) {
    const RasterJob job = local_jobs_.front();
    local_jobs_.pop_front();
    accept(make_raster(job, image_folder_, fonts_));
  }
  take_finished();
}

void SdlDrawer::give_rasters_until(std::chrono::steady_clock::time_point until) {
  if (worker_) worker_->wait_idle_until(until);
}

bool SdlDrawer::has_better() {
  take_finished();
  return stood_in_ && made_since_;
}

void SdlDrawer::take_finished() {
  if (!worker_) return;
  for (RasterResult& result : worker_->finished()) accept(std::move(result));
}

RasterJob SdlDrawer::job_for(const ImageInfo& image, int frame, int w, int h, double scale, bool turned,
                             bool quarter) const {
  return RasterJob{&image, frame, w, h, scale, turned, ground_, quarter};
}

void SdlDrawer::request(Art& art, const RasterJob& job, bool urgent) {
  if (!art.pending) pending_bytes_ += bytes_of(job.w, job.h, job.turned);
  art.pending = true;
  art.pending_w = job.w;
  art.pending_h = job.h;
  if (worker_) {
    worker_->push(job, urgent);
  } else if (urgent) {
    local_jobs_.push_front(job);
  } else {
    local_jobs_.push_back(job);
  }
}

void SdlDrawer::make_now(const RasterJob& job) {
  if (rasters_ == Rasters::ahead) ++counts_.rasterized_drawing;
  accept(make_raster(job, image_folder_, fonts_));
}

void SdlDrawer::accept(RasterResult result) {
  const RasterJob& job = result.job;
  Art& art = art_[{job.image, job.frame, job.quarter}];
  if (art.pending && art.pending_w == job.w && art.pending_h == job.h) {
    art.pending = false;
    pending_bytes_ = std::max(0L, pending_bytes_ - bytes_of(job.w, job.h, job.turned));
  }
  if (!result.surface) {
    art.failed = true;
    art.failed_w = job.w;
    art.failed_h = job.h;
    tell_once(std::string(job.image->name) + " frame " + std::to_string(job.frame) +
              " cannot be drawn from " +
              (job.image->generate ? std::string("its code")
                                   : image_folder_ + image_file_name(*job.image, job.frame)));
    return;
  }
  // A raster at the size already held keeps its turned copy if the new one has none.
  if (art.raster && art.raster->full_w == job.w && art.raster->full_h == job.h && !result.turned &&
      art.raster->turned)
    return;
  const bool had = art.raster != nullptr;
  if (had) {
    raster_bytes_ -= bytes_of(art.raster->crop.w, art.raster->crop.h, art.raster->turned != nullptr);
    if (resolving_) {
      // The frame being resolved may copy the old pixels yet.
      retired_.push_back(std::move(art.raster->texture));
      retired_.push_back(std::move(art.raster->turned));
    }
    // Otherwise they go before the new are had: a large picture's two sizes are never held at once.
    art.raster.reset();
  }
  auto raster = std::make_unique<Raster>();
  raster->texture.reset(SDL_CreateTextureFromSurface(renderer_, result.surface.get()));
  if (!raster->texture) return;
  // The renderer keeps a copy of its own: each surface goes once it has been copied.
  result.surface.reset();
  result.pixels.reset();
  if (result.turned) raster->turned.reset(SDL_CreateTextureFromSurface(renderer_, result.turned.get()));
  result.turned.reset();
  raster->full_w = job.w;
  raster->full_h = job.h;
  raster->crop = result.crop;
  raster->ground = job.image->on_ground;
  raster->ground_color = job.ground;
  raster->id = next_id_++;
  for (SDL_Texture* t : {raster->texture.get(), raster->turned.get()}) {
    if (!t) continue;
    SDL_SetTextureBlendMode(t, raster->ground ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  if (rasters_ == Rasters::ahead && !had) ++counts_.rasterized_ahead;
  art.failed = false;
  made_since_ = true;
  raster_bytes_ += bytes_of(raster->crop.w, raster->crop.h, raster->turned != nullptr);
  art.raster = std::move(raster);
}

const SdlDrawer::Raster* SdlDrawer::raster_for(const ImageInfo& image, int frame, int w, int h, double scale,
                                               bool turned, bool loose) {
  const bool quarter = turned_width_ > 0;
  Art& art = art_[{&image, frame, quarter}];
  art.last_used = frame_;
  if (drawing_still_) {
    // A still run is drawn from what is held: what the frame asked for stands.
    const Raster* held = art.raster.get();
    return held && !(image.on_ground && !(held->ground_color == ground_)) ? held : nullptr;
  }
  const bool settled = art.asked_w == w && art.asked_h == h;
  art.asked_w = w;
  art.asked_h = h;
  const RasterJob job = job_for(image, frame, w, h, scale, turned, quarter);
  Raster* held = art.raster.get();
  if (held && image.on_ground && !(held->ground_color == ground_)) held = nullptr;  // laid on another ground
  if (art.failed && art.failed_w == w && art.failed_h == h) return held;
  if (held && held->full_w == w && held->full_h == h) {
    if (turned && !held->turned) {
      if (rasters_ == Rasters::at_once) {
        make_now(job);
      } else if (!art.pending) {
        request(art, job, /*urgent=*/true);
      }
    }
    return art.raster.get();
  }
  if (!held && worker_) {
    // Nothing to show it by: asked for first, and waited for as long as the
    // frame can spare; a picture not made by then joins a later frame, and
    // no later frame waits for it again, lest each of a burst wait in turn.
    if (art.pending) {
      worker_->hurry(&image, frame);
    } else {
      request(art, job, /*urgent=*/true);
    }
    if (!art.waited) {
      art.waited = true;
      ++counts_.waited;
      if (worker_->wait_for(&image, frame, wait_until_)) take_finished();
    }
    return art.raster && !(image.on_ground && !(art.raster->ground_color == ground_)) ? art.raster.get()
                                                                                      : nullptr;
  }
  if (rasters_ == Rasters::at_once || !held) {
    // Without workers a picture with nothing to show it by is made now.
    const auto local = std::find_if(local_jobs_.begin(), local_jobs_.end(), [&](const RasterJob& j) {
      return j.image == &image && j.frame == frame;
    });
    if (local != local_jobs_.end()) local_jobs_.erase(local);
    art.pending = false;
    make_now(job);
    return art.raster.get();
  }
  // At another size: the nearest raster is stretched while a new one is made, once the size holds.
  const bool far = std::abs(static_cast<double>(w) / held->full_w - 1) > kFarOff ||
                   std::abs(static_cast<double>(h) / held->full_h - 1) > kFarOff;
  // Stretched anyway, a raster a little off its size is not made again for the pixel or two.
  const bool near = loose && std::abs(static_cast<double>(w) / held->full_w - 1) <= kNearEnough &&
                    std::abs(static_cast<double>(h) / held->full_h - 1) <= kNearEnough;
  if (((settled && !near) || far) && !art.pending) request(art, job, /*urgent=*/true);
  return held;
}

void SdlDrawer::prepare(const std::vector<Picture>& pictures, const View& view, DisplaySize display) {
  if (rasters_ != Rasters::ahead) return;
  budget_ = static_cast<long>(display.w) * display.h > kMaxLayerPixels ? kLargeDisplayBudget : kRasterBudget;
  const double display_scale = fit_view(view, display).scale;
  const double scale = raster_scale(display_scale);
  const bool quarter = quarter_turned(display);
  // A still screen names the same pictures every frame: they are looked at
  // again only now and then, often enough that none of them is let go.
  const auto same = [](const Picture& a, const Picture& b) {
    return a.image.data() == b.image.data() && a.image.size() == b.image.size() && a.frame == b.frame &&
           a.scale == b.scale && a.turned == b.turned;
  };
  if (scale == named_scale_ && quarter == named_quarter_ && frame_ - named_frame_ < kForgetAfter / 3 &&
      std::equal(pictures.begin(), pictures.end(), named_.begin(), named_.end(), same))
    return;
  named_.assign(pictures.begin(), pictures.end());
  named_scale_ = scale;
  named_quarter_ = quarter;
  named_frame_ = frame_;
  for (const Picture& picture : pictures) {
    const ImageInfo* info = images_.find(picture.image);
    if (!info || picture.frame < 0 || picture.frame >= info->frames) continue;
    Art& art = art_[{info, picture.frame, quarter}];
    art.named_ahead = frame_;
    if (art.raster || art.pending || art.failed) continue;
    // Ahead only while the memory allows: what is shown is made all the same.
    if (raster_bytes_ + pending_bytes_ > budget_ * 3 / 4) continue;
    const double k = capped_scale(*info, std::abs(picture.scale) * scale, display_scale);
    request(art,
            job_for(*info, picture.frame, to_pixels(info->width, k), to_pixels(info->height, k), k,
                    picture.turned, quarter),
            /*urgent=*/false);
  }
}

void SdlDrawer::forget_unused() {
  // Past a 4K display a screen's pictures are megabytes each: those the
  // last screen showed go as soon as the next one starts, not some frames on.
  if (frame_ % 10 != 0 && budget_ != kLargeDisplayBudget) return;
  for (auto it = art_.begin(); it != art_.end();) {
    const Art& art = it->second;
    // Named ahead once and no longer, nor drawn: no screen can show it now.
    const bool dropped =
        art.named_ahead > kNeverNamed && art.named_ahead < named_frame_ && frame_ - art.last_used > 1;
    if (!art.pending && (dropped || frame_ - std::max(art.last_used, art.named_ahead) > kForgetAfter)) {
      if (art.raster)
        raster_bytes_ -= bytes_of(art.raster->crop.w, art.raster->crop.h, art.raster->turned != nullptr);
      it = art_.erase(it);
    } else {
      ++it;
    }
  }
  if (raster_bytes_ > budget_) {
    // Over the budget: what was drawn least lately goes first, named ahead or not.
    std::vector<std::pair<long, ArtKey>> by_use;
    for (const auto& [key, art] : art_) {
      if (art.raster && !art.pending && art.last_used < frame_ - 1) by_use.push_back({art.last_used, key});
    }
    std::sort(by_use.begin(), by_use.end());
    for (const auto& [used, key] : by_use) {
      if (raster_bytes_ <= budget_) break;
      Art& art = art_[key];
      raster_bytes_ -= bytes_of(art.raster->crop.w, art.raster->crop.h, art.raster->turned != nullptr);
      art.raster.reset();
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.last_used > kForgetAfter) {
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlDrawer::ensure_layer() {
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (static_cast<long>(w) * h > kMaxLayerPixels || w <= 0 || h <= 0) {
    layer_.reset();
    return false;
  }
  if (layer_ && layer_w_ == w && layer_h_ == h) return true;
  layer_.reset();
  layer_valid_ = false;
  if (layer_tried_ && layer_w_ == w && layer_h_ == h) return false;
  layer_tried_ = true;
  layer_w_ = w;
  layer_h_ = h;
  // In the screen's own format, so that the copy to it is a plain copy of memory.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  const Uint32 format =
      window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  layer_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!layer_)
    layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!layer_) return false;
  SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
  return true;
}

SDL_Rect SdlDrawer::on_display(const SDL_Rect& r) const {
  if (turned_width_ == 0) return r;
  return SDL_Rect{turned_width_ - r.y - r.h, r.x, r.h, r.w};
}

SDL_FRect SdlDrawer::on_display(const SDL_FRect& r) const {
  if (turned_width_ == 0) return r;
  return SDL_FRect{static_cast<float>(turned_width_) - r.y - r.h, r.x, r.h, r.w};
}

SdlDrawer::Op SdlDrawer::on_display(const Op& op) const {
  Op out = op;
  out.box = on_display(op.box);
  // The part copied, found in the texture made a quarter turned.
  out.src = SDL_Rect{op.texture_h - op.src.y - op.src.h, op.src.x, op.src.h, op.src.w};
  switch (op.kind) {
    case Op::Kind::fill:
    case Op::Kind::missing:
    case Op::Kind::copy:
      out.dst = on_display(op.dst);
      break;
    case Op::Kind::turn: {
      // About its pivot, which the quarter turn takes to its place on the
      // display; a mirror along the picture's width is one along its height.
      const float px = op.dst.x + op.center.x, py = op.dst.y + op.center.y;
      out.center = SDL_FPoint{op.dst.h - op.center.y, op.center.x};
      out.dst = SDL_FRect{static_cast<float>(turned_width_) - py - out.center.x, px - out.center.y, op.dst.h,
                          op.dst.w};
      out.flip = ((op.flip & SDL_FLIP_HORIZONTAL) ? SDL_FLIP_VERTICAL : 0) |
                 ((op.flip & SDL_FLIP_VERTICAL) ? SDL_FLIP_HORIZONTAL : 0);
      break;
    }
  }
  return out;
}

void SdlDrawer::draw_frame(const DrawList& list, const View& view, DisplaySize display) {
  ++frame_;
  ground_ = list.clear;
  wait_until_ = std::chrono::steady_clock::now() + kMostWait;
  take_finished();
  // Without workers, one picture asked ahead is made before each frame but
  // the first, which is shown as soon as it can be.
  if (!local_jobs_.empty() && frame_ > 1) {
    const RasterJob job = local_jobs_.front();
    local_jobs_.pop_front();
    accept(make_raster(job, image_folder_, fonts_));
  }
  stood_in_ = made_since_ = false;
  prepare(list.ahead, view, display);
  const ViewFit fit = fit_view(view, display);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // On a display held upright the frame is resolved as the landscape
  // picture it shows, each op then turned onto the display: from there on
  // the copies are on whole pixels of the display, as on any other.
  turned_width_ = fit.turned_width > 0 ? out_w : 0;
  const SDL_Rect picture{0, 0, turned_width_ ? out_h : out_w, turned_width_ ? out_w : out_h};
  const SDL_Rect shown_in_picture = view_pixels(view, fit);
  SDL_Rect clip_in_picture{};
  if (!SDL_IntersectRect(&shown_in_picture, &picture, &clip_in_picture))
    clip_in_picture = SDL_Rect{0, 0, 0, 0};
  ops_.clear();
  command_ops_.clear();
  command_stale_.clear();
  resolving_ = true;
  for (const DrawCommand& command : list.commands) {
    command_ops_.push_back(ops_.size());
    command_stale_.push_back(stale_);
    resolve(command, view, fit, clip_in_picture, ops_);
  }
  command_ops_.push_back(ops_.size());
  command_stale_.push_back(stale_);
  if (rasters_ == Rasters::ahead && software_ && turned_width_ == 0 &&
      static_cast<long>(out_w) * out_h <= kMaxLayerPixels && SDL_RenderTargetSupported(renderer_)) {
    place_still(list, view, fit, display, clip_in_picture);
  } else {
    still_.reset();
  }
  resolving_ = false;
  last_commands_ = list.commands;
  last_stale_ = command_stale_;
  last_view_ = view;
  last_fit_ = fit;
  last_display_ = display;
  if (turned_width_) {
    for (Op& op : ops_) op = on_display(op);
  }
  const SDL_Rect shown = on_display(shown_in_picture), clip = on_display(clip_in_picture);
  turned_width_ = 0;

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The bars beside the view are black; where the view fills the display there are none.
  if (shown.x > 0 || shown.y > 0 || shown.w < out_w || shown.h < out_h) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect bars[] = {{0, 0, out_w, clip.y},
                             {0, clip.y + clip.h, out_w, out_h - clip.y - clip.h},
                             {0, clip.y, clip.x, clip.h},
                             {clip.x + clip.w, clip.y, out_w - clip.x - clip.w, clip.h}};
    for (const SDL_Rect& bar : bars) {
      if (!empty(bar)) SDL_RenderFillRect(renderer_, &bar);
    }
  }

  const bool keep = rasters_ == Rasters::ahead && !empty(clip) && ensure_layer();
  const bool same_place =
      keep && layer_valid_ && SDL_RectEquals(&layer_clip_, &clip) && layer_ground_ == ground_;
  std::vector<SDL_Rect> dirty;
  if (same_place) {
    // Where the kept picture and this frame differ: what either draws there, index by index.
    const std::size_t n = std::max(layer_ops_.size(), ops_.size());
    for (std::size_t i = 0; i < n; ++i) {
      const bool in_old = i < layer_ops_.size(), in_new = i < ops_.size();
      if (in_old && in_new && layer_ops_[i] == ops_[i]) continue;
      if (in_old) add_dirty(dirty, layer_ops_[i].box);
      if (in_new) add_dirty(dirty, ops_[i].box);
    }
  }
  const long view_area = static_cast<long>(clip.w) * clip.h;
  if (same_place && area(dirty) <= static_cast<long>(kMendShare * static_cast<double>(view_area))) {
    if (!dirty.empty()) {
      SDL_SetRenderTarget(renderer_, layer_.get());
      for (const SDL_Rect& d : dirty) run(ops_, d, ground_);
      SDL_SetRenderTarget(renderer_, nullptr);
      layer_ops_ = ops_;
    }
    ++counts_.frames_mended;
  } else if (keep && ops_ == last_ops_) {
    // The same picture twice: it holds, and is kept whole.
    SDL_SetRenderTarget(renderer_, layer_.get());
    run(ops_, clip, ground_);
    SDL_SetRenderTarget(renderer_, nullptr);
    layer_ops_ = ops_;
    layer_clip_ = clip;
    layer_ground_ = ground_;
    layer_valid_ = true;
    ++counts_.frames_mended;
  } else {
    // Changing over most of the view (a panel easing in over the board, a
    // zoom, a fade): what lies under the first change and held since the last
    // frame is kept, the rest drawn straight onto the screen until it holds.
    std::size_t kept = 0;
    const bool holds_part = keep && layer_valid_ && SDL_RectEquals(&layer_clip_, &clip) &&
                            layer_ground_ == ground_ && layer_ops_.size() <= ops_.size() &&
                            std::equal(layer_ops_.begin(), layer_ops_.end(), ops_.begin());
    if (holds_part) {
      kept = layer_ops_.size();
    } else if (keep) {
      const auto differ = std::mismatch(ops_.begin(), ops_.end(), last_ops_.begin(), last_ops_.end());
      kept = static_cast<std::size_t>(differ.first - ops_.begin());
      if (kept > 0) {
        layer_ops_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(kept));
        SDL_SetRenderTarget(renderer_, layer_.get());
        run(layer_ops_, clip, ground_);
        SDL_SetRenderTarget(renderer_, nullptr);
        layer_clip_ = clip;
        layer_ground_ = ground_;
        layer_valid_ = true;
      }
    }
    if (kept > 0) {
      SDL_RenderSetClipRect(renderer_, &clip);
      SDL_RenderCopy(renderer_, layer_.get(), &clip, &clip);
      for (std::size_t i = kept; i < ops_.size(); ++i) run(ops_[i]);
    } else {
      run(ops_, clip, ground_);
    }
    ++counts_.frames_drawn_whole;
    last_ops_.swap(ops_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    finish_frame();
    return;
  }
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_RenderCopy(renderer_, layer_.get(), &clip, &clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  last_ops_.swap(ops_);
  finish_frame();
}

void SdlDrawer::finish_frame() {
  retired_.clear();
  forget_unused();
  if (texts_.size() > kTextCacheLimit) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      it = it->second.last_used == frame_ ? std::next(it) : texts_.erase(it);
    }
  }
}

void SdlDrawer::place_still(const DrawList& list, const View& view, const ViewFit& fit, DisplaySize display,
                            const SDL_Rect& clip) {
  const std::size_t n = list.commands.size();
  if (still_) {
    bool same = still_->first + still_->commands.size() <= n;
    for (std::size_t i = 0; same && i < still_->commands.size(); ++i)
      same = looks_same(list.commands[still_->first + i], still_->commands[i]);
    if (!same || frame_ - still_->used > kForgetAfter) {
      // Its texture is kept a while for the next, which the next step of a zoom draws into.
      retired_.push_back(std::move(spare_.texture));
      spare_ = Spare{std::move(still_->texture), still_->texture_w, still_->texture_h, frame_};
      still_.reset();
    }
  }
  if (!still_ && spare_.texture && frame_ - spare_.since > kSpareFor) {
    retired_.push_back(std::move(spare_.texture));
    spare_ = Spare{};
    still_pixels_ = {};
  }
  // Whether the frame shows any picture of a run at another size than its raster's: the view eases.
  const auto stale = [&](std::size_t first, std::size_t count) {
    return command_stale_[first + count] > command_stale_[first];
  };
  // Moving on screen: by more than a twentieth of a pixel anywhere in the view.
  const Point origin = fit.to_picture({0, 0}, view), last_origin = last_fit_.to_picture({0, 0}, last_view_);
  const bool moved =
      display.w != last_display_.w || display.h != last_display_.h ||
      std::abs(fit.scale - last_fit_.scale) * std::max(kCanvasWidth, view.w + std::abs(view.x)) > 0.05 ||
      std::abs(origin.x - last_origin.x) > 0.05 || std::abs(origin.y - last_origin.y) > 0.05;
  // The run of commands just as the last frame had them whose pictures cover
  // the most of the view, counting every layer: what its picture saves.
  std::size_t first = 0, count = 0;
  double most = 0;
  if (moved) {
    for (std::size_t i = 0, start = 0; i <= n; ++i) {
      if (i < n && i < last_commands_.size() && looks_same(list.commands[i], last_commands_[i])) continue;
      double covers = 0;
      for (std::size_t k = command_ops_[start]; k < command_ops_[i]; ++k)
        covers += static_cast<double>(ops_[k].box.w) * ops_[k].box.h;
      if (i > start && covers > most && stale(start, i - start)) {
        first = start;
        count = i - start;
        most = covers;
      }
      start = i + 1;
    }
  }
  const bool worth = most >= kStillShare * static_cast<double>(clip.w) * clip.h;
  if (!still_) {
    if (!worth) return;
    // Drawn as the last frame showed it where its pictures were made at their own size there.
    const bool last_whole = display.w == last_display_.w && display.h == last_display_.h &&
                            last_stale_.size() == last_commands_.size() + 1 &&
                            last_stale_[first + count] == last_stale_[first];
    make_still(list, first, count, last_whole ? last_view_ : view, last_whole ? last_fit_ : fit);
    if (!still_) return;
  } else {
    const std::size_t held = still_->commands.size();
    if (!stale(still_->first, held)) return;  // its own pictures are made: drawn as they are
    const bool far = std::abs(fit.scale / still_->scale - 1) > kFarOff;
    bool newer = false;
    for (std::size_t i = command_ops_[still_->first]; !newer && i < command_ops_[still_->first + held]; ++i)
      newer = !std::binary_search(still_->ids.begin(), still_->ids.end(), ops_[i].id);
    // A longer run holds now (what eased beside it has come to rest).
    const bool more =
        worth && first <= still_->first && first + count >= still_->first + held && count > held;
    const bool due = frame_ - still_->made >= kStillRemakeEvery;
    // Drawn again only as the view moves: once it holds, it stands until
    // every picture is made at its size, and they are drawn in its place.
    if (moved && (far || ((newer || more) && due))) {
      if (more) {
        make_still(list, first, count, view, fit);
      } else {
        make_still(list, still_->first, held, view, fit);
      }
      if (!still_) return;
    }
  }
  Still& still = *still_;
  still.used = frame_;
  ++counts_.frames_still;
  // Where the still's pixel columns and rows land: on whole pixels, shared by the parts that meet.
  const Point at = fit.to_picture({still.x, still.y}, view);
  const double kx = still.cw * fit.scale / still.w, ky = still.ch * fit.scale / still.h;
  const auto px = [&](int u) { return static_cast<int>(std::lround(at.x + u * kx)); };
  const auto py = [&](int v) { return static_cast<int>(std::lround(at.y + v * ky)); };
  const SDL_Rect& c = still.core;
  std::vector<std::pair<SDL_Rect, bool>> parts;  // and whether it is wholly opaque
  if (empty(c)) {
    parts.push_back({SDL_Rect{0, 0, still.w, still.h}, false});
  } else {
    parts = {{c, true},
             {SDL_Rect{0, 0, still.w, c.y}, false},
             {SDL_Rect{0, c.y + c.h, still.w, still.h - c.y - c.h}, false},
             {SDL_Rect{0, c.y, c.x, c.h}, false},
             {SDL_Rect{c.x + c.w, c.y, still.w - c.x - c.w, c.h}, false}};
  }
  std::vector<Op> copies;
  for (const auto& [part, opaque] : parts) {
    if (empty(part)) continue;
    const int x0 = px(part.x), x1 = px(part.x + part.w), y0 = py(part.y), y1 = py(part.y + part.h);
    if (x1 <= x0 || y1 <= y0) continue;
    const std::size_t before = copies.size();
    add_copy(copies, still.texture.get(), still.w, still.h, still.id * 2, part,
             SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)},
             clip, 255);
    if (copies.size() > before) {
      copies.back().blend = opaque ? Op::Blend::none : Op::Blend::blend;
      copies.back().stand_in = true;
      keep_inside(copies.back().dst, clip);
    }
  }
  const auto begin = ops_.begin() + static_cast<std::ptrdiff_t>(command_ops_[still.first]);
  const auto end =
      ops_.begin() + static_cast<std::ptrdiff_t>(command_ops_[still.first + still.commands.size()]);
  ops_.insert(ops_.erase(begin, end), copies.begin(), copies.end());
}

void SdlDrawer::make_still(const DrawList& list, std::size_t first, std::size_t count, const View& view,
                           const ViewFit& fit) {
  // The last one's texture is drawn into again where the new one fits in it.
  TextureHandle texture;
  int texture_w = 0, texture_h = 0;
  if (still_) {
    texture = std::move(still_->texture);
    texture_w = still_->texture_w;
    texture_h = still_->texture_h;
  } else if (spare_.texture) {
    texture = std::move(spare_.texture);
    texture_w = spare_.w;
    texture_h = spare_.h;
    spare_ = Spare{};
  }
  still_.reset();
  // The view's pixels at that fit, and some more each way.
  SDL_Rect region = view_pixels(view, fit);
  const int mx = static_cast<int>(region.w * kStillMargin), my = static_cast<int>(region.h * kStillMargin);
  region = SDL_Rect{region.x - mx, region.y - my, region.w + 2 * mx, region.h + 2 * my};
  std::vector<Op> ops;
  drawing_still_ = true;
  for (std::size_t i = first; i < first + count; ++i) resolve(list.commands[i], view, fit, region, ops);
  drawing_still_ = false;
  SDL_Rect box{0, 0, 0, 0};
  for (const Op& op : ops) {
    if (empty(box)) {
      box = op.box;
    } else if (!empty(op.box)) {
      SDL_UnionRect(&box, &op.box, &box);
    }
  }
  if (empty(box) || box.w > kMaxTextureSide || box.h > kMaxTextureSide) {
    retired_.push_back(std::move(texture));
    return;
  }
  if (!texture || texture_w < box.w || texture_h < box.h) {
    retired_.push_back(std::move(texture));
    // With room for the next, as a zoom out shows more of the board.
    texture_w = std::min(kMaxTextureSide, box.w + box.w / 4);
    texture_h = std::min(kMaxTextureSide, box.h + box.h / 4);
    texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texture_w,
                                    texture_h));
  }
  if (!texture || SDL_SetRenderTarget(renderer_, texture.get()) != 0) return;
  const SDL_Rect whole{0, 0, box.w, box.h};
  SDL_RenderSetClipRect(renderer_, &whole);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &whole);
  const auto shift = [&](SDL_FRect r) {
    r.x -= static_cast<float>(box.x);
    r.y -= static_cast<float>(box.y);
    return r;
  };
  std::vector<long> ids;
  for (Op op : ops) {
    op.dst = shift(op.dst);
    run(op);
    ids.push_back(op.id);
  }
  // Read back, its colours made plain, and put back: it is blended as pictures are.
  std::vector<std::uint32_t>& pixels = still_pixels_;
  if (pixels.size() < static_cast<std::size_t>(box.w) * box.h)
    pixels.resize(static_cast<std::size_t>(box.w) * box.h);
  const bool read =
      SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), box.w * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!read) return;
  auto still = std::make_unique<Still>();
  still->core = straighten(pixels.data(), box.w, box.h, box.w);
  if (SDL_UpdateTexture(texture.get(), &whole, pixels.data(), box.w * 4) != 0) return;
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  still->texture = std::move(texture);
  still->texture_w = texture_w;
  still->texture_h = texture_h;
  still->w = box.w;
  still->h = box.h;
  still->scale = fit.scale;
  still->x = view.x + (box.x - fit.offset_x) / fit.scale;
  still->y = view.y + (box.y - fit.offset_y) / fit.scale;
  still->cw = box.w / fit.scale;
  still->ch = box.h / fit.scale;
  still->first = first;
  still->commands.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(first),
                         list.commands.begin() + static_cast<std::ptrdiff_t>(first + count));
  std::sort(ids.begin(), ids.end());
  still->ids = std::move(ids);
  still->id = next_id_++;
  still->made = still->used = frame_;
  still_ = std::move(still);
  ++counts_.stills_made;
}

void SdlDrawer::draw_overlay(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Laid out in the pixels of the picture the frame shows, so that on a
  // display held upright the overlay is turned with the game.
  turned_width_ = quarter_turned(DisplaySize{w, h}) ? w : 0;
  const int picture_w = turned_width_ ? h : w, picture_h = turned_width_ ? w : h;
  const View view{0, 0, static_cast<double>(picture_w), static_cast<double>(picture_h)};
  const SDL_Rect clip{0, 0, picture_w, picture_h};
  std::vector<Op> ops;
  resolving_ = true;
  resolve(list, view, ViewFit{}, clip, ops);
  resolving_ = false;
  for (const Op& op : ops) run(turned_width_ ? on_display(op) : op);
  turned_width_ = 0;
  retired_.clear();
}

void SdlDrawer::run(const std::vector<Op>& ops, const SDL_Rect& clip, Color ground) {
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ground.r, ground.g, ground.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (const Op& op : ops) {
    if (SDL_HasIntersection(&op.box, &clip)) run(op);
  }
}

bool SdlDrawer::stretch_then_blend(const Op& op) {
  // The software renderer blends a stretched copy pixel by pixel, several
  // times slower than it stretches one without blending and then blends it
  // as it is: so a stretch that blends is made in two steps, through a
  // picture kept for it.
  if (!software_ || rasters_ != Rasters::ahead) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (op.blend == Op::Blend::none) return false;
  if (op.blend == Op::Blend::own &&
      (SDL_GetTextureBlendMode(op.texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND))
    return false;
  // Placed on whole pixels as the renderer places a copy.
  const SDL_Rect to{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                    static_cast<int>(op.dst.h)};
  if (to.w <= 0 || to.h <= 0) return true;
  if (!scratch_ || scratch_w_ < to.w || scratch_h_ < to.h) {
    const int w = std::max(to.w, scratch_w_), h = std::max(to.h, scratch_h_);
    scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    scratch_w_ = scratch_h_ = 0;
    if (!scratch_) return false;
    scratch_w_ = w;
    scratch_h_ = h;
    SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  if (SDL_SetRenderTarget(renderer_, scratch_.get()) != 0) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Rect at{0, 0, to.w, to.h};
  SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(op.texture, 255);
  SDL_SetTextureScaleMode(op.texture, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, op.texture, &op.src, &at);
  SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureAlphaMod(scratch_.get(), op.alpha);
  SDL_RenderCopy(renderer_, scratch_.get(), &at, &to);
  return true;
}

void SdlDrawer::run(const Op& op) {
  switch (op.kind) {
    case Op::Kind::fill: {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, 255);
      const SDL_Rect r{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), static_cast<int>(op.dst.w),
                       static_cast<int>(op.dst.h)};
      SDL_RenderFillRect(renderer_, &r);
      break;
    }
    case Op::Kind::copy:
      if (op.blend != Op::Blend::own)
        SDL_SetTextureBlendMode(op.texture,
                                op.blend == Op::Blend::none ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (op.stand_in && stretch_then_blend(op)) break;
      SDL_SetTextureAlphaMod(op.texture, op.alpha);
      SDL_SetTextureScaleMode(op.texture, op.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
      break;
    case Op::Kind::turn:
      SDL_SetTextureAlphaMod(op.texture, op.alpha);
      SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.center,
                        static_cast<SDL_RendererFlip>(op.flip));
      break;
    case Op::Kind::missing:
      // Art that cannot be drawn shows as a red box where it belongs, never as nothing.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, 142, 27, 19, op.alpha);
      SDL_RenderFillRectF(renderer_, &op.dst);
      break;
  }
}

void SdlDrawer::resolve(const DrawList& list, const View& view, const ViewFit& fit, const SDL_Rect& clip,
                        std::vector<Op>& ops) {
  for (const DrawCommand& command : list.commands) resolve(command, view, fit, clip, ops);
}

void SdlDrawer::resolve(const DrawCommand& command, const View& view, const ViewFit& fit,
                        const SDL_Rect& clip, std::vector<Op>& ops) {
  std::visit([&](const auto& c) { resolve(c, view, fit, clip, ops); }, command);
}

void SdlDrawer::add_copy(std::vector<Op>& ops, SDL_Texture* texture, int texture_w, int texture_h, long id,
                         const SDL_Rect& part, SDL_FRect dst, const SDL_Rect& clip, std::uint8_t alpha) {
  const float kx = dst.w / static_cast<float>(part.w), ky = dst.h / static_cast<float>(part.h);
  std::array<Span, 3> xs{}, ys{};
  // Only the source pixels that land in the clip: a stretched copy that
  // reaches past the screen's edge is first made whole off screen.
  const int nx = cut_span(dst.x, kx, part.w, clip.x, clip.x + clip.w, xs);
  const int ny = cut_span(dst.y, ky, part.h, clip.y, clip.y + clip.h, ys);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      Op op;
      op.kind = Op::Kind::copy;
      op.texture = texture;
      op.id = id;
      op.texture_w = texture_w;
      op.texture_h = texture_h;
      op.src = SDL_Rect{part.x + xs[i].s0, part.y + ys[j].s0, xs[i].s1 - xs[i].s0, ys[j].s1 - ys[j].s0};
      op.dst = SDL_FRect{xs[i].d0, ys[j].d0, xs[i].w, ys[j].w};
      op.alpha = alpha;
      op.nearest = kx != 1 || ky != 1;
      op.box = touched(op.dst, clip);
      if (!empty(op.box)) ops.push_back(op);
    }
  }
}

void SdlDrawer::resolve(const DrawRect& rect, const View& view, const ViewFit& fit, const SDL_Rect& clip,
                        std::vector<Op>& ops) {
  const std::uint8_t alpha = alpha_of(rect.opacity);
  if (alpha == 0) return;
  const Point a = fit.to_picture({rect.x, rect.y}, view);
  const Point b = fit.to_picture({rect.x + rect.w, rect.y + rect.h}, view);
  // On whole pixels, so that every tile is copied as it is.
  const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
  const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
  const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
  const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
  const SDL_Rect whole{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect area{};
  if (!SDL_IntersectRect(&whole, &clip, &area)) return;
  if (alpha == 255) {
    Op op;
    op.kind = Op::Kind::fill;
    op.dst = SDL_FRect{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                       static_cast<float>(area.h)};
    op.color = rect.color;
    op.box = area;
    ops.push_back(op);
    return;
  }
  // A see-through rectangle is copied from a tile of its colour without an
  // alpha channel: the software renderer blends that several times faster
  // than it fills a blended rectangle (or copies a tile with a colour or an
  // alpha channel of its own).
  const Raster* tile = shade_tile(rect.color);
  if (!tile) return;
  for (int y = area.y; y < area.y + area.h; y += tile->full_h) {
    for (int x = area.x; x < area.x + area.w; x += tile->full_w) {
      const int w = std::min(tile->full_w, area.x + area.w - x),
                h = std::min(tile->full_h, area.y + area.h - y);
      add_copy(ops, tile->texture.get(), tile->full_w, tile->full_h, tile->id * 2, SDL_Rect{0, 0, w, h},
               SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h)},
               clip, alpha);
    }
  }
}

const SdlDrawer::Raster* SdlDrawer::shade_tile(Color color) {
  const std::uint32_t key = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
  Raster& tile = shades_[key];
  if (tile.texture) return &tile;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // As large as the picture, up to a tile that keeps a huge window's memory in bounds; square, so that
  // on a display held upright the same tile serves, turned.
  w = h = std::clamp(std::max(w, h), 64, kShadeTileSide);
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) return nullptr;
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
  tile.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!tile.texture) return nullptr;
  SDL_SetTextureBlendMode(tile.texture.get(), SDL_BLENDMODE_BLEND);
  tile.full_w = w;
  tile.full_h = h;
  tile.id = next_id_++;
  return &tile;
}

void SdlDrawer::resolve(const DrawText& text, const View& view, const ViewFit& fit, const SDL_Rect& clip,
                        std::vector<Op>& ops) {
  const std::uint8_t alpha = alpha_of(text.opacity), under = alpha_of(text.outline);
  if ((alpha == 0 && under == 0) || text.text.empty()) return;
  // Rendered at the size it is shown, so it stays sharp on any display.
  const int pixels = static_cast<int>(std::lround(text.font.size * std::abs(text.scale) * fit.scale));
  if (pixels < 1 || pixels > kMaxFontPixels) return;
  const bool half = half_turn(text.rotation);
  const Backing backing = under > 0 ? Backing::outline : text.shadow ? Backing::shadow : Backing::none;
  const Text* t = text_texture(text.text, text.font.face, pixels, text.align_x, text.color, backing, half);
  if (!t) return;
  const Point anchor = fit.to_picture({text.x, text.y}, view);
  const double ax = anchor_share(text.align_x) * t->w;
  const double ay = anchor_share(text.align_y) * t->h;
  const SDL_Rect whole{0, 0, t->full_w, t->full_h};
  // The outline under the words, then the words.
  struct Layer {
    SDL_Texture* upright;
    SDL_Texture* turned;
    long id;
    std::uint8_t alpha;
  };
  const Layer layers[] = {{t->backing.get(), t->backing_turned.get(), t->backing_id, under},
                          {t->texture.get(), t->turned.get(), t->id, alpha}};
  if (no_turn(text.rotation) || (half && t->turned)) {
    // The words' box on whole pixels; turned, it lands mirrored across the anchor, its shadow up and left.
    const double left = half ? anchor.x - (t->w - ax) : anchor.x - ax;
    const double top = half ? anchor.y - (t->h - ay) : anchor.y - ay;
    const float x = static_cast<float>(std::lround(left) - (half ? t->full_w - t->w - t->left : t->left));
    const float y = static_cast<float>(std::lround(top) - (half ? t->full_h - t->h - t->top : t->top));
    for (const Layer& layer : layers) {
      SDL_Texture* texture = half ? layer.turned : layer.upright;
      if (!texture || layer.alpha == 0) continue;
      add_copy(ops, texture, t->full_w, t->full_h, layer.id * 2 + (half ? 1 : 0), whole,
               SDL_FRect{x, y, static_cast<float>(t->full_w), static_cast<float>(t->full_h)}, clip,
               layer.alpha);
    }
    return;
  }
  for (const Layer& layer : layers) {
    if (!layer.upright || layer.alpha == 0) continue;
    Op op;
    op.kind = Op::Kind::turn;
    op.texture = layer.upright;
    op.id = layer.id * 2;
    op.texture_w = t->full_w;
    op.texture_h = t->full_h;
    op.src = whole;
    op.dst =
        SDL_FRect{static_cast<float>(anchor.x - ax - t->left), static_cast<float>(anchor.y - ay - t->top),
                  static_cast<float>(t->full_w), static_cast<float>(t->full_h)};
    op.angle = text.rotation;
    op.center = SDL_FPoint{static_cast<float>(ax + t->left), static_cast<float>(ay + t->top)};
    op.alpha = layer.alpha;
    op.box = touched(turned_box(op.dst, op.center, op.angle), clip);
    if (!empty(op.box)) ops.push_back(op);
  }
}

void SdlDrawer::resolve(const DrawImage& image, const View& view, const ViewFit& fit, const SDL_Rect& clip,
                        std::vector<Op>& ops) {
  const std::uint8_t alpha = alpha_of(image.opacity);
  if (alpha == 0 || image.scale_x == 0 || image.scale_y == 0) return;
  const ImageInfo* info = images_.find(image.image);
  if (!info || image.frame < 0 || image.frame >= info->frames) {
    tell_once(std::string(image.image) + " frame " + std::to_string(image.frame) +
              " is not in the catalogue");
    return;
  }
  const double sx = std::abs(image.scale_x) * fit.scale;
  const double sy = std::abs(image.scale_y) * fit.scale;
  // A negative scale mirrors the picture about its origin.
  const double left_of_origin = image.scale_x > 0 ? info->origin_x : info->width - info->origin_x;
  const double above_origin = image.scale_y > 0 ? info->origin_y : info->height - info->origin_y;
  const Point at = fit.to_picture({image.x, image.y}, view);
  const SDL_FRect area{static_cast<float>(at.x - left_of_origin * sx),
                       static_cast<float>(at.y - above_origin * sy), static_cast<float>(info->width * sx),
                       static_cast<float>(info->height * sy)};
  const SDL_FPoint pivot{static_cast<float>(left_of_origin * sx), static_cast<float>(above_origin * sy)};
  const int flip =
      (image.scale_x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (image.scale_y < 0 ? SDL_FLIP_VERTICAL : 0);
  const bool straight = flip == SDL_FLIP_NONE && no_turn(image.rotation);
  const bool half = flip == SDL_FLIP_NONE && half_turn(image.rotation);
  // Turned by half a turn about the pivot, the box lands mirrored across it.
  const SDL_FRect mirrored{area.x + 2 * pivot.x - area.w, area.y + 2 * pivot.y - area.h, area.w, area.h};
  // What lies wholly outside the view is neither drawn nor made.
  const SDL_Rect box = touched(straight ? area
                               : half   ? mirrored
                                        : turned_box(area, pivot, image.rotation),
                               clip);
  if (empty(box)) return;

  const double k = capped_scale(
      *info, std::max(std::abs(image.scale_x), std::abs(image.scale_y)) * raster_scale(fit.scale), fit.scale);
  const int w = to_pixels(info->width, k), h = to_pixels(info->height, k);
  const Raster* r = raster_for(*info, image.frame, w, h, k, half, fit.scale > kFourK);
  if (!r && !art_[{info, image.frame, turned_width_ > 0}].failed) {
    stood_in_ = true;  // not made yet: it comes with a later frame
    return;
  }
  if (!r) {
    Op op;
    op.kind = Op::Kind::missing;
    op.dst = area;
    op.alpha = alpha_of(image.opacity * 0.7);
    op.box = box;
    ops.push_back(op);
    return;
  }
  // A texture may hold only the visible part of its picture: its place within
  // the whole, mirrored along with the picture where it is turned or flipped.
  // Turned by the renderer instead, a picture is first made whole at the
  // size it is shown, and again turned: at a large display, a hundred
  // megabytes for a moment. A large one waits for its turned copy, asked for.
  if (half && !r->turned && static_cast<double>(area.w) * area.h * 8 > kMostTurnBytes) {
    stood_in_ = true;
    return;
  }
  const bool by_turned = half && r->turned;
  const bool mirror_x = by_turned || (flip & SDL_FLIP_HORIZONTAL),
             mirror_y = by_turned || (flip & SDL_FLIP_VERTICAL);
  const int cx = mirror_x ? r->full_w - r->crop.x - r->crop.w : r->crop.x;
  const int cy = mirror_y ? r->full_h - r->crop.y - r->crop.h : r->crop.y;
  const SDL_Rect part{0, 0, r->crop.w, r->crop.h};
  const bool stand_in = r->full_w != w || r->full_h != h;
  if (stand_in) ++stale_;
  const std::size_t first_op = ops.size();
  if (straight || by_turned) {
    const float left = straight ? area.x : mirrored.x;
    const float top = straight ? area.y : mirrored.y;
    SDL_Texture* texture = by_turned ? r->turned.get() : r->texture.get();
    const long id = r->id * 2 + (by_turned ? 1 : 0);
    if (r->full_w == static_cast<int>(std::lround(area.w)) &&
        r->full_h == static_cast<int>(std::lround(area.h))) {
      // At its raster's own size: on whole pixels, copied as it is.
      const float x = static_cast<float>(std::lround(left) + cx),
                  y = static_cast<float>(std::lround(top) + cy);
      add_copy(ops, texture, r->crop.w, r->crop.h, id, part,
               SDL_FRect{x, y, static_cast<float>(r->crop.w), static_cast<float>(r->crop.h)}, clip, alpha);
      return;
    }
    ++counts_.stretched;
    stood_in_ = true;
    const float kx = area.w / static_cast<float>(r->full_w), ky = area.h / static_cast<float>(r->full_h);
    add_copy(ops, texture, r->crop.w, r->crop.h, id, part,
             SDL_FRect{left + static_cast<float>(cx) * kx, top + static_cast<float>(cy) * ky,
                       static_cast<float>(r->crop.w) * kx, static_cast<float>(r->crop.h) * ky},
             clip, alpha);
    for (std::size_t i = first_op; i < ops.size(); ++i) {
      ops[i].stand_in = stand_in;
      if (stand_in) keep_inside(ops[i].dst, clip);
    }
    return;
  }
  ++counts_.stretched;
  const float kx = area.w / static_cast<float>(r->full_w), ky = area.h / static_cast<float>(r->full_h);
  Op op;
  op.kind = Op::Kind::turn;
  op.texture = r->texture.get();
  op.id = r->id * 2;
  op.texture_w = r->crop.w;
  op.texture_h = r->crop.h;
  op.src = part;
  op.dst = SDL_FRect{area.x + static_cast<float>(cx) * kx, area.y + static_cast<float>(cy) * ky,
                     static_cast<float>(r->crop.w) * kx, static_cast<float>(r->crop.h) * ky};
  op.center = SDL_FPoint{pivot.x - static_cast<float>(cx) * kx, pivot.y - static_cast<float>(cy) * ky};
  op.angle = image.rotation;
  op.flip = flip;
  op.alpha = alpha;
  op.box = box;
  ops.push_back(op);
}

void SdlDrawer::tell_once(const std::string& problem) {
  if (told_.insert(problem).second) SDL_Log("dakon: %s", problem.c_str());
}

const SdlDrawer::Text* SdlDrawer::text_texture(const std::string& text, FontFace face, int pixels,
                                               Align lines, Color color, Backing backing, bool turned) {
  const bool quarter = turned_width_ > 0;
  const TextKey key{text,    static_cast<int>(face),    pixels, static_cast<int>(lines), color.r, color.g,
                    color.b, static_cast<int>(backing), quarter};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = fonts_.get(face, pixels);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, wrapped_align(lines));
    const auto render = [&](Color ink) {
      const SDL_Color c{ink.r, ink.g, ink.b, 255};
      // Line breaks in the text are kept; nothing else wraps.
      return SurfaceHandle(text.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(f, text.c_str(), c)
                               : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0));
    };
    SurfaceHandle words = render(color);
    if (!words) return nullptr;
    Text entry;
    entry.w = entry.full_w = words->w;
    entry.h = entry.full_h = words->h;
    SurfaceHandle under;
    if (backing == Backing::shadow) {
      // The same words in dark ink, a little down and to the right as the
      // light falls, made one picture with them: one copy, not two.
      const int drop = static_cast<int>(std::lround(std::max(1.0, pixels / 16.0)));
      SurfaceHandle dark = render(kWordsShade);
      SurfaceHandle both(
          SDL_CreateRGBSurfaceWithFormat(0, words->w + drop, words->h + drop, 32, SDL_PIXELFORMAT_ARGB8888));
      if (dark && both) {
        SDL_FillRect(both.get(), nullptr, 0);
        SDL_SetSurfaceBlendMode(dark.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(dark.get(), alpha_of(0.65));
        SDL_Rect at{drop, drop, 0, 0};
        SDL_BlitSurface(dark.get(), nullptr, both.get(), &at);
        SDL_SetSurfaceBlendMode(words.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(words.get(), nullptr, both.get(), nullptr);
        words = std::move(both);
        entry.full_w = words->w;
        entry.full_h = words->h;
      }
    } else if (backing == Backing::outline) {
      // The outline and its shadow are a picture of their own, copied at
      // their own opacity under the words, which fade over them.
      const OutlineSize size = outline_size(pixels);
      const int pad = size.thickness + size.blur;
      SurfaceHandle placed(SDL_CreateRGBSurfaceWithFormat(
          0, words->w + 2 * pad + size.drop, words->h + 2 * pad + size.drop, 32, SDL_PIXELFORMAT_ARGB8888));
      if (placed) {
        SDL_FillRect(placed.get(), nullptr, 0);
        SDL_SetSurfaceBlendMode(words.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{pad, pad, 0, 0};
        SDL_BlitSurface(words.get(), nullptr, placed.get(), &at);
        under = outline_of(placed.get(), size, kWordsShade);
        if (under) {
          words = std::move(placed);
          entry.left = entry.top = pad;
          entry.full_w = words->w;
          entry.full_h = words->h;
        }
      }
    }
    const auto texture_of = [&](SDL_Surface* surface) {
      TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, surface));
      if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        // Drawn 1:1 unless turned, and a turned text wants smooth edges.
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
      }
      return texture;
    };
    // For a display held upright each copy is made a quarter turn more.
    const auto upright_of = [&](SDL_Surface* surface) {
      if (!quarter) return texture_of(surface);
      const SurfaceHandle quartered = quarter_copy(surface, /*clockwise=*/true);
      return quartered ? texture_of(quartered.get()) : TextureHandle{};
    };
    const auto turned_of = [&](SDL_Surface* surface) {
      const SurfaceHandle flipped =
          quarter ? quarter_copy(surface, /*clockwise=*/false) : turned_copy(surface);
      return flipped ? texture_of(flipped.get()) : TextureHandle{};
    };
    entry.texture = upright_of(words.get());
    if (!entry.texture) return nullptr;
    if (under) entry.backing = upright_of(under.get());
    if (turned) {
      // Player 2's words are made turned once, rather than turned by the renderer on every copy.
      entry.turned = turned_of(words.get());
      if (under) entry.backing_turned = turned_of(under.get());
    }
    entry.id = next_id_++;
    if (entry.backing) entry.backing_id = next_id_++;
    // The same words at the sizes a growing or shrinking text passed through
    // and no longer draws go now, not half a second later: at a large
    // display each is megabytes, one more every frame while the size eases.
    for (auto other = texts_.begin(); other != texts_.end();) {
      const TextKey& k = other->first;
      const bool same_words = std::get<0>(k) == text && std::get<1>(k) == std::get<1>(key) &&
                              std::get<3>(k) == std::get<3>(key) && std::get<4>(k) == color.r &&
                              std::get<5>(k) == color.g && std::get<6>(k) == color.b &&
                              std::get<7>(k) == std::get<7>(key) && std::get<8>(k) == quarter;
      other = same_words && other->second.last_used < frame_ ? texts_.erase(other) : std::next(other);
    }
    it = texts_.emplace(key, std::move(entry)).first;
  } else if (turned && !it->second.turned) {
    // First drawn upright, now turned: made again, with its turned copy.
    retired_.push_back(std::move(it->second.texture));
    retired_.push_back(std::move(it->second.backing));
    texts_.erase(it);
    return text_texture(text, face, pixels, lines, color, backing, turned);
  }
  it->second.last_used = frame_;
  return &it->second;
}

}  // namespace dakon
