// display_system: the canvas fitted to the display. At a screen's start it
// chooses the view by the display's shape and publishes the centre and the
// view's edges; on every frame it fits again when the display changes shape,
// follows the view (the match's zoom changes it) and keeps the match's corner
// controls on the corners.
#pragma once

#include "engine/element.h"
#include "engine/fields.h"
#include "engine/platform.h"
#include "engine/view_fit.h"

namespace dakon {

// On a display held upright the canvas is fitted to it turned on its side:
// `get_aspect` and `aspect_ratio` are those of the display as turned (wider
// than high), `display_wid` and `display_hig` its pixels as it is held.
struct DisplaySystem {
  double get_aspect = 0;
  double aspect_ratio = 0;
  int display_wid = 0, display_hig = 0;
  double center = kCanvasCenter, middle = kCanvasMiddle;
  double min_wview = 0, max_wview = 0, min_hview = 0, max_hview = 0;
  CanvasFit fit;

  void visit(FieldSink& sink);
};

// The match's controls that stand on the view's corners; any may be absent.
struct CornerControls {
  Element* score1 = nullptr;  // player 1's score display, bottom right
  Element* score2 = nullptr;  // player 2's, top left
  Element* pause = nullptr;   // bottom left
  Element* speed = nullptr;   // top right, against the computer
};

namespace shell {

// Screen start: the view by the display's shape, set on the renderer.
void fit_display(DisplaySystem& display, Platform& platform);
DisplaySystem fitted_display(Platform& platform);
// Screen start, on the start-up screen and the title menu: the side
// ornaments on the view's left and right edges, the right one turned.
void place_ornaments(const DisplaySystem& display, Element& left, Element& right);
// First thing every frame: true when the display has changed size (a window
// resized, a phone turned), fitted again as at a screen start so that the
// whole frame lays its screen out for the new shape.
bool refit_display(DisplaySystem& display, Platform& platform);
// Every frame: the edges follow the view as it stands (the match's zoom changes it).
void follow_view(DisplaySystem& display, const Platform& platform);
// Every frame on the match, with the match's interface scale.
void place_corners(const DisplaySystem& display, double ui_scale, const CornerControls& corners);

}  // namespace shell
}  // namespace dakon
