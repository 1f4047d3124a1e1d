/*
 * Checks the house adverts' banner through what it draws: a helper draws into a fresh list and
 * reads back the first command, so place, size and visibility are judged from the output.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/sdl/house_adverts.h"

namespace dakon {
namespace {

// The banner's outer rectangle, or none while it is hidden.
std::optional<DrawRect> banner(const HouseAdverts& adverts) {
  DrawList list;
  adverts.draw(list);
  if (list.commands.empty()) return std::nullopt;
  // The outer rectangle has to be the first command drawn, as std::get throws if another kind
  // leads the list.
  return std::get<DrawRect>(list.commands.front());
}

TEST(HouseAdverts, TheBannerStandsWhereAndWhileItIsAskedFor) {
  HouseAdverts adverts;
  EXPECT_FALSE(banner(adverts));
  adverts.banner_enable(2, 100, 600);
  ASSERT_TRUE(banner(adverts));
  EXPECT_EQ(banner(adverts)->x, 100);
  EXPECT_EQ(banner(adverts)->y, 600);
  EXPECT_EQ(banner(adverts)->w, adverts.banner_size(2).w);
  EXPECT_EQ(banner(adverts)->h, adverts.banner_size(2).h);
  adverts.banner_move(40, 8);
  EXPECT_EQ(banner(adverts)->x, 40);
  EXPECT_EQ(banner(adverts)->y, 8);
  adverts.banner_disable(3);
  EXPECT_TRUE(banner(adverts)) << "hiding another class leaves this one";
  adverts.banner_disable(2);
  EXPECT_FALSE(banner(adverts));
  // With the banner hidden, an interstitial must add nothing to the draw list.
  adverts.interstitial();
  EXPECT_FALSE(banner(adverts));
}

TEST(HouseAdverts, BannerSizesByClass) {
  const HouseAdverts adverts;
  // Class 9, past the run of 0 to 3, still gets a size: 320 by 50, as classes 0 and 1 do.
  const struct {
    int size_class, w, h;
  } cases[] = {{0, 320, 50}, {1, 320, 50}, {2, 468, 60}, {3, 728, 90}, {9, 320, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(adverts.banner_size(c.size_class).w, c.w) << c.size_class;
    EXPECT_EQ(adverts.banner_size(c.size_class).h, c.h) << c.size_class;
  }
}

}  // namespace
}  // namespace dakon
