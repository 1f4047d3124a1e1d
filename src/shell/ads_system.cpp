#include "shell/ads_system.h"

#include <cmath>

#include "engine/timing.h"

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

void start_ads(AdsSystem& ads, Platform& platform) {
  const DisplaySize display = platform.device.display();
  ads.ads_num = banner_class(display.w);
  ads.ads_y = ads.ads_num == 0 ? 50 : ads.ads_num == 2 ? 60 : 90;
  ads.size = platform.adverts.banner_size(ads.ads_num);
  ads.banner = BannerPlace{ads.ads_num, display.w / 2.0 - ads.size.w / 2.0,
                           static_cast<double>(display.h + ads.ads_y)};
  platform.adverts.banner_enable(ads.ads_num, static_cast<int>(std::lround(ads.banner.x)),
                                 static_cast<int>(std::lround(ads.banner.y)));
}

void slide_ads(AdsSystem& ads, Platform& platform, bool shown) {
  const double bottom = platform.device.display().h;
  if (shown) {
    ads.banner.y = ease(ads.banner.y, bottom - ads.size.h, 4);
    platform.adverts.banner_move(static_cast<int>(std::lround(ads.banner.x)),
                                 static_cast<int>(std::lround(ads.banner.y)));
  } else {
    ads.banner.y = ease(ads.banner.y, bottom + ads.size.h, 8);
  }
}

}  // namespace shell
}  // namespace dakon
