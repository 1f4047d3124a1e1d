// An element: an image of the catalogue placed on the canvas. Its hit test
// and its centre come from the catalogue's size and origin, so taps, drawing
// and dakon-sim's targets agree.
#pragma once

#include <string_view>

#include "engine/art_catalogue.h"
#include "engine/draw_list.h"

namespace dakon {

struct Element {
  std::string_view image;
  int frame = 0;
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;
  double opacity = 1;

  // Whether the point lies on the element's image.
  bool contains(Point p) const;
  // The middle of the image as it stands now.
  Point center() const;
  DrawImage draw() const;
};

}  // namespace dakon
