/*
 * Places elements on the canvas, tests the pointer against them and turns them into draw commands.
 * The registry owns the elements, ties each to its catalogue image when added and finds them by
 * name. show_held works on a finished draw list: it looks up the commands that the elements'
 * draw() produced and alters them, so it has to run after drawing and before the elements change.
 */
#include "engine/element.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <variant>

namespace dakon {

bool Element::contains(Point p) const {
  return shown && image && image_contains(*image, x, y, scale_x, scale_y, rotation, p.x, p.y);
}

// A 100 × 40 image with its origin at the top-left, placed at (200, 100) and turned by 180°, has
// dx = 50 and dy = 20, so its centre is (150, 80). Without an image the position itself is the
// answer.
Point Element::center() const {
  if (!image) return {x, y};
  // The image's middle relative to its origin, scaled and turned with it.
  const double dx = (image->width / 2 - image->origin_x) * scale_x;
  const double dy = (image->height / 2 - image->origin_y) * scale_y;
  const double r = rotation * std::numbers::pi / 180;
  return {x + dx * std::cos(r) - dy * std::sin(r), y + dx * std::sin(r) + dy * std::cos(r)};
}

bool Element::pressed(const InputFrame& input) const { return pressed(input, answers); }

// Looks at the frame the button went down, not at whether it is held, so sliding onto an element
// with the button down is no press.
bool Element::pressed(const InputFrame& input, Press by) const {
  if (by == Press::none) return false;
  const bool down = input.button(Button::primary).pressed ||
                    (by == Press::primary_or_secondary && input.button(Button::secondary).pressed);
  return down && contains({input.x, input.y});
}

// Only the primary button counts here, even for an element that also answers to the secondary one.
bool Element::released(const InputFrame& input) const {
  return answers != Press::none && input.button(Button::primary).released && contains({input.x, input.y});
}

DrawImage Element::draw() const {
  return DrawImage{
      image ? image->name : std::string_view{}, frame, x, y, scale_x, scale_y, rotation, opacity};
}

void draw(const Element& element, DrawList& out) {
  // What cannot be seen costs the picture nothing (below half a step of eight bits).
  if (element.shown && element.opacity >= 0.5 / 255) out.image(element.draw());
}

std::string held_face_svg(int width, int height, int x, int y, int face_width, int face_height, int radius) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  const std::string face = "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                           std::to_string(face_width) + "\" height=\"" + std::to_string(face_height) +
                           "\" rx=\"" + std::to_string(radius) + "\"";
  // A shade over the whole face, deeper under its top edge, where a button
  // pressed into its bed is in its own shadow.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " +
         w + " " + h +
         "\"><defs><linearGradient id=\"inset\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
         "<stop offset=\"0%\" stop-color=\"#1a0c04\" stop-opacity=\"0.32\"/>"
         "<stop offset=\"45%\" stop-color=\"#1a0c04\" stop-opacity=\"0\"/></linearGradient></defs>"
         "<rect " +
         face + " fill=\"#1a0c04\" fill-opacity=\"0.3\"/><rect " + face + " fill=\"url(#inset)\"/></svg>";
}

namespace {

// How far a held button sinks: a little smaller, as further away.
constexpr double kHeldScale = 0.97;

// Exact comparison is enough, as both sides come from the same Element::draw() with the same
// values.
bool same(const DrawImage& a, const DrawImage& b) {
  return a.image == b.image && a.frame == b.frame && a.x == b.x && a.y == b.y && a.scale_x == b.scale_x &&
         a.scale_y == b.scale_y && a.rotation == b.rotation && a.opacity == b.opacity;
}

}  // namespace

void ElementRegistry::show_held(const InputFrame& input, DrawList& out) const {
  if (!input.button(Button::primary).down) return;
  const Point at{input.x, input.y};
  for (const Element& e : elements_) {
    if (e.answers == Press::none || !e.contains(at)) continue;
    const std::string_view art = e.image->art.empty() ? e.image->name : e.image->art;
    // An image without a ":held" picture in the catalogue gets no held look at all, neither the
    // shade nor the shrinking.
    const ImageInfo* face = images_.find(std::string(art) + ":held");
    if (!face) continue;
    const DrawImage drawn = e.draw();
    // Searched from the end, so the match drawn last, on top, is the one changed. An element too
    // faint to have been drawn finds no match.
    for (std::size_t i = out.commands.size(); i-- > 0;) {
      auto* image = std::get_if<DrawImage>(&out.commands[i]);
      if (!image || !same(*image, drawn)) continue;
      image->scale_x *= kHeldScale;
      image->scale_y *= kHeldScale;
      // Copied after the shrinking, so the shade has the same place, turn and 0.97 scale as the
      // face it covers.
      DrawImage shade = *image;
      shade.image = face->name;
      shade.frame = 0;
      // Placed directly after the face, so whatever was drawn over the button, such as its
      // caption, stays above the shade. Inserting may move the commands, so `image` must not be
      // used afterwards.
      out.commands.insert(out.commands.begin() + static_cast<std::ptrdiff_t>(i) + 1, shade);
      break;
    }
  }
}

// Both checks come before the element is created, so a throw leaves the registry as it was. Names
// must be unique because find returns the first match.
Element& ElementRegistry::add(std::string name, std::string_view image) {
  const ImageInfo* info = images_.find(image);
  if (!info) throw std::logic_error("element " + name + " has no image " + std::string(image));
  for (const Element& e : elements_) {
    if (e.name == name) throw std::logic_error("two elements named " + name);
  }
  Element& e = elements_.emplace_back();
  e.name = std::move(name);
  e.image = info;
  return e;
}

// A hidden element is not found, just as names() leaves it out, though its name still counts as
// taken in add.
const Element* ElementRegistry::find(std::string_view name) const {
  for (const Element& e : elements_) {
    if (e.shown && e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> ElementRegistry::names() const {
  std::vector<std::string> out;
  for (const Element& e : elements_) {
    if (e.shown) out.push_back(e.name);
  }
  return out;
}

}  // namespace dakon
