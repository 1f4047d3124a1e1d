// Elements: images of the catalogue placed on the canvas, each declared once
// by name in its screen's registry. Hit tests, drawing, dakon-sim's targets
// and the monkey's choices all read that one table, so they agree on what a
// name means and where it stands.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"

namespace dakon {

// The presses an element answers; an image that is no button answers none.
enum class Press { none, primary, primary_or_secondary };

struct Element {
  std::string name;
  const ImageInfo* image = nullptr;
  int frame = 0;
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;
  double opacity = 1;
  // On the screen at all: drawn, hit and named. An element that is shown
  // but transparent still answers, as a fading button does.
  bool shown = true;
  Press answers = Press::primary;

  // Whether the point lies on the element's image.
  bool contains(Point p) const;
  // The middle of the image as it stands now.
  Point center() const;
  // Whether one of the presses it answers went down over it this frame.
  bool pressed(const InputFrame& input) const;
  bool pressed(const InputFrame& input, Press by) const;
  // Whether the first pointer's primary button went up over it this frame
  // (the controls that act on release).
  bool released(const InputFrame& input) const;
  DrawImage draw() const;
};

// Appends the element's image to the list when it is shown and not transparent.
void draw(const Element& element, DrawList& out);

// The look of a button held down: the same box and origin as its image,
// the face (a rounded rectangle, a disc when its corners meet) darker, as
// pressed into the board. A module lists one for each button image it
// draws, named after the image (or its art) with ":held", in image units:
//   ImageInfo{"but_play:held", 340, 110, 170, 55, 1, held_face<340, 110, 4, 3, 332, 99, 49>}
std::string held_face_svg(int width, int height, int x, int y, int face_width, int face_height, int radius);
template <int W, int H, int X, int Y, int FW, int FH, int R>
std::string held_face(int /*frame*/) {
  return held_face_svg(W, H, X, Y, FW, FH, R);
}

class ElementRegistry {
 public:
  explicit ElementRegistry(const ImageCatalogue& images) : images_(images) {}
  ElementRegistry(const ElementRegistry&) = delete;
  ElementRegistry& operator=(const ElementRegistry&) = delete;

  // Declares an element; the reference stays valid as long as the registry.
  // Throws std::logic_error for a name already taken or an image the
  // catalogue does not have: both are faults of the code, not of a player.
  Element& add(std::string name, std::string_view image);

  // The shown element of that name, or nothing.
  const Element* find(std::string_view name) const;
  // The names of the shown elements, in the order they were declared.
  std::vector<std::string> names() const;
  // Every element declared, shown or not, in the order they were declared.
  const std::deque<Element>& all() const { return elements_; }

  // Once a frame's picture is drawn: every button the first pointer holds
  // down over it, drawn as it has been, is pressed in a little and its held
  // face laid over it. Nothing changes while nothing is held.
  void show_held(const InputFrame& input, DrawList& out) const;

 private:
  const ImageCatalogue& images_;
  std::deque<Element> elements_;
};

}  // namespace dakon
