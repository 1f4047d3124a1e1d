// The focus of play without a pointer: a ring over one thing of the screen
// that can be pressed, moved by the arrow keys or a controller's stick, and
// a press of the focused thing made as a tap on it would be, so a key
// changes nothing a tap would not. The screen says what can be pressed;
// the focus turns the frame's keys into the pointer's press and release
// over it, before the screen reads the frame. The ring shows once a key is
// used and hides at the next press of a pointer.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/image_catalogue.h"
#include "engine/platform.h"

namespace dakon {

struct FocusTarget {
  const Element* element = nullptr;
  bool board = false;  // a cell of the board the mover may play now
};

// What the live screen offers the focus on this frame.
struct FocusTargets {
  std::vector<FocusTarget> targets;
  // The mover's hole k, when the digit key k may take it up.
  std::array<const Element*, 9> holes{};
  // What the pause key presses; nothing where it presses the focus.
  const Element* pause = nullptr;
  // What the focus goes to first where the screen has a choice (a panel's first button).
  const Element* first = nullptr;
  int mover = 0;  // the person whose cells the board targets are (1 or 2), 0 for none
  Point middle;   // where a first focus is sought nearest to: the view's middle
};

class FocusSystem {
 public:
  // Before the screen's update: the platform's input made into the frame
  // the screen reads, with the keys' presses over their targets.
  const InputFrame& begin_frame(const InputFrame& raw, const FocusTargets& offered);
  const InputFrame& input() const { return out_; }
  // A new screen starts: nothing of the old one keeps the focus.
  void new_screen();

  // The ring over the focused element, where the registry has it now.
  void draw(const ElementRegistry& elements, DrawList& out) const;

  bool shown() const { return shown_; }
  const std::string& focused() const { return focused_; }

 private:
  void focus(const Element& e);
  void move(const FocusTargets& offered, const FocusTarget* from, Point direction);
  void hold(const Element& e, PlayKey by, const ButtonState& key);

  InputFrame out_;
  std::string focused_;
  Point focused_at_;
  bool shown_ = false;
  bool had_board_ = false;
  bool focused_was_board_ = false;
  bool lost_ = true;                 // the focus has not been moved since what had it went
  std::array<Point, 2> board_at_{};  // each person's last cell, to come back to on their next turn
  std::array<bool, 2> board_known_{};
  bool holding_ = false;  // a key holds the pointer's button down at hold_at_
  PlayKey held_by_ = PlayKey::press;
  Point hold_at_;
};

namespace shell {
// The ring's images, one frame for each shape from tall to wide.
std::span<const ImageInfo> focus_images();
}  // namespace shell

}  // namespace dakon
