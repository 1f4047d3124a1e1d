// The drawing of frames as the window draws them: pictures made ahead and
// again as their size settles, copies on whole pixels, the frame's picture
// kept and mended. Each is held against the same list drawn from scratch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/view_fit.h"
#include "platform/sdl/sdl_shot.h"
#include "platform/sdl/still_pixels.h"

namespace dakon {
namespace {

constexpr DisplaySize kDisplay{1280, 752};

// Whether two drawn pictures are the same pixel for pixel; the first differing place otherwise.
std::string differs(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x) {
      if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// A match's corner of the board: seeds, a turned plaque, words with their shadow, a dim over all.
DrawList scene(int seeds, double dim, double plaque_y) {
  DrawList list;
  list.clear = Color{46, 26, 14};
  list.image({"splash", 0, 640, 376});
  for (int k = 0; k < 6; ++k) list.image({"seed_hole", k == 2 ? seeds : 5, 200.0 + 130 * k, 560});
  list.image({"score_display", 0, 10, plaque_y, 1, 1, 180});
  DrawText words;
  words.text = "Dakon";
  words.font = Font{FontFace::display, 60};
  words.x = 1000;
  words.y = 120;
  words.shadow = true;
  list.text(words);
  if (dim > 0) list.rect({0, 0, 1280, 752, Color{0, 0, 0}, dim});
  return list;
}

TEST(KeptPicture, MendedFramesShowWhatAFreshDrawingShows) {
  // Frames as a match goes: seeds change in one hole, the plaque moves, a dim
  // comes over the board and holds, the seeds change under it.
  const std::vector<DrawList> frames{scene(5, 0, 0),   scene(5, 0, 0),  scene(6, 0, 0),   scene(6, 0, 0),
                                     scene(7, 0, 4),   scene(7, 0, 4),  scene(7, 0.7, 4), scene(7, 0.7, 4),
                                     scene(8, 0.7, 4), scene(8, 0.7, 4)};
  OffscreenRenderer kept(kDisplay, nullptr, Rasters::ahead);
  ASSERT_TRUE(kept.ready());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    kept.render(frames[i], View{});
    kept.drawer()->wait_for_rasters();  // as the window's frames, spaced out, would find them
    kept.render(frames[i], View{});
    OffscreenRenderer fresh(kDisplay);
    fresh.render(frames[i], View{});
    EXPECT_EQ(differs(kept.pixels(), fresh.pixels()), "");
  }
  // Most frames were made from the kept picture rather than drawn op by op.
  EXPECT_GT(kept.drawer()->counts().frames_mended, kept.drawer()->counts().frames_drawn_whole);
}

TEST(PicturesAhead, ANamedPictureIsNotMadeOnItsFirstFrameAndOneOffTheViewNotAtAll) {
  OffscreenRenderer offscreen(kDisplay, nullptr, Rasters::ahead);
  ASSERT_TRUE(offscreen.ready());
  SdlDrawer& drawer = *offscreen.drawer();
  DrawList list;
  list.ahead = {{"board_9", 0}, {"hand_batu", 0, 1, true}};
  offscreen.render(list, View{});
  drawer.wait_for_rasters();
  EXPECT_EQ(drawer.counts().rasterized_ahead, 2);
  list.image({"board_9", 0, 640, 376});
  list.image({"hand_batu", 0, 440, 200, 1, 1, 180});
  list.image({"pause_panel", 0, 640, 2000});  // below the view
  offscreen.render(list, View{});
  EXPECT_EQ(drawer.counts().rasterized_drawing, 0);
  EXPECT_EQ(drawer.counts().waited, 0);
  EXPECT_EQ(drawer.counts().rasterized_ahead, 2);
  EXPECT_EQ(drawer.counts().stretched, 0);
}

TEST(PicturesAhead, AnEasingScaleStretchesTheRasterAndMakesItAgainOnceItSettles) {
  OffscreenRenderer offscreen(DisplaySize{1920, 1080}, nullptr, Rasters::ahead);
  ASSERT_TRUE(offscreen.ready());
  SdlDrawer& drawer = *offscreen.drawer();
  const auto frame = [&](double scale) {
    DrawList list;
    list.image({"board_7", 0, 640, 376, scale, scale});
    list.image({"seed_hole", 7, 400, 400, scale, scale});
    offscreen.render(list, View{});
  };
  frame(1);
  drawer.wait_for_rasters();
  const long made = drawer.counts().rasterized_ahead + drawer.counts().rasterized_drawing;
  const long made_drawing = drawer.counts().rasterized_drawing, waited = drawer.counts().waited;
  // The zoom's ease, by a quarter of the way each frame, from 1 to 1.25.
  double scale = 1;
  for (int i = 0; i < 40; ++i) {
    scale += (1.25 - scale) / 4;
    frame(scale);
  }
  EXPECT_EQ(drawer.counts().rasterized_drawing, made_drawing) << "a frame of the ease made a raster itself";
  EXPECT_EQ(drawer.counts().waited, waited) << "a frame of the ease waited for a raster";
  EXPECT_GT(drawer.counts().stretched, 0);
  drawer.wait_for_rasters();
  frame(scale);
  drawer.wait_for_rasters();
  // Settled: each picture was made again a few times at most, and now lands on whole pixels.
  EXPECT_LE(drawer.counts().rasterized_ahead + drawer.counts().rasterized_drawing, made + 2 * 4);
  const long stretched = drawer.counts().stretched;
  frame(scale);
  EXPECT_EQ(drawer.counts().stretched, stretched);
}

TEST(WholePixels, AStillFrameAtAnyDisplayCopiesEveryPictureAtItsRastersOwnSize) {
  for (const DisplaySize display :
       {DisplaySize{1280, 752}, DisplaySize{1920, 1080}, DisplaySize{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h));
    OffscreenRenderer offscreen(display, nullptr, Rasters::ahead);
    ASSERT_TRUE(offscreen.ready());
    const DrawList list = scene(5, 0.7, 0);
    offscreen.render(list, View{});
    offscreen.drawer()->wait_for_rasters();
    const long before = offscreen.drawer()->counts().stretched;
    offscreen.render(list, View{});
    EXPECT_EQ(offscreen.drawer()->counts().stretched, before);
  }
}

TEST(PicturesAhead, AStillFrameThatStoodInForAPictureAsksToBeDrawnAgainOnceItIsMade) {
  OffscreenRenderer offscreen(DisplaySize{1280, 752}, nullptr, Rasters::ahead);
  ASSERT_TRUE(offscreen.ready());
  SdlDrawer& drawer = *offscreen.drawer();
  const auto frame = [&](double scale) {
    DrawList list;
    list.image({"hand_batu", 0, 640, 376, scale, scale});
    offscreen.render(list, View{});
  };
  frame(1);
  drawer.wait_for_rasters();
  frame(1);
  EXPECT_FALSE(drawer.has_better());
  // Shown larger at once: the raster at its first size stands in, stretched, while the new one is made.
  frame(1.4);
  drawer.wait_for_rasters();
  EXPECT_TRUE(drawer.has_better());
  frame(1.4);
  EXPECT_FALSE(drawer.has_better());
}

// How far two pictures are apart: the mean difference of a channel, and the
// share of pixels that differ by more than a quarter in any channel.
struct Apart {
  double mean = 0, far_share = 0;
};
Apart apart(const SDL_Surface* a, const SDL_Surface* b) {
  long sum = 0, far = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(ra[x * 4 + c] - rb[x * 4 + c]);
        sum += d;
        most = std::max(most, d);
      }
      if (most > 64) ++far;
    }
  }
  const double pixels = static_cast<double>(a->w) * a->h;
  return Apart{static_cast<double>(sum) / (3 * pixels), static_cast<double>(far) / pixels};
}

// The board of a match under the zoom: the table fills the view, the board
// with its shadow, seeds (some turned), a see-through ring, and a corner
// plaque that keeps its size on screen and so changes in canvas units.
DrawList zoomed_board(const View& view) {
  DrawList list;
  list.clear = Color{46, 26, 14};
  list.image({"table", 0, view.x, view.y, view.w / 1280, view.h / 752});
  list.image({"board_9", 0, 640, 376});
  list.image({"ring_track", 2, 640, 470, 1.2, 1, 0, 0.9});
  for (int k = 0; k < 9; ++k) {
    list.image({"seed_hole", 3 + k, 195.0 + 111 * k, 300, 1, 1, k % 3 == 1 ? 120.0 : 0});
    list.image({"seed_hole_b", 5, 195.0 + 111 * k, 460});
  }
  const double ui = view.w / 1280;
  list.image({"score_display", 0, view.x + 90 * ui, view.y + 90 * ui, ui, ui});
  return list;
}

TEST(StillRun, AnEasingZoomShowsTheBoardAsItsPicturesWouldAndTheSettledViewExactly) {
  for (const DisplaySize display : {DisplaySize{1280, 752}, DisplaySize{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h));
    OffscreenRenderer kept(display, nullptr, Rasters::ahead);
    ASSERT_TRUE(kept.ready());
    View view = zoomed_view(fit_canvas(display).view, 1);
    kept.render(zoomed_board(view), view);
    kept.drawer()->wait_for_rasters();
    kept.render(zoomed_board(view), view);
    // Out a step, in and out again past where the picture of the board was drawn, as the middle button eases.
    double zoom = 1;
    for (const double to : {1.25, 1.0, 1.5}) {
      for (int i = 0; i < 12; ++i) {
        zoom += (to - zoom) / 4;
        view = zoomed_view(fit_canvas(display).view, zoom);
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        kept.render(zoomed_board(view), view);
        OffscreenRenderer fresh(display);
        fresh.render(zoomed_board(view), view);
        // Sampled, not made afresh: close to the picture drawn from scratch, no part of the board missing.
        const Apart d = apart(kept.pixels(), fresh.pixels());
        EXPECT_LT(d.mean, 4.0);
        EXPECT_LT(d.far_share, 0.02);
      }
    }
    EXPECT_GT(kept.drawer()->counts().frames_still, 20);
    EXPECT_GT(kept.drawer()->counts().stills_made, 0);
    // Once it holds and its pictures are made, the frame is what a fresh
    // drawing shows (a picture made during the ease at its final size may
    // differ in its last bit of smoothing).
    kept.drawer()->wait_for_rasters();
    kept.render(zoomed_board(view), view);
    kept.drawer()->wait_for_rasters();
    kept.render(zoomed_board(view), view);
    const long still_frames = kept.drawer()->counts().frames_still;
    kept.render(zoomed_board(view), view);
    EXPECT_EQ(kept.drawer()->counts().frames_still, still_frames);
    OffscreenRenderer fresh(display);
    fresh.render(zoomed_board(view), view);
    const Apart d = apart(kept.pixels(), fresh.pixels());
    EXPECT_LT(d.mean, 0.05);
    EXPECT_EQ(d.far_share, 0);
  }
}

TEST(StillRun, PixelsBlendedOverNothingGetTheirOwnColoursBackAndTheOpaqueCoreIsFound) {
  // 40 x 24: clear at the edges, a see-through rim two pixels wide, opaque within.
  const int w = 40, h = 24;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
  for (int y = 2; y < h - 2; ++y) {
    for (int x = 2; x < w - 2; ++x) {
      const bool rim = y < 4 || y >= h - 4 || x < 4 || x >= w - 4;
      // Colour (200, 100, 40) at half coverage, as blending over nothing leaves it.
      pixels[static_cast<std::size_t>(y) * w + x] = rim ? 0x80643214u : 0xffc86428u;
    }
  }
  const SDL_Rect core = straighten(pixels.data(), w, h, w, 4);
  // Whole cells of 4 within the opaque part (4..35 x 4..19).
  EXPECT_EQ(core.x, 4);
  EXPECT_EQ(core.y, 4);
  EXPECT_EQ(core.w, 32);
  EXPECT_EQ(core.h, 16);
  EXPECT_EQ(pixels[2 * w + 2], 0x80c76428u);  // its colour again (to within the rounding of 8 bits)
  EXPECT_EQ(pixels[10 * w + 10], 0xffc86428u);
  EXPECT_EQ(pixels[0], 0u);
  // Nothing opaque: no core.
  std::vector<std::uint32_t> faint(64, 0x40102030u);
  const SDL_Rect none = straighten(faint.data(), 8, 8, 8, 4);
  EXPECT_EQ(none.w * none.h, 0);
  EXPECT_EQ(faint[0], 0x404080bfu);
}

TEST(PicturesAhead, APictureNotMadeYetIsWaitedForOnItsFirstFrameOnly) {
  // A board at a 4K display's size takes far longer to make than a frame may wait.
  OffscreenRenderer offscreen(DisplaySize{3840, 2160}, nullptr, Rasters::ahead);
  ASSERT_TRUE(offscreen.ready());
  SdlDrawer& drawer = *offscreen.drawer();
  DrawList list;
  list.image({"board_9", 0, 640, 376});
  list.image({"board_7", 1, 640, 376});
  for (int i = 0; i < 3; ++i) offscreen.render(list, View{});
  EXPECT_EQ(drawer.counts().waited, 2);
  drawer.wait_for_rasters();
  offscreen.render(list, View{});
  EXPECT_EQ(drawer.counts().waited, 2);
  EXPECT_EQ(drawer.counts().rasterized_drawing, 0);
}

// Whether `upright` is `landscape` turned a quarter turn clockwise, pixel for
// pixel; the first differing place of `upright` otherwise.
std::string turned_differs(const SDL_Surface* landscape, const SDL_Surface* upright) {
  if (landscape->w != upright->h || landscape->h != upright->w) return "sizes";
  for (int y = 0; y < upright->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(upright->pixels) + y * upright->pitch);
    for (int x = 0; x < upright->w; ++x) {
      // The picture's top runs down the display's right edge.
      const int lx = y, ly = upright->w - 1 - x;
      const auto* from = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(landscape->pixels) + ly * landscape->pitch);
      if (row[x] != from[lx]) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

TEST(TurnedDisplay, AFrameOnADisplayHeldUprightIsTheLandscapeFrameTurned) {
  // Frames as a match goes (mended, drawn whole while a dim comes, held), on
  // displays whose sides differ by an even and an odd number of pixels.
  const std::vector<DrawList> frames{scene(5, 0, 0),   scene(6, 0, 0),   scene(6, 0, 0),  scene(6, 0.4, 4),
                                     scene(7, 0.7, 4), scene(7, 0.7, 4), scene(8, 0.7, 4)};
  for (const DisplaySize upright : {DisplaySize{752, 1280}, DisplaySize{412, 915}, DisplaySize{411, 915}}) {
    SCOPED_TRACE(std::to_string(upright.w) + "x" + std::to_string(upright.h));
    const DisplaySize landscape{upright.h, upright.w};
    const View view = fit_canvas(upright).view;
    ASSERT_EQ(view, fit_canvas(landscape).view);
    OffscreenRenderer kept(upright, nullptr, Rasters::ahead);
    ASSERT_TRUE(kept.ready());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      kept.render(frames[i], view);
      kept.drawer()->wait_for_rasters();
      kept.render(frames[i], view);
      OffscreenRenderer flat(landscape), shot(upright);
      flat.render(frames[i], view);
      shot.render(frames[i], view);
      EXPECT_EQ(turned_differs(flat.pixels(), kept.pixels()), "") << "as the window draws it";
      EXPECT_EQ(turned_differs(flat.pixels(), shot.pixels()), "") << "as a shot draws it";
    }
    // Still mended from the kept picture, not drawn op by op.
    EXPECT_GT(kept.drawer()->counts().frames_mended, kept.drawer()->counts().frames_drawn_whole);
  }
}

TEST(TurnedDisplay, TheOverlayInDisplayPixelsTurnsWithTheFrame) {
  // The advert banner's stand-in: a bordered box with words, on the bottom
  // edge of the picture as the game shows it.
  DrawList banner;
  banner.rect({223, 352, 468, 60, Color{0xc9, 0xa2, 0x4a}});
  banner.rect({225, 354, 464, 56, Color{0x4a, 0x26, 0x10}});
  DrawText words;
  words.text = "Dakon";
  words.font = Font{FontFace::display, 24};
  words.x = 457;
  words.y = 382;
  banner.text(words);
  const DisplaySize upright{412, 915}, landscape{915, 412};
  const View view = fit_canvas(upright).view;
  OffscreenRenderer turned(upright), flat(landscape);
  ASSERT_TRUE(turned.ready());
  ASSERT_TRUE(flat.ready());
  for (OffscreenRenderer* r : {&turned, &flat}) {
    r->render(scene(5, 0, 0), view);
    r->drawer()->draw_overlay(banner);
  }
  EXPECT_EQ(turned_differs(flat.pixels(), turned.pixels()), "");
}

// How much of `upright` differs from `landscape` turned a quarter turn clockwise by more than a
// smoothing's worth (well over a third of the range in a channel).
double turned_share_off(const SDL_Surface* landscape, const SDL_Surface* upright) {
  long off = 0;
  for (int y = 0; y < upright->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(upright->pixels) + y * upright->pitch);
    for (int x = 0; x < upright->w; ++x) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(landscape->pixels) + (upright->w - 1 - x) * landscape->pitch);
      int most = 0;
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((row[x] >> shift) & 255) -
                                       static_cast<int>((from[y] >> shift) & 255)));
      off += most > 96;
    }
  }
  return static_cast<double>(off) / (static_cast<double>(upright->w) * upright->h);
}

TEST(TurnedDisplay, PicturesAtAnAngleOrMirroredAndDisplaysPastFourKTurnWithTheRest) {
  // A hand a little turned and a mirrored one, which the renderer turns
  // itself; and a display taller than a 4K one is wide, past which no
  // picture of the frame is kept and art is stretched.
  DrawList angled;
  angled.clear = Color{46, 26, 14};
  angled.image({"splash", 0, 640, 376});
  angled.image({"hand_batu", 0, 400, 300, 1, 1, 30});
  angled.image({"hand_gunting", 0, 900, 420, -1, 1});
  angled.image({"score_display", 0, 1000, 600, 1, -1, 200});
  const struct {
    DisplaySize upright;
    DrawList list;
  } cases[] = {{{412, 915}, angled}, {{752, 1280}, angled}, {{2200, 3900}, scene(6, 0.4, 4)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.upright.w) + "x" + std::to_string(c.upright.h));
    const View view = fit_canvas(c.upright).view;
    OffscreenRenderer turned(c.upright, nullptr, Rasters::ahead), flat(DisplaySize{c.upright.h, c.upright.w});
    ASSERT_TRUE(turned.ready());
    ASSERT_TRUE(flat.ready());
    turned.render(c.list, view);
    turned.drawer()->wait_for_rasters();
    turned.render(c.list, view);
    flat.render(c.list, view);
    // They differ only by the smoothing of the pictures the renderer turns.
    EXPECT_LT(turned_share_off(flat.pixels(), turned.pixels()), 0.006);
  }
}

TEST(PicturesAhead, APictureNoLongerNamedNorDrawnGoesAtOnceAndOneStillDrawnStays) {
  OffscreenRenderer offscreen(kDisplay, nullptr, Rasters::ahead);
  ASSERT_TRUE(offscreen.ready());
  SdlDrawer& drawer = *offscreen.drawer();
  DrawList list;
  list.ahead = {{"pause_panel", 0}, {"board_9", 0}, {"hand_batu", 0}};
  offscreen.render(list, View{});
  drawer.wait_for_rasters();
  ASSERT_EQ(drawer.counts().rasterized_ahead, 3);
  // The next screen names only the hand and draws the board, named or not:
  // the panel can no longer be shown, the board still is.
  list.ahead = {{"hand_batu", 0}};
  list.image({"board_9", 0, 640, 376});
  for (int i = 0; i < 12; ++i) offscreen.render(list, View{});
  // Named again, only the panel is made again: it had gone, well before half a second.
  list.ahead = {{"pause_panel", 0}, {"board_9", 0}, {"hand_batu", 0}};
  offscreen.render(list, View{});
  drawer.wait_for_rasters();
  EXPECT_EQ(drawer.counts().rasterized_ahead, 4);
  EXPECT_EQ(drawer.counts().rasterized_drawing, 0);
}

// The largest block SDL asks for on the thread that draws, while watched.
std::atomic<std::size_t> largest_block{0};
std::atomic<bool> watching{false};
std::thread::id drawing_thread;
void note(std::size_t size) {
  if (watching && std::this_thread::get_id() == drawing_thread && size > largest_block) largest_block = size;
}
void* watched_malloc(std::size_t size) {
  note(size);
  return std::malloc(size);
}
void* watched_calloc(std::size_t n, std::size_t size) {
  note(n * size);
  return std::calloc(n, size);
}
void* watched_realloc(void* p, std::size_t size) {
  note(size);
  return std::realloc(p, size);
}

TEST(LargeDisplay, AFrameOfPicturesCutByTheEdgeOrWaitingForTheirTurnedCopyNeedsNoPictureOfItsSize) {
  // A display past 4K, zoomed in on a 9-hole board: every picture is
  // stretched, and the board reaches far past the view's edges. The renderer
  // stretches a copy that crosses the edge of what it draws on through a
  // picture of the copy's whole size, and one it turns through two.
  SDL_malloc_func old_malloc;
  SDL_calloc_func old_calloc;
  SDL_realloc_func old_realloc;
  SDL_free_func old_free;
  SDL_GetMemoryFunctions(&old_malloc, &old_calloc, &old_realloc, &old_free);
  ASSERT_EQ(SDL_SetMemoryFunctions(watched_malloc, watched_calloc, watched_realloc, std::free), 0);
  drawing_thread = std::this_thread::get_id();
  {
    OffscreenRenderer offscreen(DisplaySize{4000, 2250}, nullptr, Rasters::ahead);
    ASSERT_TRUE(offscreen.ready());
    // Off whole pixels, as an easing zoom mostly is.
    const View zoomed{341.3, 176.7, 600, 352};
    const auto board = [](double rotation) {
      DrawList list;
      list.clear = Color{46, 26, 14};
      list.image({"table", 0, 0, 0});
      list.image({"board_9", 0, 640, 376, 1, 1, rotation});
      return list;
    };
    offscreen.render(board(0), zoomed);
    offscreen.drawer()->wait_for_rasters();
    const std::size_t view_bytes = 4000u * 2250u * 4u;
    for (const double rotation : {0.0, 180.0}) {
      SCOPED_TRACE("turned by " + std::to_string(rotation));
      largest_block = 0;
      watching = true;
      offscreen.render(board(rotation), zoomed);
      watching = false;
      EXPECT_LT(largest_block, view_bytes / 16);
    }
  }
  SDL_SetMemoryFunctions(old_malloc, old_calloc, old_realloc, old_free);
}

}  // namespace
}  // namespace dakon
