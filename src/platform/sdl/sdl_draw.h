// Executes a draw list on any SDL renderer: the window's, or the software
// renderer of an off-screen shot, so both show the same picture. Owns the
// fonts, the rendered texts and the rasterized images of that renderer, and
// the picture of the frame kept between frames.
//
// A frame is first resolved into copies on whole pixels; what is kept of the
// last frame's picture is then mended where the copies differ (or drawn
// afresh when most of it changed), and the kept picture is copied to the
// screen in one opaque copy. Pictures are rasterized at the size they are
// shown at; while that size eases, the nearest raster is stretched and a new
// one is made once the size settles, on worker threads where there are any.
// A still run of pictures under an easing view (the board under a zoom) is
// drawn once into a picture of its own, which stands in for them all,
// stretched, until the view holds and their own rasters are made.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"
#include "engine/view_fit.h"
#include "platform/sdl/game_files.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_raster.h"

namespace dakon {

// What is wrong with the catalogue's artwork in `images_folder`: one line per
// frame whose file is missing or does not have the size the catalogue gives,
// and with `rasterize_all` (slow: every picture is drawn once) whose artwork
// cannot be drawn at all. Nothing when all is well.
std::vector<std::string> check_images(const ImageCatalogue& images, const std::string& images_folder,
                                      bool rasterize_all = false);

// How pictures are made: each exactly when it is drawn (a shot, drawn once),
// or ahead of need and again as sizes settle, so that no frame of a moving
// screen waits for one (the window).
enum class Rasters { at_once, ahead };

class SdlDrawer {
 public:
  // The renderer must outlive the drawer; TTF must be initialised for text.
  // The artwork is read from `images_folder`, each face's font from `fonts`.
  SdlDrawer(SDL_Renderer* renderer, const ImageCatalogue& images,
            const std::string& images_folder = data_folder() + "images/",
            const FontFiles& fonts = game_fonts(), Rasters rasters = Rasters::at_once);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // The whole picture: the list's background in the fitted view, bars outside it, the commands.
  void draw_frame(const DrawList& list, const View& view, DisplaySize display);
  // Commands whose units are display pixels, over what is already drawn; on a display held upright,
  // pixels of the display as turned on its side, drawn turned as the frame is.
  void draw_overlay(const DrawList& list);
  // The pictures the screen may show next, made ahead at the view's scale (a
  // frame that is not drawn still names them).
  void prepare(const std::vector<Picture>& pictures, const View& view, DisplaySize display);
  // What the screen showed is lost (the window was covered, the device reset): the next frame draws all.
  // With `textures_lost` every texture is gone too, and is made again.
  void invalidate(bool textures_lost = false);
  // Waits until every picture asked for is made (measurements and tests).
  void wait_for_rasters();
  // Lets the pictures asked for be made until then, as the time between a
  // window's frames would (measurements).
  void give_rasters_until(std::chrono::steady_clock::time_point until);
  // Whether the last frame drawn would look better drawn again: it stood in
  // for a picture (left it out, or stretched another size of it) that has
  // been made since. A still screen's window asks before it skips a frame.
  bool has_better();

  // What the drawing has done since the drawer was made, for tests and measurements.
  struct Counts {
    long rasterized_ahead = 0;    // pictures made on a worker or before they were shown
    long rasterized_drawing = 0;  // pictures the drawing of a frame had to make itself
    long waited = 0;              // times a frame waited for a picture not made yet
    long stretched = 0;           // copies not on whole pixels at their raster's own size
    long frames_drawn_whole = 0;  // frames drawn afresh, op by op
    long frames_mended = 0;       // frames made from the kept picture, mended where they changed
    long stills_made = 0;         // still runs of pictures drawn into a picture of their own
    long frames_still = 0;        // frames that showed one in place of its pictures
  };
  const Counts& counts() const { return counts_; }

 private:
  static constexpr long kNeverNamed = -1000;
  // One frame of one image at one size, as textures.
  struct Raster {
    TextureHandle texture, turned;
    int full_w = 0, full_h = 0;  // the whole picture's size in pixels
    SDL_Rect crop{};             // the part of it the texture holds
    bool ground = false;         // laid on the ground: opaque
    Color ground_color;
    long id = 0;  // new for every texture made, so a kept picture knows its pixels changed
  };
  struct Art {
    std::unique_ptr<Raster> raster;
    bool pending = false;  // a job for it is on the worker
    int pending_w = 0, pending_h = 0;
    int asked_w = 0, asked_h = 0;  // the size the last frame wanted
    long last_used = kNeverNamed, named_ahead = kNeverNamed;
    bool waited = false;  // a frame has waited for it once
    bool failed = false;  // the artwork cannot be drawn at this size
    int failed_w = 0, failed_h = 0;
  };
  // What lies under the words, made with them.
  enum class Backing { none, shadow, outline };
  struct Text {
    TextureHandle texture, turned;
    // An outline's own pictures, copied under the words at the outline's opacity.
    TextureHandle backing, backing_turned;
    int w = 0, h = 0;            // the words' box, by which they are placed
    int full_w = 0, full_h = 0;  // with what lies under them
    int left = 0, top = 0;       // where the words' box lies in that
    long id = 0, backing_id = 0;
    long last_used = 0;
  };
  // (text, face, pixel size, line alignment, colour, backing, made a quarter turned)
  using TextKey = std::tuple<std::string, int, int, int, std::uint8_t, std::uint8_t, std::uint8_t, int, bool>;
  // (image, frame, made a quarter turned for a display held upright)
  using ArtKey = std::tuple<const ImageInfo*, int, bool>;

  // One copy or fill of the frame, resolved to pixels.
  struct Op {
    enum class Kind { fill, copy, turn, missing } kind = Kind::fill;
    SDL_Texture* texture = nullptr;
    long id = 0;  // the texture's, so that equal ops show equal pixels
    // The texture's size before a quarter turn: `src` is a part of it as it
    // was, and is found in the turned texture when the op goes onto the display.
    int texture_w = 0, texture_h = 0;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint center{};
    int flip = SDL_FLIP_NONE;
    std::uint8_t alpha = 255;
    bool nearest = false;   // stretched far: sampled, not smoothed (a smoothed stretch is made whole first)
    bool stand_in = false;  // a raster of another size, stretched while its own is made
    // A still run's picture is copied with or without blending, by the part;
    // every other texture keeps its own blending.
    enum class Blend : std::uint8_t { own, none, blend } blend = Blend::own;
    Color color;
    SDL_Rect box{};  // every pixel it may touch, within the view
    bool operator==(const Op& o) const;
  };

  void resolve(const DrawList& list, const View& view, const ViewFit& fit, const SDL_Rect& clip,
               std::vector<Op>& ops);
  void resolve(const DrawCommand& command, const View& view, const ViewFit& fit, const SDL_Rect& clip,
               std::vector<Op>& ops);
  void resolve(const DrawRect& rect, const View& view, const ViewFit& fit, const SDL_Rect& clip,
               std::vector<Op>& ops);
  void resolve(const DrawText& text, const View& view, const ViewFit& fit, const SDL_Rect& clip,
               std::vector<Op>& ops);
  void resolve(const DrawImage& image, const View& view, const ViewFit& fit, const SDL_Rect& clip,
               std::vector<Op>& ops);
  void run(const Op& op);
  bool stretch_then_blend(const Op& op);
  void run(const std::vector<Op>& ops, const SDL_Rect& clip, Color ground);
  // Adds a copy of `part` of a texture (of that size before any quarter turn) onto `dst`, cut to the clip
  // so that a stretch never reaches past it.
  void add_copy(std::vector<Op>& ops, SDL_Texture* texture, int texture_w, int texture_h, long id,
                const SDL_Rect& part, SDL_FRect dst, const SDL_Rect& clip, std::uint8_t alpha);

  // `loose`: the picture is stretched however it is made, and a raster near its size serves.
  const Raster* raster_for(const ImageInfo& image, int frame, int w, int h, double scale, bool turned,
                           bool loose);
  void make_now(const RasterJob& job);
  void accept(RasterResult result);
  void take_finished();
  void request(Art& art, const RasterJob& job, bool urgent);
  RasterJob job_for(const ImageInfo& image, int frame, int w, int h, double scale, bool turned,
                    bool quarter) const;
  void forget_unused();
  void finish_frame();
  const Text* text_texture(const std::string& text, FontFace face, int pixels, Align lines, Color color,
                           Backing backing, bool turned);
  // A tile of one colour, as large as the picture up to a bound, for see-through rectangles.
  const Raster* shade_tile(Color color);
  // Whether a kept picture of the output's size can be had, and has one.
  bool ensure_layer();
  // Where the landscape picture's pixels, and an op resolved in them, land on a display held upright.
  SDL_Rect on_display(const SDL_Rect& r) const;
  SDL_FRect on_display(const SDL_FRect& r) const;
  Op on_display(const Op& op) const;
  void tell_once(const std::string& problem);
  // While the view eases over a run of commands that stays as it was, the
  // frame's ops for the run are one stretched copy of a picture of it.
  void place_still(const DrawList& list, const View& view, const ViewFit& fit, DisplaySize display,
                   const SDL_Rect& clip);
  void make_still(const DrawList& list, std::size_t first, std::size_t count, const View& view,
                  const ViewFit& fit);

  SDL_Renderer* renderer_;
  const ImageCatalogue& images_;
  Rasters rasters_;
  Color ground_;  // the canvas's colour, under the art that lies on it
  std::string image_folder_;
  FontBox fonts_;
  std::unique_ptr<RasterWorker> worker_;
  std::deque<RasterJob> local_jobs_;  // without workers: made one before each frame
  // How long a frame may wait for pictures it shows that are not made yet.
  std::chrono::steady_clock::time_point wait_until_;
  long frame_ = 0;
  long next_id_ = 1;
  std::map<TextKey, Text> texts_;
  std::map<ArtKey, Art> art_;
  std::map<std::uint32_t, Raster> shades_;  // by colour
  std::set<std::string> told_;
  // Textures replaced while a frame is resolved, kept until its copies have run.
  std::vector<TextureHandle> retired_;
  bool resolving_ = false;
  Counts counts_;
  std::vector<Picture> named_;  // the pictures named ahead when last looked at
  double named_scale_ = 0;
  bool named_quarter_ = false;
  long named_frame_ = -1000;
  bool stood_in_ = false;    // the last frame drawn left out or stretched a picture not made at its size
  bool made_since_ = false;  // a picture was made since that frame was drawn
  long raster_bytes_ = 0;    // the pixels of every raster held
  long budget_ = 40L << 20;  // and the most they may be, by the display's size
  long pending_bytes_ = 0;   // and of those asked for

  // The picture of the frame kept between frames, and the ops it shows.
  TextureHandle layer_;
  int layer_w_ = 0, layer_h_ = 0;
  bool layer_valid_ = false;
  bool layer_tried_ = false;
  std::vector<Op> layer_ops_, last_ops_, ops_;
  SDL_Rect layer_clip_{};
  Color layer_ground_;
  // A run of commands drawn into a picture of its own, with no background:
  // its colours plain (not multiplied by their coverage) and the part of it
  // that is wholly opaque known, to be copied without blending.
  struct Still {
    TextureHandle texture;
    int texture_w = 0, texture_h = 0;
    int w = 0, h = 0;                     // the part of the texture it takes
    double scale = 0;                     // the fit's scale it was drawn at
    double x = 0, y = 0, cw = 0, ch = 0;  // the canvas it shows
    std::size_t first = 0;                // where its commands stand in the list
    std::vector<DrawCommand> commands;
    std::vector<long> ids;  // the textures it was drawn from, sorted
    SDL_Rect core{};
    long id = 0, made = 0, used = 0;
  };
  std::unique_ptr<Still> still_;
  std::vector<std::uint32_t> still_pixels_;  // read back while one is made
  struct Spare {
    TextureHandle texture;
    int w = 0, h = 0;
    long since = 0;
  } spare_;                // the last one's texture, for the next
  TextureHandle scratch_;  // where a blended stretch is made before it is blended
  int scratch_w_ = 0, scratch_h_ = 0;
  bool drawing_still_ = false;  // a still run's ops are being resolved
  bool software_ = false;       // the renderer is the software one, for which a stretch is dear
  long stale_ = 0;              // pictures resolved at another size than their raster's, so far
  // By command of the frame being resolved: where its ops begin, and the stale pictures before it.
  std::vector<std::size_t> command_ops_;
  std::vector<long> command_stale_;
  // The last frame's list, view and fit, and its stale pictures by command.
  std::vector<DrawCommand> last_commands_;
  std::vector<long> last_stale_;
  View last_view_;
  ViewFit last_fit_;
  DisplaySize last_display_{0, 0};

  // While a frame for a display held upright is resolved: the display's
  // width. Its ops are resolved in the landscape picture's pixels, then
  // turned onto the display, each copying a texture made turned.
  int turned_width_ = 0;
};

}  // namespace dakon
