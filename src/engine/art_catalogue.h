// The image catalogue: every image's size, origin, frame count and artwork.
// The game's hit tests, the SDL renderer and dakon-sim all read sizes from
// here, so they agree on where an element stands.
#pragma once

#include <string>
#include <string_view>

namespace dakon {

struct ImageInfo {
  std::string_view name;
  double width = 0, height = 0;       // canvas units at scale 1
  double origin_x = 0, origin_y = 0;  // the point drawn at the element's position, from the top-left
  int frames = 1;
  // The artwork of one frame as SVG text, `width` × `height` user units.
  std::string (*svg)(int frame) = nullptr;
};

// Nothing when no image has that name.
const ImageInfo* find_image(std::string_view name);

// Whether (x, y) lies on an image placed at (ex, ey) with the given scale;
// rotation by 180° (player 2's elements) turns the box about the origin.
bool image_contains(const ImageInfo& image, double ex, double ey, double scale_x, double scale_y,
                    double rotation, double x, double y);

}  // namespace dakon
