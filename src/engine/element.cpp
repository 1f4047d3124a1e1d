#include "engine/element.h"

#include <cmath>
#include <numbers>

namespace dakon {

bool Element::contains(Point p) const {
  const ImageInfo* info = find_image(image);
  return info && image_contains(*info, x, y, scale_x, scale_y, rotation, p.x, p.y);
}

Point Element::center() const {
  const ImageInfo* info = find_image(image);
  if (!info) return {x, y};
  // The image's middle relative to its origin, scaled and turned with it.
  const double dx = (info->width / 2 - info->origin_x) * scale_x;
  const double dy = (info->height / 2 - info->origin_y) * scale_y;
  const double r = rotation * std::numbers::pi / 180;
  return {x + dx * std::cos(r) - dy * std::sin(r), y + dx * std::sin(r) + dy * std::cos(r)};
}

DrawImage Element::draw() const {
  return DrawImage{std::string(image), frame, x, y, scale_x, scale_y, rotation, opacity};
}

}  // namespace dakon
