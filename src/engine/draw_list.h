// The draw list: what a frame shows, as typed commands in canvas units.
// Controllers append to it in draw(); the SDL renderer executes it and tests
// inspect it, so drawing never needs a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dakon {

// The design canvas every screen is laid out on.
inline constexpr double kCanvasWidth = 1280.0;
inline constexpr double kCanvasHeight = 752.0;
inline constexpr double kCanvasCenter = kCanvasWidth / 2;   // `center`
inline constexpr double kCanvasMiddle = kCanvasHeight / 2;  // `middle`

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Color&) const = default;
};

// The rectangle of the canvas that is shown, scaled to the display.
struct View {
  double x = 0, y = 0, w = kCanvasWidth, h = kCanvasHeight;
  bool operator==(const View&) const = default;
};

struct Point {
  double x = 0, y = 0;
};

// An image of the catalogue, drawn with its origin at (x, y).
struct DrawImage {
  std::string_view image;  // the catalogue's own name, which outlives every list
  int frame = 0;
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;  // degrees, clockwise on screen
  double opacity = 1;
};

struct DrawRect {
  double x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  Color color;
  double opacity = 1;
};

// Fonts by what they are for: the display face of banners, prompts and
// captions, the rounded face of numbers, and a plain face that has every glyph.
enum class FontFace { sans, sans_bold, display, numbers };
enum class Align { start, center, end };

struct Font {
  FontFace face = FontFace::sans;
  int size = 32;  // canvas units at scale 1
  bool operator==(const Font&) const = default;
};

struct DrawText {
  std::string text;
  Font font;
  Color color{255, 255, 255};
  Align align_x = Align::center;
  Align align_y = Align::center;
  double x = 0, y = 0;  // the anchor named by the alignment
  double scale = 1;
  double rotation = 0;  // degrees, about the anchor
  double opacity = 1;
  bool shadow = false;  // a soft dark shadow under light words, so they read on any art
  // The opacity of a dark outline with a soft shadow under the words, 0 for
  // none. Kept strong while the words themselves fade, it keeps light words
  // legible on any art in any state: faded, they go grey on it.
  double outline = 0;
};

using DrawCommand = std::variant<DrawImage, DrawRect, DrawText>;

// Whether two commands would look the same on screen, as `looks_same` of two lists has it.
bool looks_same(const DrawCommand& a, const DrawCommand& b);

// A picture the screen may show soon, so that a renderer can make it before
// it is needed: an image's frame at an element scale, turned by half a turn
// where player 2 is shown it.
struct Picture {
  std::string_view image;
  int frame = 0;
  double scale = 1;
  bool turned = false;
};

// Whether two pictures would look the same on screen: positions within a
// hundredth of a canvas unit, sizes and turns within a ten-thousandth,
// opacities within half a step of eight bits. An eased value creeps toward
// its target for hundreds of frames after the change has stopped showing.
// The pictures named ahead are not part of the look.
bool looks_same(const struct DrawList& a, const struct DrawList& b);

struct DrawList {
  Color clear{0, 0, 0};
  std::vector<DrawCommand> commands;
  // Not drawn: what the screen may show next, to be made ahead.
  std::vector<Picture> ahead;

  void image(DrawImage command) { commands.emplace_back(std::move(command)); }
  void rect(DrawRect command) { commands.emplace_back(command); }
  void text(DrawText command) { commands.emplace_back(std::move(command)); }
  void reset() {
    commands.clear();
    ahead.clear();
  }
};

}  // namespace dakon
