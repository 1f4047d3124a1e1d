// Controllers and screens. A controller is a plain object with per-frame
// update and draw; a screen is the set of controllers that run it, in a
// fixed order. Everything a controller shares lives in GameGlobals or in the
// fields of the screen that owns it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/fields.h"
#include "engine/platform.h"

namespace dakon {

class Controller {
 public:
  virtual ~Controller() = default;
  virtual void update() = 0;
  virtual void draw(DrawList& /*out*/) const {}
  // The prefix dakon-sim names the fields by ("play", "menu"); empty for none.
  virtual std::string_view prefix() const { return {}; }
  virtual void visit(FieldSink& /*sink*/) {}
  // Centre of a named element where it stands now, in canvas units.
  virtual std::optional<Point> element(std::string_view /*name*/) const { return std::nullopt; }
  // The names element() answers to now (for runners that tap at random).
  virtual std::vector<std::string> element_names() const { return {}; }
};

class Screen {
 public:
  explicit Screen(ScreenId id) : id_(id) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  ScreenId id() const { return id_; }
  void update() {
    for (Controller* c : controllers_) c->update();
  }
  void draw(DrawList& out) const {
    for (const Controller* c : controllers_) c->draw(out);
  }
  const std::vector<Controller*>& controllers() const { return controllers_; }
  std::optional<Point> element(std::string_view name) const {
    for (const Controller* c : controllers_) {
      if (auto p = c->element(name)) return p;
    }
    return std::nullopt;
  }
  std::vector<std::string> element_names() const {
    std::vector<std::string> names;
    for (const Controller* c : controllers_) {
      auto more = c->element_names();
      names.insert(names.end(), more.begin(), more.end());
    }
    return names;
  }

 protected:
  // Called by the concrete screen's constructor, in running order.
  void add(Controller& controller) { controllers_.push_back(&controller); }

 private:
  ScreenId id_;
  std::vector<Controller*> controllers_;
};

}  // namespace dakon
