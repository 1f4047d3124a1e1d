// The menu's slides, as the navigation moves its elements: each movement
// eases one value of an element (x, y, scale or opacity) toward a target,
// and is remembered. A slide runs only while its transition is the one
// asked for, so a quick tap can start another before everything has got
// where it was going; finish_slides then takes what no slide moves any
// more the rest of its way.
#pragma once

#include "menu/menu_system.h"

namespace dakon::menu {

// Eases the value toward the target by 1/divisor of the distance left.
void slide(MenuSystem& m, Element& e, SlideAxis axis, double target, double divisor);
// Puts the value there at once.
void put(MenuSystem& m, Element& e, SlideAxis axis, double value);

inline void to_x(MenuSystem& m, Element& e, double x) { slide(m, e, SlideAxis::x, x, m.move_speed); }
inline void to_y(MenuSystem& m, Element& e, double y) { slide(m, e, SlideAxis::y, y, m.move_speed); }
inline void to(MenuSystem& m, Element& e, double x, double y) {
  to_x(m, e, x);
  to_y(m, e, y);
}
inline void to_scale(MenuSystem& m, Element& e, double scale) {
  slide(m, e, SlideAxis::scale, scale, m.move_speed);
}
inline void fade(MenuSystem& m, Element& e, double opacity, double divisor) {
  slide(m, e, SlideAxis::opacity, opacity, divisor);
}

// After the frame's transition: an element that no slide moved this frame
// and that the screen now showing does not hold still goes on. One a
// screen being left was taking away, or was bringing in when the player
// left it, goes to where it last waited outside the view; the title and
// the back button go on to the place they were last sent to.
void finish_slides(MenuSystem& m, const GameGlobals& g);

}  // namespace dakon::menu
