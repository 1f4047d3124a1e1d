/*
 * Decides whether two draw lists would show the same picture, by comparing the clear colour
 * exactly and the commands pair by pair in drawing order. Each type of command has its own `same`,
 * where names, text and colours must be equal and measurements may differ by a small tolerance.
 */
#include "engine/draw_list.h"

#include <cmath>

namespace dakon {
namespace {

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }
// Closeness does not add up: x at 0, 0.008 and 0.016 matches step by step, yet the first and last
// differ.
constexpr double kPlace = 0.01, kSize = 1e-4, kOpacity = 0.5 / 255;

bool same(const DrawImage& a, const DrawImage& b) {
  return a.image == b.image && a.frame == b.frame && near(a.x, b.x, kPlace) && near(a.y, b.y, kPlace) &&
         near(a.scale_x, b.scale_x, kSize) && near(a.scale_y, b.scale_y, kSize) &&
         near(a.rotation, b.rotation, kSize) && near(a.opacity, b.opacity, kOpacity);
}
bool same(const DrawRect& a, const DrawRect& b) {
  return a.color == b.color && near(a.x, b.x, kPlace) && near(a.y, b.y, kPlace) && near(a.w, b.w, kPlace) &&
         near(a.h, b.h, kPlace) && near(a.opacity, b.opacity, kOpacity);
}
bool same(const DrawText& a, const DrawText& b) {
  return a.text == b.text && a.font == b.font && a.color == b.color && a.align_x == b.align_x &&
         a.align_y == b.align_y && a.shadow == b.shadow && near(a.x, b.x, kPlace) && near(a.y, b.y, kPlace) &&
         near(a.scale, b.scale, kSize) && near(a.rotation, b.rotation, kSize) &&
         near(a.opacity, b.opacity, kOpacity) && near(a.outline, b.outline, kOpacity);
}

}  // namespace

bool looks_same(const DrawCommand& x, const DrawCommand& y) {
  // Must come first: std::get below throws when y holds another type than x.
  if (x.index() != y.index()) return false;
  return std::visit(
      [&](const auto& first) {
        using T = std::decay_t<decltype(first)>;
        return same(first, std::get<T>(y));
      },
      x);
}

bool looks_same(const DrawList& a, const DrawList& b) {
  // Equal sizes also keep the index into b within range.
  if (!(a.clear == b.clear) || a.commands.size() != b.commands.size()) return false;
  for (std::size_t i = 0; i < a.commands.size(); ++i) {
    if (!looks_same(a.commands[i], b.commands[i])) return false;
  }
  return true;
}

}  // namespace dakon
