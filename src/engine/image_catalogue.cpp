/*
 * Joins several image tables into one list, filled only at construction and searched by name. The
 * file name and hit test work from a single entry, without the catalogue. Hits are decided in the
 * image's own units, whatever its scale or turn.
 */
#include "engine/image_catalogue.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace dakon {

ImageCatalogue::ImageCatalogue(std::initializer_list<std::span<const ImageInfo>> tables) {
  for (const auto& table : tables) {
    for (const ImageInfo& image : table) {
      // Searches what is already added, so a repeat within one table throws too.
      if (find(image.name)) throw std::logic_error("two images named " + std::string(image.name));
      images_.push_back(image);
    }
  }
}

const ImageInfo* ImageCatalogue::find(std::string_view name) const {
  for (const ImageInfo& image : images_) {
    if (image.name == name) return &image;
  }
  return nullptr;
}

std::string image_file_name(const ImageInfo& image, int frame) {
  std::string name(image.art.empty() ? image.name : image.art);
  if (image.frames > 1 && image.captions.empty()) name.append("-").append(std::to_string(frame));
  return name.append(".svg");
}

bool image_contains(const ImageInfo& image, double ex, double ey, double scale_x, double scale_y,
                    double rotation, double x, double y) {
  // Avoids dividing by zero below; an image scaled to nothing is never hit.
  if (scale_x == 0 || scale_y == 0) return false;
  // Quarter turns exactly, so that player 2's turned elements hit to the unit.
  const double turns = rotation / 90;
  double c, s;
  if (turns == std::floor(turns)) {
    // fmod keeps the sign, so 4 is added: -90° gives -1, then 3.
    const int q = ((static_cast<int>(std::fmod(turns, 4)) % 4) + 4) % 4;
    constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    c = kCos[q];
    s = kSin[q];
  } else {
    c = std::cos(rotation * std::numbers::pi / 180);
    s = std::sin(rotation * std::numbers::pi / 180);
  }
  // Undo the turn (clockwise on screen, y down) about the element's position, then the scale.
  const double dx = x - ex, dy = y - ey;
  const double lx = dx * c + dy * s;
  const double ly = -dx * s + dy * c;
  // With scale 2, origin 50 and width 100, lx = 100 gives u = 100: still a hit, as edges count.
  const double u = lx / scale_x + image.origin_x;
  const double v = ly / scale_y + image.origin_y;
  return u >= 0 && u <= image.width && v >= 0 && v <= image.height;
}

}  // namespace dakon
