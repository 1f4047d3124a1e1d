#include "shell/focus_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace dakon {
namespace {

// The ring's shapes: frame f is as wide as 2^((f - kSquare) / kSteps) of
// its height, so any button's shape is met within a few percent.
constexpr int kSteps = 4;
constexpr int kSquare = 12;
constexpr int kShapes = 2 * kSquare + 1;
constexpr double kBox = 400;          // the image's side, in its own units
constexpr double kInner = 300;        // the longer side of the ring's line
constexpr double kAround = 1.1;       // the line stands this far out of the element's box
constexpr double kAroundHole = 1.24;  // and further round a hole, outside the board's own rings

double aspect_of(int frame) { return std::exp2(static_cast<double>(frame - kSquare) / kSteps); }

int frame_for(double aspect) {
  const int f = static_cast<int>(std::lround(std::log2(aspect) * kSteps)) + kSquare;
  return std::clamp(f, 0, kShapes - 1);
}

std::string ring_svg(int frame) {
  const double a = aspect_of(frame);
  const double w = a >= 1 ? kInner : kInner * a;
  const double h = a >= 1 ? kInner / a : kInner;
  // A hole's ring is round; a button's follows its rounded face.
  const double r = frame == kSquare ? w / 2 : std::min(w, h) * 0.32;
  auto rect = [&](double inset, const char* color, double width, double opacity) {
    return "<rect x=\"" + std::to_string((kBox - w) / 2 + inset) + "\" y=\"" +
           std::to_string((kBox - h) / 2 + inset) + "\" width=\"" + std::to_string(w - 2 * inset) +
           "\" height=\"" + std::to_string(h - 2 * inset) + "\" rx=\"" +
           std::to_string(std::max(0.0, r - inset)) + "\" fill=\"none\" stroke=\"" + color +
           "\" stroke-width=\"" + std::to_string(width) + "\" stroke-opacity=\"" + std::to_string(opacity) +
           "\"/>";
  };
  // A soft brass glow, brightest on its line, and a dark edge inside it so
  // the ring reads on the light woods and the brass buttons alike.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\" viewBox=\"0 0 400 400\">" +
         rect(0, "#F2D27A", 32, 0.12) + rect(0, "#F2D27A", 20, 0.22) + rect(0, "#F2D27A", 11, 0.5) +
         rect(5, "#2E160A", 3, 0.6) + rect(0, "#FFF3C4", 5.5, 1) + "</svg>";
}

constexpr ImageInfo kImages[]{
    ImageInfo{"focus_ring", kBox, kBox, kBox / 2, kBox / 2, kShapes, ring_svg},
};

const FocusTarget* find(const FocusTargets& offered, const std::string& name) {
  for (const FocusTarget& t : offered.targets)
    if (t.element->name == name) return &t;
  return nullptr;
}

double distance2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The target nearest to a point, of the board's or of all.
const FocusTarget* nearest(const FocusTargets& offered, Point to, bool board_only) {
  const FocusTarget* best = nullptr;
  double best_d = std::numeric_limits<double>::infinity();
  for (const FocusTarget& t : offered.targets) {
    if (board_only && !t.board) continue;
    const double d = distance2(t.element->center(), to);
    if (d < best_d) {
      best_d = d;
      best = &t;
    }
  }
  return best;
}

bool any_pointer_press(const InputFrame& in) {
  for (const ButtonState& b : in.buttons)
    if (b.pressed) return true;
  return false;
}

}  // namespace

const InputFrame& FocusSystem::begin_frame(const InputFrame& raw, const FocusTargets& offered) {
  out_ = raw;
  ButtonState& primary = out_.buttons[static_cast<int>(Button::primary)];
  // A pointer takes over: the ring goes, and a press a key holds is let go
  // under the pointer's own.
  if (any_pointer_press(raw)) {
    shown_ = false;
    holding_ = false;
  }
  // A press a key holds goes on until that key is let go.
  if (holding_) {
    out_.x = hold_at_.x;
    out_.y = hold_at_.y;
    if (raw.key(held_by_).released || !raw.key(held_by_).down) {
      holding_ = false;
      primary.down = false;
      primary.released = true;
    } else {
      primary.down = true;
    }
  }

  // The focus stays on something offered. A person's turn brings it to
  // their cells, where they last played; a cell played goes on to the next.
  const bool has_board = std::any_of(offered.targets.begin(), offered.targets.end(),
                                     [](const FocusTarget& t) { return t.board; });
  const FocusTarget* at = find(offered, focused_);
  const int mover = offered.mover;
  const bool mover_known = (mover == 1 || mover == 2) && board_known_[static_cast<std::size_t>(mover - 1)];
  if (has_board && !had_board_) {
    at =
        nearest(offered, mover_known ? board_at_[static_cast<std::size_t>(mover - 1)] : offered.middle, true);
    lost_ = false;
  } else if (!at && has_board && focused_was_board_) {
    at = nearest(offered, focused_at_, true);
  } else if (!at || lost_) {
    // What had the focus has gone: it waits on the screen's first choice,
    // or what stands nearest the middle, while the screen's buttons come
    // in, until a key moves it.
    at = offered.first ? find(offered, offered.first->name) : nullptr;
    if (!at) at = nearest(offered, offered.middle, has_board);
    lost_ = true;
  }
  had_board_ = has_board;
  if (at) {
    focus(*at->element);
    focused_was_board_ = at->board;
    if (at->board && (mover == 1 || mover == 2)) {
      board_at_[static_cast<std::size_t>(mover - 1)] = focused_at_;
      board_known_[static_cast<std::size_t>(mover - 1)] = true;
    }
  } else {
    focused_.clear();
  }

  static constexpr std::array<std::pair<PlayKey, Point>, 4> kDirections{
      {{PlayKey::up, {0, -1}}, {PlayKey::down, {0, 1}}, {PlayKey::left, {-1, 0}}, {PlayKey::right, {1, 0}}}};
  for (const auto& [key, direction] : kDirections) {
    if (!raw.key(key).pressed) continue;
    // The first key only shows where the focus is.
    if (!shown_) {
      shown_ = true;
      continue;
    }
    move(offered, at, direction);
    at = find(offered, focused_);
    lost_ = false;
  }

  // A press under a pointer that is down already would be none.
  if (holding_ || primary.down) return out_;
  const ButtonState& press = raw.key(PlayKey::press);
  const ButtonState& pause = raw.key(PlayKey::pause);
  if (pause.pressed && offered.pause) {
    shown_ = true;
    hold(*offered.pause, PlayKey::pause, pause);
  } else if (press.pressed && raw.hole_key >= 1 && raw.hole_key <= 9) {
    // A digit goes to its hole at once; one the mover may not take is no press at all.
    shown_ = true;
    if (const Element* hole = offered.holes[static_cast<std::size_t>(raw.hole_key - 1)]) {
      focus(*hole);
      focused_was_board_ = true;
      lost_ = false;
      hold(*hole, PlayKey::press, press);
    }
  } else if (press.pressed || pause.pressed) {
    const PlayKey by = press.pressed ? PlayKey::press : PlayKey::pause;
    if (!shown_) {
      shown_ = true;
    } else if (at) {
      hold(*at->element, by, raw.key(by));
    }
  }
  return out_;
}

void FocusSystem::hold(const Element& e, PlayKey by, const ButtonState& key) {
  ButtonState& primary = out_.buttons[static_cast<int>(Button::primary)];
  hold_at_ = e.center();
  out_.x = hold_at_.x;
  out_.y = hold_at_.y;
  primary.pressed = true;
  // A key let go within the frame is a tap within it.
  primary.down = !key.released;
  primary.released = key.released;
  holding_ = primary.down;
  held_by_ = by;
}

void FocusSystem::focus(const Element& e) {
  focused_ = e.name;
  focused_at_ = e.center();
}

// The nearest target the way of the key, a step across it counting double,
// so a row is followed before a jump to the next one.
void FocusSystem::move(const FocusTargets& offered, const FocusTarget* from, Point direction) {
  if (!from) return;
  const Point c = from->element->center();
  const FocusTarget* best = nullptr;
  double best_score = std::numeric_limits<double>::infinity();
  for (const FocusTarget& t : offered.targets) {
    if (&t == from) continue;
    const Point p = t.element->center();
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double along = dx * direction.x + dy * direction.y;
    const double across = std::abs(dx * direction.y - dy * direction.x);
    // Within about 63 degrees of the way asked; nothing that way leaves it where it is.
    if (along <= 1 || across > 2 * along) continue;
    const double score = along + 2 * across;
    if (score < best_score) {
      best_score = score;
      best = &t;
    }
  }
  if (!best) return;
  focus(*best->element);
  focused_was_board_ = best->board;
  if (best->board && (offered.mover == 1 || offered.mover == 2)) {
    board_at_[static_cast<std::size_t>(offered.mover - 1)] = focused_at_;
    board_known_[static_cast<std::size_t>(offered.mover - 1)] = true;
  }
}

void FocusSystem::new_screen() {
  focused_.clear();
  lost_ = true;
  holding_ = false;
  had_board_ = false;
  focused_was_board_ = false;
  board_known_ = {};
}

void FocusSystem::draw(const ElementRegistry& elements, DrawList& out) const {
  if (!shown_ || focused_.empty()) return;
  const Element* e = elements.find(focused_);
  if (!e || !e->image) return;
  const double w = e->image->width * std::abs(e->scale_x);
  const double h = e->image->height * std::abs(e->scale_y);
  if (w <= 0 || h <= 0) return;
  const int frame = frame_for(w / h);
  const double a = aspect_of(frame);
  const double ring_w = a >= 1 ? kInner : kInner * a;
  const double ring_h = a >= 1 ? kInner / a : kInner;
  // Around the whole box, whichever way the shape falls short of it.
  const double scale = (frame == kSquare ? kAroundHole : kAround) * std::max(w / ring_w, h / ring_h);
  const Point c = e->center();
  out.image(DrawImage{"focus_ring", frame, c.x, c.y, scale, scale, 0, 1});
}

namespace shell {
std::span<const ImageInfo> focus_images() { return kImages; }
}  // namespace shell

}  // namespace dakon
