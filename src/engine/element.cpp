#include "engine/element.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace dakon {

bool Element::contains(Point p) const {
  return shown && image && image_contains(*image, x, y, scale_x, scale_y, rotation, p.x, p.y);
}

Point Element::center() const {
  if (!image) return {x, y};
  // The image's middle relative to its origin, scaled and turned with it.
  const double dx = (image->width / 2 - image->origin_x) * scale_x;
  const double dy = (image->height / 2 - image->origin_y) * scale_y;
  const double r = rotation * std::numbers::pi / 180;
  return {x + dx * std::cos(r) - dy * std::sin(r), y + dx * std::sin(r) + dy * std::cos(r)};
}

bool Element::pressed(const InputFrame& input) const { return pressed(input, answers); }

bool Element::pressed(const InputFrame& input, Press by) const {
  if (by == Press::none) return false;
  const bool down = input.button(Button::primary).pressed ||
                    (by == Press::primary_or_secondary && input.button(Button::secondary).pressed);
  return down && contains({input.x, input.y});
}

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
