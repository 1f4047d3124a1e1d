#include "menu/slides.h"

#include <algorithm>
#include <cmath>

#include "engine/timing.h"

namespace dakon::menu {
namespace {

double& value(Element& e, SlideAxis axis) {
  switch (axis) {
    case SlideAxis::x:
      return e.x;
    case SlideAxis::y:
      return e.y;
    case SlideAxis::scale:
      return e.scale_x;
    case SlideAxis::opacity:
      break;
  }
  return e.opacity;
}

void set(Element& e, SlideAxis axis, double v) {
  value(e, axis) = v;
  if (axis == SlideAxis::scale) e.scale_y = v;
}

// Out of sight on that axis alone: outside the view, or transparent.
bool out_of_sight(const MenuSystem& m, SlideAxis axis, double target) {
  switch (axis) {
    case SlideAxis::x:
      return target < m.min_wview || target > m.max_wview;
    case SlideAxis::y:
      return target < m.min_hview || target > m.max_hview;
    case SlideAxis::scale:
      return false;
    case SlideAxis::opacity:
      break;
  }
  return target <= kEaseTolerance;
}

constexpr SlideAxis kAxes[]{SlideAxis::x, SlideAxis::y, SlideAxis::scale, SlideAxis::opacity};

SlideMemory& memory(MenuSystem& m, Element& e) {
  auto [at, added] = m.slides.try_emplace(&e);
  SlideMemory& mem = at->second;
  if (added) {
    // Where an element starts, outside the view, is where it waits until a slide takes it away again.
    for (SlideAxis axis : kAxes)
      if (out_of_sight(m, axis, value(e, axis))) mem.away[axis] = SlideAim{value(e, axis), m.move_speed, -1};
  }
  return mem;
}

void aim(MenuSystem& m, Element& e, SlideAxis axis, double target, double divisor) {
  SlideMemory& mem = memory(m, e);
  const SlideAim a{target, divisor, m.slide_frame};
  mem.last[axis] = a;
  if (out_of_sight(m, axis, target)) mem.away[axis] = a;
  mem.moved = m.slide_frame;
}

// Where the title stands on the screen of the phase: at home, smaller on
// the settings screens, out of the way of the how-to and setup panels.
SlideAims title_place(const MenuSystem& m, MenuPhase phase) {
  namespace L = menu_layout;
  SlideAims place;
  const auto at = [&](SlideAxis axis, double target) { place[axis] = SlideAim{target, m.move_speed, 0}; };
  switch (phase) {
    case MenuPhase::how:
    case MenuPhase::go_instruction:
    case MenuPhase::setup:
      at(SlideAxis::y, m.min_hview - L::kOff);
      break;
    case MenuPhase::setting:
    case MenuPhase::go_setting:
    case MenuPhase::language:
    case MenuPhase::go_language:
    case MenuPhase::about:
    case MenuPhase::go_about:
      at(SlideAxis::x, m.center);
      at(SlideAxis::y, (m.min_hview + m.middle) / 2.5);
      at(SlideAxis::scale, L::kTitleSettingScale);
      break;
    default:
      at(SlideAxis::x, m.center);
      at(SlideAxis::y, m.middle + L::kTitleHomeDy);
      at(SlideAxis::scale, 1);
      break;
  }
  return place;
}

// Farther from where it was sent than the eye can tell.
bool short_of(Element& e, const SlideAims& last) {
  constexpr double kUnits = 0.5, kScale = 0.001, kOpacity = 0.002;
  const double tolerance[]{kUnits, kUnits, kScale, kOpacity};
  for (SlideAxis axis : kAxes) {
    const SlideAim& a = last[axis];
    if (a.frame > SlideAim::kNever &&
        std::fabs(value(e, axis) - a.target) > tolerance[static_cast<std::size_t>(axis)])
      return true;
  }
  return false;
}

// What the screen now showing does with an element no slide moved this frame.
enum class Held {
  waits,    // it stands where it is: a slide of the screen opening takes it on later
  goes_on,  // on to its place on this screen, or where it was last sent
  leaves,   // out of sight again, the way it last went out
};

Held held(const MenuSystem& m, const GameGlobals& g, const Element* e) {
  if (e == m.title || e == m.but_menu_quit) return Held::goes_on;
  const MenuPhase phase = g.menu_phase;
  const bool main_screen = e == m.but_play || e == m.but_instruction || e == m.but_setting || e == m.but_fb;
  // The main screen's buttons leave one after another; behind the quit
  // dialog they finish coming in.
  if (main_screen &&
      (phase == MenuPhase::go_rival || phase == MenuPhase::go_instruction || phase == MenuPhase::go_setting))
    return Held::waits;
  if (main_screen && phase == MenuPhase::quit) return Held::goes_on;
  // The language screen lights its buttons itself.
  if ((e == m.but_eng || e == m.but_ind) && phase == MenuPhase::language) return Held::waits;
  return Held::leaves;
}

// The aims of the slide that last took it out of sight.
SlideAims way_out(const SlideMemory& mem) {
  long latest = SlideAim::kNever;
  for (SlideAxis axis : kAxes) latest = std::max(latest, mem.away[axis].frame);
  SlideAims out;
  for (SlideAxis axis : kAxes)
    if (mem.away[axis].frame == latest) out[axis] = mem.away[axis];
  return out;
}

void head_for(Element& e, const SlideAims& aims) {
  for (SlideAxis axis : kAxes)
    if (const SlideAim& a = aims[axis]; a.frame > SlideAim::kNever)
      set(e, axis, ease(value(e, axis), a.target, a.divisor));
}

}  // namespace

void slide(MenuSystem& m, Element& e, SlideAxis axis, double target, double divisor) {
  aim(m, e, axis, target, divisor);
  set(e, axis, ease(value(e, axis), target, divisor));
}

void put(MenuSystem& m, Element& e, SlideAxis axis, double v) {
  aim(m, e, axis, v, 1);
  set(e, axis, v);
}

void finish_slides(MenuSystem& m, const GameGlobals& g) {
  for (auto& [e, mem] : m.slides) {
    if (mem.moved == m.slide_frame) {
      mem.straggling = false;
      continue;
    }
    const Held h = held(m, g, e);
    if (h == Held::waits) continue;
    // Not every slide moves the title: the screen says where it stands.
    const SlideAims aims = h == Held::leaves ? way_out(mem)
                           : e == m.title    ? title_place(m, g.menu_phase)
                                             : mem.last;
    // Only what a quick tap left in view, or short of its place: what has
    // left, or as good as arrived, stays as the slides left it.
    const bool left_behind = h == Held::leaves ? seen(m, *e) : short_of(*e, aims);
    if (!mem.straggling && !left_behind) continue;
    mem.straggling = true;
    head_for(*e, aims);
  }
  ++m.slide_frame;
}

}  // namespace dakon::menu
