// Fitting the shown view into a display: one uniform scale, centred, with
// bars on the spare sides. Done by hand (not by the renderer's logical size)
// so that pointer positions map back to canvas units exactly.
#pragma once

#include "engine/draw_list.h"
#include "engine/platform.h"

namespace dakon {

struct ViewFit {
  double scale = 1;                   // display pixels per canvas unit
  double offset_x = 0, offset_y = 0;  // display position of the view's top-left corner

  Point to_display(Point canvas, const View& view) const {
    return {offset_x + (canvas.x - view.x) * scale, offset_y + (canvas.y - view.y) * scale};
  }
  Point to_canvas(Point display, const View& view) const {
    return {view.x + (display.x - offset_x) / scale, view.y + (display.y - offset_y) / scale};
  }
};

inline ViewFit fit_view(const View& view, DisplaySize display) {
  ViewFit fit;
  if (view.w <= 0 || view.h <= 0 || display.w <= 0 || display.h <= 0) return fit;
  const double sx = display.w / view.w;
  const double sy = display.h / view.h;
  fit.scale = sx < sy ? sx : sy;
  fit.offset_x = (display.w - view.w * fit.scale) / 2;
  fit.offset_y = (display.h - view.h * fit.scale) / 2;
  return fit;
}

}  // namespace dakon
