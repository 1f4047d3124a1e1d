#include "shell/display_system.h"

#include <algorithm>

namespace dakon {

void DisplaySystem::visit(FieldSink& sink) {
  sink.field("get_aspect", get_aspect);
  sink.field("aspect_ratio", aspect_ratio);
  sink.field("display_wid", display_wid);
  sink.field("display_hig", display_hig);
  sink.field("center", center);
  sink.field("middle", middle);
  sink.field("min_wview", min_wview);
  sink.field("max_wview", max_wview);
  sink.field("min_hview", min_hview);
  sink.field("max_hview", max_hview);
}

namespace shell {
namespace {

void edges(DisplaySystem& d, const View& view) {
  d.min_wview = d.center - view.w / 2;
  d.max_wview = d.center + view.w / 2;
  d.min_hview = d.middle - view.h / 2;
  d.max_hview = d.middle + view.h / 2;
}

}  // namespace

void fit_display(DisplaySystem& d, Platform& platform) {
  const DisplaySize size = platform.device.display();
  d.fit = fit_canvas(size);
  d.get_aspect = d.fit.get_aspect;
  // Between the thresholds the ratio is left as it was.
  if (d.fit.aspect_class != AspectClass::exact) d.aspect_ratio = d.fit.aspect_ratio;
  d.display_wid = size.w;
  d.display_hig = size.h;
  d.center = kCanvasCenter;
  d.middle = kCanvasMiddle;
  platform.renderer.set_view(d.fit.view);
  edges(d, d.fit.view);
}

DisplaySystem fitted_display(Platform& platform) {
  DisplaySystem display;
  fit_display(display, platform);
  return display;
}

void place_ornaments(const DisplaySystem& d, Element& left, Element& right) {
  // A view somewhat taller than the canvas (4:3) gets taller ornaments,
  // whole; a phone held upright keeps them near their size rather than
  // filling the screen with them.
  const double scale = std::clamp((d.max_hview - d.min_hview) / kCanvasHeight, 1.0, 1.3);
  for (Element* e : {&left, &right}) {
    e->y = d.middle;
    e->scale_x = e->scale_y = scale;
  }
  left.x = d.min_wview;
  right.x = d.max_wview;
  right.rotation = 180;
}

bool refit_display(DisplaySystem& d, Platform& platform) {
  const DisplaySize size = platform.device.display();
  // A display of no size has no shape to fit; the screen stays as it was.
  if (size.w <= 0 || size.h <= 0 || (size.w == d.display_wid && size.h == d.display_hig)) return false;
  fit_display(d, platform);
  return true;
}

void follow_view(DisplaySystem& d, const Platform& platform) { edges(d, platform.renderer.view()); }

void place_corners(const DisplaySystem& d, double s, const CornerControls& c) {
  if (c.score1) {
    c.score1->x = d.max_wview - 10;
    c.score1->y = d.max_hview;
  }
  if (c.score2) {
    c.score2->x = d.min_wview + 10;
    c.score2->y = d.min_hview;
  }
  // The buttons keep their size on screen as the view zooms.
  if (c.pause) {
    c.pause->x = d.min_wview + 80 * s;
    c.pause->y = d.max_hview - 80 * s;
    c.pause->scale_x = c.pause->scale_y = s;
  }
  if (c.speed) {
    c.speed->x = d.max_wview - 80 * s;
    c.speed->y = d.min_hview + 80 * s;
    c.speed->scale_x = c.speed->scale_y = s;
  }
}

}  // namespace shell
}  // namespace dakon
