/*
 * Writes draw lists to PNG files with write_shot, loads them back and compares single pixels with
 * the colours that were drawn. Probe positions are mostly given in canvas units and carried to
 * display pixels by fit_view, so one set of expectations serves displays of different shapes. Each
 * picture is deleted from disk as soon as it is loaded, before its pixels are checked, so a failed
 * check leaves no file behind. The last test covers calls that must report failure.
 */
#include "platform/sdl/sdl_shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/view_fit.h"

namespace dakon {
namespace {

constexpr Color kClear{20, 60, 90};
constexpr Color kRed{200, 40, 40};

// A shot read back from its PNG, pixel by pixel.
class Picture {
 public:
  // A file that can't be read leaves surface_ null, which loaded() reports; the other accessors
  // dereference it, so loaded() has to be asked first. Converting to ARGB8888 gives at() one known
  // layout, whatever format the PNG decodes to.
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  // Coordinates are cut to whole pixels, not rounded, and are not range-checked. Rows are stepped
  // by pitch, in bytes, since a row may be padded beyond its pixels. The alpha in the top byte is
  // dropped.
  Color at(double x, double y) const {
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
    return Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                 static_cast<std::uint8_t>(v)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// The performance counter in the name keeps successive shots of the same name from sharing a file.
std::string temp_png(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("dakon_" + name + "_" + std::to_string(SDL_GetPerformanceCounter()) + ".png"))
      .string();
}

DrawList sample_list() {
  DrawList list;
  list.clear = kClear;
  list.rect({100, 100, 200, 100, kRed});
  // Half off the canvas: the half outside must not reach into a bar.
  list.rect({-100, 500, 200, 100, kRed});
  list.image({"splash", 0, kCanvasCenter, kCanvasMiddle});
  DrawText text;
  text.text = "Dakon";
  text.font = Font{FontFace::sans_bold, 60};
  text.color = Color{255, 255, 255};
  text.x = 1000;
  text.y = 640;
  list.text(text);
  // A name with no picture behind it must not fail the whole shot: write_shot is asserted to
  // succeed with this list.
  list.image({"no_such_image", 0, 100, 600});
  return list;
}

TEST(WriteShot, DrawsTheListWhereTheFitPutsIt) {
  const struct {
    DisplaySize display;
    bool bars_at_sides;
  } cases[] = {{{1920, 1080}, true}, {{1024, 768}, false}, {{640, 376}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.display.w) + "x" + std::to_string(c.display.h));
    const View view;
    const std::string path = temp_png("shot");
    ASSERT_TRUE(write_shot(sample_list(), view, c.display, path));
    Picture picture(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.w(), c.display.w);
    ASSERT_EQ(picture.h(), c.display.h);
    const ViewFit fit = fit_view(view, c.display);
    const auto at = [&](double x, double y) {
      const Point p = fit.to_display({x, y}, view);
      return picture.at(p.x, p.y);
    };
    EXPECT_EQ(at(200, 150), kRed);
    // Just inside two opposite corners. On the 640x376 display the scale is 0.5, so (102, 102)
    // falls on pixel (51, 51), one in from the edge at 50.
    EXPECT_EQ(at(102, 102), kRed);
    EXPECT_EQ(at(298, 198), kRed);
    EXPECT_EQ(at(96, 150), kClear);
    EXPECT_EQ(at(200, 204), kClear);
    EXPECT_EQ(at(1200, 60), kClear);
    EXPECT_EQ(at(20, 550), kRed);
    // Bars: black beyond the view's edges, on the sides that have them.
    const Color black{0, 0, 0};
    // 640x376 is exactly half the canvas and leaves no bar, so the offset guard skips it.
    // 1920x1080 scales by 1080/752, about 1.436, which leaves about 41 pixels on each side.
    if (c.bars_at_sides && fit.offset_x >= 2) {
      EXPECT_EQ(picture.at(fit.offset_x - 2, c.display.h / 2.0), black);
      EXPECT_EQ(picture.at(fit.offset_x - 2, 550 * fit.scale), black);  // where the rect was cut off
      EXPECT_EQ(picture.at(c.display.w - fit.offset_x + 1, c.display.h / 2.0), black);
    }
    if (!c.bars_at_sides) {
      // The scale of 1024/1280 is 0.8, so the view is about 602 pixels high and some 83 remain
      // above and below.
      ASSERT_GE(fit.offset_y, 2);
      EXPECT_EQ(picture.at(c.display.w / 2.0, fit.offset_y - 2), black);
      EXPECT_EQ(picture.at(c.display.w / 2.0, c.display.h - fit.offset_y + 1), black);
    }
    // The splash's wood: warm, red over green over blue, on the boat's side left of its plaque.
    const Color wood = at(kCanvasCenter - 270, kCanvasMiddle);
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    // The text's white strokes, somewhere in the box around its anchor.
    int white = 0;
    // The steps are canvas units, not pixels: at half scale each pixel is sampled four times, so
    // the total counts samples.
    for (double y = 620; y < 660; y += 1) {
      for (double x = 920; x < 1080; x += 1) {
        const Color p = at(x, y);
        white += p.r > 220 && p.g > 220 && p.b > 220;
      }
    }
    EXPECT_GT(white, 20);
  }
}

TEST(WriteShot, FollowsAZoomedView) {
  // The top right quarter of the canvas, shown on a display of the quarter's shape.
  const View view{640, 0, 640, 376};
  DrawList list;
  list.clear = kClear;
  // The view is as large as the display, so the scale is 1 and only the origin shifts: 700 - 640 =
  // 60. The square covers 60 to 160 across and 100 to 200 down, with (110, 150) inside it.
  list.rect({700, 100, 100, 100, kRed});
  list.rect({100, 100, 100, 100, kRed});  // outside the view
  const std::string path = temp_png("zoom");
  ASSERT_TRUE(write_shot(list, view, DisplaySize{640, 376}, path));
  Picture picture(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.at(110, 150), kRed);
  EXPECT_EQ(picture.at(150, 250), kClear);
  EXPECT_EQ(picture.at(400, 150), kClear);
}

TEST(WriteShot, FailsWithoutAPlaceToWriteOrAPicture) {
  EXPECT_FALSE(write_shot(DrawList{}, View{}, DisplaySize{64, 64}, "/nonexistent-folder/shot.png"));
  EXPECT_FALSE(write_shot(DrawList{}, View{}, DisplaySize{0, 64}, temp_png("empty")));
}

}  // namespace
}  // namespace dakon
