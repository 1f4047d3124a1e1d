// A screen: what runs while it is live. Its update is the frame's steps in
// their fixed order and its draw the frame's picture; it owns the registry
// of its named elements and shows its fields, in groups by prefix, to the
// tools that read and set them by name.
#pragma once

#include <string_view>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/platform.h"

namespace dakon {

// Asked for the sink of a prefix ("play", "menu"); nothing when the asker
// does not want that group.
class FieldGroups {
 public:
  virtual ~FieldGroups() = default;
  virtual FieldSink* group(std::string_view prefix) = 0;
};

class Screen {
 public:
  Screen(ScreenId id, const ImageCatalogue& images) : id_(id), elements_(images) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenId id() const { return id_; }
  // One frame of the screen, its steps in order.
  virtual void update() = 0;
  // The frame's picture; never changes state.
  virtual void draw(DrawList& out) const = 0;
  // The screen's fields beyond the global record, by prefix.
  virtual void visit(FieldGroups& /*groups*/) {}

  ElementRegistry& elements() { return elements_; }
  const ElementRegistry& elements() const { return elements_; }

 private:
  ScreenId id_;
  ElementRegistry elements_;
};

}  // namespace dakon
