#include "shell/display_system.h"

#include <gtest/gtest.h>

#include "shell/ads_system.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

TEST(Display, TheViewFollowsTheDisplaysShape) {
  struct Case {
    DisplaySize display;
    AspectClass kind;
    double w, h;
  };
  const Case cases[] = {
      {{1280, 752}, AspectClass::exact, 1280, 752},  // the canvas itself, 1:1
      {{1920, 1080}, AspectClass::wide, 752 * 16.0 / 9, 752},
      {{1024, 768}, AspectClass::narrow, 1280, 960},
      {{1705, 1000}, AspectClass::exact, 1280, 752},  // between the thresholds
      {{1710, 1000}, AspectClass::wide, 752 * 1.71, 752},
      {{1699, 1000}, AspectClass::narrow, 1280, 1280 * 1000 / 1699.0},
      {{2400, 1080}, AspectClass::wide, 752 * 2400 / 1080.0, 752},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.display.w) + "x" + std::to_string(c.display.h));
    const CanvasFit fit = fit_canvas(c.display);
    EXPECT_EQ(fit.aspect_class, c.kind);
    EXPECT_NEAR(fit.view.w, c.w, 1e-9);
    EXPECT_NEAR(fit.view.h, c.h, 1e-9);
    // Always centred on the canvas centre.
    EXPECT_NEAR(fit.view.x + fit.view.w / 2, kCanvasCenter, 1e-9);
    EXPECT_NEAR(fit.view.y + fit.view.h / 2, kCanvasMiddle, 1e-9);
  }
}

TEST(Display, TheBannersSizeClassByWidth) {
  for (auto [width, size_class] : {std::pair{479, 0}, {480, 2}, {999, 2}, {1000, 3}}) {
    EXPECT_EQ(shell::banner_class(width), size_class) << width;
  }
}

TEST(Display, TheCornerControlsStayOnTheCornersAsTheViewZooms) {
  MatchFixture m({7, Rival::AI, 1, Switch::off, Clock::right, 1, {1920, 1080}});
  const Element& pause = m.element("but_paused");
  const Element& speed = m.element("but_speed");
  for (int press = 0; press < 3; ++press) {
    m.tap("hole:2:1", Button::middle);  // the zoom answers the middle button anywhere
    m.frames(60);
    const View v = m.app().platform().renderer.view();
    const double s = m.room().board_view().ui_scale;
    EXPECT_NEAR(pause.x, v.x + 80 * s, 1e-6);
    EXPECT_NEAR(pause.y, v.y + v.h - 80 * s, 1e-6);
    EXPECT_NEAR(speed.x, v.x + v.w - 80 * s, 1e-6);
    EXPECT_NEAR(speed.y, v.y + 80 * s, 1e-6);
  }
}

}  // namespace
}  // namespace dakon
