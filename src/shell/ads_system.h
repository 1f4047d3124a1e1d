// ads_system: the advert banner's size class by the display's width, its
// place just below the bottom edge at a screen's start (and again whenever
// the display changes shape), and its slide into view while a dialog or
// panel wants it shown and back out after.
#pragma once

#include "engine/fields.h"
#include "engine/platform.h"

namespace dakon {

struct AdsSystem {
  int ads_num = 0;  // the banner's size class
  int ads_y = 50;   // the nominal height of that class
  BannerPlace banner;
  BannerSize size;
  DisplaySize display;   // the display the banner was placed for, as the game is shown on it
  bool showing = false;  // the last frame wanted the banner in view

  void visit(FieldSink& sink);
};

namespace shell {

// The size class of a display this many pixels wide.
int banner_class(int display_width);

// Screen start: the class and size, the banner enabled below the bottom edge.
void start_ads(AdsSystem& ads, Platform& platform);
// Every frame: toward the bottom of the display while `shown` (and moved
// there), back below it otherwise (without a call).
void slide_ads(AdsSystem& ads, Platform& platform, bool shown);
// When the display has changed shape: the class and size for its width, the
// banner centred again and as far up from the new bottom edge (in banner
// heights) as it stood from the old one, or parked below it while no dialog
// wants it; the service is told at once.
void refit_ads(AdsSystem& ads, Platform& platform);

}  // namespace shell
}  // namespace dakon
