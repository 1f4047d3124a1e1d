#include "shell/display_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "shell/ads_system.h"
#include "support/match_fixture.h"
#include "support/on_screen.h"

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
      // Held upright, a display is fitted as if turned on its side.
      {{1080, 2400}, AspectClass::wide, 752 * 2400 / 1080.0, 752},
      {{412, 915}, AspectClass::wide, 752 * 915 / 412.0, 752},
      {{768, 1024}, AspectClass::narrow, 1280, 960},
      {{752, 1280}, AspectClass::exact, 1280, 752},
      {{1000, 1000}, AspectClass::narrow, 1280, 1280},  // square: as it stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.display.w) + "x" + std::to_string(c.display.h));
    const CanvasFit fit = fit_canvas(c.display);
    EXPECT_EQ(fit.aspect_class, c.kind);
    EXPECT_EQ(fit.turned, c.display.h > c.display.w);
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

// A run of the whole game, brought to a moment worth changing the display's shape in.
struct GameRun {
  TempDir dir;
  HeadlessGame game;
  explicit GameRun(DisplaySize display) : game(HeadlessOptions{dir.path(), display, 1}) {}

  App& app() { return game.app(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.step();
  }
  void tap(const std::string& name) {
    const Point at = app().screen().elements().find(name)->center();
    game.platform().move(at.x, at.y);
    game.platform().press(Button::primary);
    frames(1);
    game.platform().release(Button::primary);
    frames(1);
  }
  void match(int holes, Rival rival, int first) {
    GameGlobals& g = app().globals();
    g.play_hole_rule = holes;
    g.play_rival = rival;
    g.player = first;
    game.go_to(ScreenId::play_room);
  }
  // Where the platform was last told the banner stands: class, x, y.
  std::array<int, 3> banner() {
    std::array<int, 3> place{-1, 0, 0};
    for (const auto& e : game.platform().events()) {
      if (e["kind"] == "banner_enable") place = {e["class"].get<int>(), e["x"].get<int>(), e["y"].get<int>()};
      if (e["kind"] == "banner_move") place = {place[0], e["x"].get<int>(), e["y"].get<int>()};
    }
    return place;
  }
};

struct Moment {
  const char* name;
  std::function<void(GameRun&)> reach;
  bool sliding;  // something is sliding across the view's edge
  int settle;    // frames for what is under way to come to rest
};

const Moment kMoments[] = {
    {"the start-up screen", [](GameRun& r) { r.frames(30); }, false, 0},
    {"the main menu",
     [](GameRun& r) {
       r.app().globals().menu_go = MenuGo::go_main;
       r.app().globals().menu_phase = MenuPhase::start;
       r.game.go_to(ScreenId::menu_start);
       r.frames(90);
     },
     false, 0},
    {"the menu sliding to the rival screen",
     [](GameRun& r) {
       kMoments[1].reach(r);
       r.tap("but_play");
       r.frames(2);
     },
     true, 150},
    {"the hand game",
     [](GameRun& r) {
       r.match(7, Rival::AI, 0);
       r.frames(100);
     },
     false, 0},
    {"nine holes between two players, mid-sowing",
     [](GameRun& r) {
       r.match(9, Rival::player, 0);
       r.frames(60);
       r.tap("panel:1");
       r.frames(60);
       r.tap("hole:1:3");
       r.frames(5);
     },
     false, 200},
};

TEST(Display, AScreenWhoseDisplayChangesShapeIsLaidOutAsOneStartedInThatShape) {
  // From the desktop window, and from a phone held upright, to every other shape.
  const std::pair<DisplaySize, DisplaySize> changes[] = {
      {{1280, 752}, {412, 915}},   {{1280, 752}, {915, 412}},   {{1280, 752}, {800, 600}},
      {{1280, 752}, {2560, 1080}}, {{1280, 752}, {7680, 4320}}, {{412, 915}, {2560, 1080}},
  };
  for (const Moment& moment : kMoments) {
    for (const auto& [from, to] : changes) {
      SCOPED_TRACE(std::string(moment.name) + ", " + std::to_string(from.w) + "x" + std::to_string(from.h) +
                   " to " + std::to_string(to.w) + "x" + std::to_string(to.h));
      GameRun resized(from), started(to);
      moment.reach(resized);
      moment.reach(started);
      resized.game.platform().set_display(to);
      // The next frame already shows the new shape, and the same things in it.
      resized.frames(1);
      started.frames(1);
      const View view = started.app().platform().renderer.view();
      const View shown = resized.app().platform().renderer.view();
      for (auto [a, b] :
           {std::pair{shown.x, view.x}, {shown.y, view.y}, {shown.w, view.w}, {shown.h, view.h}})
        EXPECT_NEAR(a, b, 1e-6);
      const Screen& a = resized.app().screen();
      const Screen& b = started.app().screen();
      if (!moment.sliding) {
        EXPECT_EQ(seen(a, view), seen(b, view));
      }
      // Whatever was under way goes on to the same end.
      resized.frames(moment.settle);
      started.frames(moment.settle);
      EXPECT_EQ(seen(a, view), seen(b, view));
      for (const std::string& name : b.elements().names()) {
        const Element& want = *b.elements().find(name);
        const Element& got = *a.elements().find(name);
        EXPECT_NEAR(got.x, want.x, 1e-3) << name;
        EXPECT_NEAR(got.y, want.y, 1e-3) << name;
        EXPECT_NEAR(got.scale_x, want.scale_x, 1e-3) << name;
      }
      EXPECT_EQ(resized.app().globals().menu_phase, started.app().globals().menu_phase);
      if (a.id() != ScreenId::bumper) {
        EXPECT_EQ(resized.banner(), started.banner());
      }
    }
  }
}

TEST(Display, TheBannerKeepsItsPlaceFromTheBottomEdgeAndItsClassFollowsTheWidth) {
  MatchFixture m({7, Rival::AI, 1});
  m.frames(30);
  m.tap("but_paused");
  m.frames(60);  // the banner has slid up into view
  auto last = [&](const char* kind) {
    std::optional<Json> found;
    for (const auto& e : m.platform().events())
      if (e["kind"] == kind) found = e;
    return found.value_or(Json::object());
  };
  struct Case {
    DisplaySize display;
    int size_class, width, height;
  };
  // A display held upright places it on the bottom edge of the game turned onto it.
  for (const Case& c :
       {Case{{412, 915}, 2, 468, 60}, Case{{915, 412}, 2, 468, 60}, Case{{400, 470}, 0, 320, 50},
        Case{{2560, 1080}, 3, 728, 90}, Case{{1080, 2400}, 3, 728, 90}, Case{{2560, 1440}, 3, 728, 90}}) {
    SCOPED_TRACE(std::to_string(c.display.w) + "x" + std::to_string(c.display.h));
    m.platform().set_display(c.display);
    m.frame();
    // At once where it stood on the old display: wholly in view, on the bottom edge.
    const Json enabled = last("banner_enable"), moved = last("banner_move");
    const DisplaySize shown = as_landscape(c.display);
    EXPECT_EQ(enabled["class"], c.size_class);
    EXPECT_NEAR(moved["x"].get<int>(), (shown.w - c.width) / 2.0, 0.5);
    EXPECT_NEAR(moved["y"].get<int>(), shown.h - c.height, 1);
  }
  // Closed again: the banner is hidden and the next shape parks it below the bottom edge.
  m.tap("but_resume");
  m.frames(30);
  m.platform().set_display({1280, 752});
  m.frame();
  EXPECT_EQ(last("banner_move")["y"], 752 + 90);
}

}  // namespace
}  // namespace dakon
