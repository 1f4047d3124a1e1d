// Fitting the shown view into a display: one uniform scale, centred, with
// bars on the spare sides. Done by hand (not by the renderer's logical size)
// so that pointer positions map back to canvas units exactly.
//
// A display taller than wide (a phone held upright) is met as if it were
// turned on its side: the canvas is fitted to it as to a landscape display,
// and the landscape picture is turned a quarter turn clockwise onto it, its
// top along the display's right edge. A phone turned the usual way for
// landscape (its top to the left) then shows the game upright, and two
// players sitting at its long sides each have their row before them. Only
// the fitting, the drawing and the pointer's mapping know of the turn.
#pragma once

#include "engine/draw_list.h"
#include "engine/platform.h"

namespace dakon {

inline bool quarter_turned(DisplaySize display) { return display.h > display.w; }

// The display as the canvas is fitted to it: on its side when it is held upright.
inline DisplaySize as_landscape(DisplaySize display) {
  return quarter_turned(display) ? DisplaySize{display.h, display.w} : display;
}

struct ViewFit {
  double scale = 1;                   // display pixels per canvas unit
  double offset_x = 0, offset_y = 0;  // the view's top-left corner in the landscape picture
  // The display's width when the landscape picture is turned onto it, else 0.
  int turned_width = 0;

  // Where a canvas point lands in the landscape picture, before any turn.
  Point to_picture(Point canvas, const View& view) const {
    return {offset_x + (canvas.x - view.x) * scale, offset_y + (canvas.y - view.y) * scale};
  }
  // A point of the landscape picture on the display, and back.
  Point picture_to_display(Point p) const { return turned_width > 0 ? Point{turned_width - p.y, p.x} : p; }
  Point display_to_picture(Point d) const { return turned_width > 0 ? Point{d.y, turned_width - d.x} : d; }
  // Where a canvas point stands on the display as it is held (where a finger goes), and back.
  Point to_display(Point canvas, const View& view) const {
    return picture_to_display(to_picture(canvas, view));
  }
  Point to_canvas(Point display, const View& view) const {
    const Point p = display_to_picture(display);
    return {view.x + (p.x - offset_x) / scale, view.y + (p.y - offset_y) / scale};
  }
};

// How the design canvas meets a display: wider than the canvas (the view is
// 752 high and as wide as the display's shape asks), narrower (1280 wide and
// as high as it asks), or the canvas itself between the thresholds.
enum class AspectClass { wide, exact, narrow };

struct CanvasFit {
  View view;            // centred on the canvas centre
  bool turned = false;  // the display is held upright and shows the canvas turned
  AspectClass aspect_class = AspectClass::exact;
  double get_aspect = kCanvasWidth / kCanvasHeight;  // width / height of the display as fitted
  double aspect_ratio = 0;  // width / height when wide, height / width when narrow, 0 between
};

inline CanvasFit fit_canvas(DisplaySize shown) {
  CanvasFit fit;
  if (shown.w <= 0 || shown.h <= 0) return fit;
  fit.turned = quarter_turned(shown);
  const DisplaySize display = as_landscape(shown);
  fit.get_aspect = static_cast<double>(display.w) / display.h;
  double w = kCanvasWidth, h = kCanvasHeight;
  if (fit.get_aspect >= 1.71) {
    fit.aspect_class = AspectClass::wide;
    fit.aspect_ratio = fit.get_aspect;
    w = kCanvasHeight * fit.get_aspect;
  } else if (fit.get_aspect < 1.7) {
    fit.aspect_class = AspectClass::narrow;
    fit.aspect_ratio = static_cast<double>(display.h) / display.w;
    h = kCanvasWidth * fit.aspect_ratio;
  }
  fit.view = View{kCanvasCenter - w / 2, kCanvasMiddle - h / 2, w, h};
  return fit;
}

// The view of a display of that shape zoomed out by `zoom` (1 the fit itself):
// as wide and as high again, about the canvas centre.
inline View zoomed_view(const View& fitted, double zoom) {
  const double w = fitted.w * zoom, h = fitted.h * zoom;
  return View{kCanvasCenter - w / 2, kCanvasMiddle - h / 2, w, h};
}

// When the view changes shape, how far a point outside `from` moves to stand
// as far past the same edge of `to`. Whatever waits outside the view (or has
// left it) stays out of sight; a point inside stays where it is, as the views
// share their centre.
inline Point past_edges_shift(Point p, const View& from, const View& to) {
  Point d;
  if (p.x < from.x) d.x = to.x - from.x;
  if (p.x > from.x + from.w) d.x = (to.x + to.w) - (from.x + from.w);
  if (p.y < from.y) d.y = to.y - from.y;
  if (p.y > from.y + from.h) d.y = (to.y + to.h) - (from.y + from.h);
  return d;
}

inline ViewFit fit_view(const View& view, DisplaySize shown) {
  ViewFit fit;
  if (view.w <= 0 || view.h <= 0 || shown.w <= 0 || shown.h <= 0) return fit;
  if (quarter_turned(shown)) fit.turned_width = shown.w;
  const DisplaySize display = as_landscape(shown);
  const double sx = display.w / view.w;
  const double sy = display.h / view.h;
  fit.scale = sx < sy ? sx : sy;
  fit.offset_x = (display.w - view.w * fit.scale) / 2;
  fit.offset_y = (display.h - view.h * fit.scale) / 2;
  return fit;
}

}  // namespace dakon
