// Making pictures: one frame of a catalogue image rasterized from its SVG at
// a size in pixels, its words written on, laid on the ground or cut to its
// visible part, and turned by half a turn where player 2 is shown it. The
// work is plain pixels, so it runs on the drawing thread or on a worker that
// makes pictures ahead of the frames that will show them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image_catalogue.h"
#include "platform/sdl/game_files.h"
#include "platform/sdl/sdl_handles.h"

namespace dakon {

// The artwork of one frame as SVG text: made by code, or read from its file.
std::optional<std::string> svg_text(const ImageInfo& image, int frame, const std::string& folder);

// A copy of a 32-bit surface turned by half a turn; nothing when there is no memory for it.
SurfaceHandle turned_copy(SDL_Surface* surface);
// A copy turned by a quarter turn, clockwise or not; nothing when there is no memory for it.
SurfaceHandle quarter_copy(SDL_Surface* surface, bool clockwise);

// The dark ink of what lies under light words: shadows and outlines.
inline constexpr Color kWordsShade{20, 8, 2};

// The outline of light words, in pixels, by the font's size: a rim that
// reads at any size, and the softness and fall of its shadow.
struct OutlineSize {
  int thickness = 1, blur = 1, drop = 1;
};
OutlineSize outline_size(int font_pixels);

// Under words (an ARGB8888 surface with room round them for the outline):
// their outline in `ink`, over its soft shadow a little down and to the
// right, as a surface of the same size. Nothing when there is no memory.
SurfaceHandle outline_of(SDL_Surface* words, const OutlineSize& size, Color ink);

// One font object per face, resized per use: a text whose scale animates
// would otherwise reopen the file for every size it passes through. Each
// thread that writes words has its own.
class FontBox {
 public:
  // `loud`: a file that will not open is named once on the log.
  FontBox(const FontFiles& files, bool loud);
  ~FontBox();
  FontBox(const FontBox&) = delete;
  FontBox& operator=(const FontBox&) = delete;

  // The face at that size; a face whose file will not open is the bold plain face. Nothing without one.
  TTF_Font* get(FontFace face, int pixels);

 private:
  struct Slot {
    FontHandle font;
    bool tried = false;
    int pixels = 0;
  };
  FontFiles files_;
  bool loud_;
  std::array<Slot, 4> slots_;  // by FontFace
};

struct RasterJob {
  const ImageInfo* image = nullptr;
  int frame = 0;
  int w = 0, h = 0;     // the whole picture's size in pixels
  double scale = 1;     // pixels per image unit, for the words
  bool turned = false;  // also make the copy turned by half a turn
  Color ground;         // what an image that lies on the ground is laid on
  // For a display held upright: both copies made a quarter turn clockwise
  // more, as the picture they go into is turned onto the display.
  bool quarter = false;
};

struct RasterResult {
  RasterJob job;
  SurfaceHandle pixels;   // what `surface` shows a part of, where it is a view
  SurfaceHandle surface;  // ARGB8888 (RGB888 for a picture on the ground); nothing when it cannot be made
  SurfaceHandle turned;
  SDL_Rect crop{};  // the part of the whole picture the surfaces hold, before any quarter turn
};

// The pixels of one job; thread-safe given a FontBox of the calling thread.
RasterResult make_raster(const RasterJob& job, const std::string& folder, FontBox& fonts);

// Threads that make pictures ahead of need, the urgent ones first.
class RasterWorker {
 public:
  RasterWorker(std::string folder, const FontFiles& fonts, int threads);
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void push(const RasterJob& job, bool urgent);
  // A job for this frame of this image not yet begun goes before all others.
  void hurry(const ImageInfo* image, int frame);
  // Waits until no job for this frame of this image waits or is being made,
  // or until the time has come; whether it has none left.
  bool wait_for(const ImageInfo* image, int frame, std::chrono::steady_clock::time_point until);
  // The jobs finished since the last call.
  std::vector<RasterResult> finished();
  // Waits until every job pushed so far is finished (tests and measurements).
  void wait_idle();
  // As wait_idle, but no later than `until`; whether it is idle.
  bool wait_idle_until(std::chrono::steady_clock::time_point until);

 private:
  void run();

  std::string folder_;
  FontFiles fonts_;
  std::mutex mutex_;
  std::condition_variable wake_, progress_;
  std::deque<RasterJob> urgent_, ahead_;
  std::vector<RasterJob> busy_;
  std::vector<RasterResult> done_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace dakon
