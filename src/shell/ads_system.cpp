#include "shell/ads_system.h"

#include <cmath>

#include "engine/timing.h"
#include "engine/view_fit.h"

namespace dakon {

void AdsSystem::visit(FieldSink& sink) {
  sink.field("ads_num", ads_num);
  sink.field("ads_y", ads_y);
  sink.field("banner_x", banner.x);
  sink.field("banner_y", banner.y);
}

namespace shell {

int banner_class(int display_width) {
  if (display_width < 480) return 0;
  if (display_width < 1000) return 2;
  return 3;
}

namespace {

int px(double v) { return static_cast<int>(std::lround(v)); }

// The class, the nominal and reported size and the centred place for the display.
// On a display held upright the banner goes with the game, along the bottom
// of the picture turned onto it: it is placed on the display as turned.
void choose(AdsSystem& ads, const Platform& platform, DisplaySize display) {
  display = as_landscape(display);
  ads.display = display;
  ads.ads_num = banner_class(display.w);
  ads.ads_y = ads.ads_num == 0 ? 50 : ads.ads_num == 2 ? 60 : 90;
  ads.size = platform.adverts.banner_size(ads.ads_num);
  ads.banner.size_class = ads.ads_num;
  ads.banner.x = display.w / 2.0 - ads.size.w / 2.0;
}

}  // namespace

void start_ads(AdsSystem& ads, Platform& platform) {
  choose(ads, platform, platform.device.display());
  ads.banner.y = ads.display.h + ads.ads_y;
  platform.adverts.banner_enable(ads.ads_num, px(ads.banner.x), px(ads.banner.y));
}

void refit_ads(AdsSystem& ads, Platform& platform) {
  const int old_class = ads.ads_num;
  const double old_bottom = ads.display.h, old_height = ads.size.h > 0 ? ads.size.h : 1;
  choose(ads, platform, platform.device.display());
  // A banner on its way out is already hidden by its dialog: it goes to where
  // the slide-out would leave it, out of sight below the new bottom edge.
  ads.banner.y = ads.showing ? ads.display.h + (ads.banner.y - old_bottom) * ads.size.h / old_height
                             : ads.display.h + ads.ads_y;
  if (ads.ads_num != old_class) {
    platform.adverts.banner_disable(old_class);
    platform.adverts.banner_enable(ads.ads_num, px(ads.banner.x), px(ads.banner.y));
  } else {
    platform.adverts.banner_move(px(ads.banner.x), px(ads.banner.y));
  }
}

void slide_ads(AdsSystem& ads, Platform& platform, bool shown) {
  ads.showing = shown;
  const double bottom = as_landscape(platform.device.display()).h;
  if (shown) {
    ads.banner.y = ease(ads.banner.y, bottom - ads.size.h, 4);
    platform.adverts.banner_move(px(ads.banner.x), px(ads.banner.y));
  } else {
    ads.banner.y = ease(ads.banner.y, bottom + ads.size.h, 8);
  }
}

}  // namespace shell
}  // namespace dakon
