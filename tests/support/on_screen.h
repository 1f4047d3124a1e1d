// Where an element's picture lies against the view: wholly in it, partly, or
// out of sight. Upright and half-turned images, as the screens place them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/element.h"
#include "engine/screen.h"

namespace dakon {

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

inline Box box_of(const Element& e) {
  const ImageInfo& image = *e.image;
  // Half a turn puts the part of the image left of (above) its origin on the right (below).
  const bool turned = std::fabs(std::remainder(e.rotation, 360)) > 90;
  const double before_x = turned ? image.width - image.origin_x : image.origin_x;
  const double before_y = turned ? image.height - image.origin_y : image.origin_y;
  const double left = e.x - before_x * e.scale_x, top = e.y - before_y * e.scale_y;
  return {left, top, left + image.width * e.scale_x, top + image.height * e.scale_y};
}

// Within half a canvas unit: the last step of an easing is no fault.
inline bool whole_in(const Box& b, const View& v) {
  return b.left >= v.x - 0.5 && b.right <= v.x + v.w + 0.5 && b.top >= v.y - 0.5 &&
         b.bottom <= v.y + v.h + 0.5;
}
inline bool meets(const Box& b, const View& v) {
  return b.right > v.x + 0.5 && b.left < v.x + v.w - 0.5 && b.bottom > v.y + 0.5 && b.top < v.y + v.h - 0.5;
}

// The elements a player can see: shown, not transparent, some of them in the view.
inline std::vector<std::string> seen(const Screen& screen, const View& view) {
  std::vector<std::string> names;
  for (const std::string& name : screen.elements().names()) {
    const Element& e = *screen.elements().find(name);
    if (e.image && e.opacity >= 0.5 / 255 && meets(box_of(e), view)) names.push_back(name);
  }
  return names;
}

}  // namespace dakon
