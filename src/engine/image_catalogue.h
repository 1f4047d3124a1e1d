// The image catalogue: every image's size, origin and frame count, and where
// its artwork comes from. The game's hit tests, the renderers and dakon-sim
// all read sizes from here, so they agree on where an element stands. Each
// module lists the images it places in a table of its own; the application
// puts the tables together into one catalogue.
#pragma once

#include <initializer_list>

#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "engine/draw_list.h"
#include "engine/text_table.h"

namespace dakon {

// Artwork made by code, one SVG text per frame, `width` × `height` user units.
using SvgGenerator = std::string (*)(int frame);

// Words drawn onto an image from the text table when it is rasterized, so
// that art with words has one frame per language (frame 0 English, 1
// Indonesian) over one background.
struct Caption {
  TextId text;
  FontFace face = FontFace::display;
  int size = 48;  // image units
  Color color{255, 255, 255};
  double x = 0, y = 0;   // the middle of the words, from the image's top-left
  double max_width = 0;  // the words shrink to fit this (0: no limit)
};

struct ImageInfo {
  std::string_view name;
  double width = 0, height = 0;       // canvas units at scale 1
  double origin_x = 0, origin_y = 0;  // the point drawn at the element's position, from the top-left
  int frames = 1;
  // Parametric art only (a heap for every count, a ring for every colour);
  // any other image is an SVG file of the assets folder (image_file_name).
  SvgGenerator generate = nullptr;
  // Words over the art. An image with words and two frames has one frame a
  // language; with one frame, its words are the same in both.
  std::span<const Caption> captions = {};
  // Drawn first, straight on the canvas's ground: what it leaves see-through
  // is the ground itself, so it can be drawn as one opaque picture.
  bool on_ground = false;
  // The artwork's file when it is another image's (one ribbon behind every
  // header's words): its stem, as `name` would be.
  std::string_view art = {};
};

class ImageCatalogue {
 public:
  // Throws std::logic_error when two tables name the same image.
  ImageCatalogue(std::initializer_list<std::span<const ImageInfo>> tables);

  // Nothing when no image has that name.
  const ImageInfo* find(std::string_view name) const;
  const std::vector<ImageInfo>& images() const { return images_; }

 private:
  std::vector<ImageInfo> images_;
};

// The file of one frame of an image drawn from a file, within the assets'
// images folder: NAME.svg, or NAME-FRAME.svg for an image of several frames
// (an image with words has one background, NAME.svg, for both languages).
std::string image_file_name(const ImageInfo& image, int frame);

// Whether (x, y) lies on an image placed at (ex, ey) with the given scale;
// rotation by 180° (player 2's elements) turns the box about the origin.
bool image_contains(const ImageInfo& image, double ex, double ey, double scale_x, double scale_y,
                    double rotation, double x, double y);

}  // namespace dakon
