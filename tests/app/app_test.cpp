/*
 * Checks the application's frame loop, the headless platform's input and random numbers, and the
 * fit of the view to a display. The App tests build a platform on a temporary folder, then call
 * step() and read the screen, globals and frame count it leaves. Input is queued on the platform
 * before a step. No window or real device is needed.
 */
#include "app/app.h"

#include <gtest/gtest.h>

#include "engine/view_fit.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

struct Fixture {
  TempDir dir;
  // Must stay below dir: members are initialised in declaration order, and this initialiser reads
  // dir.path().
  HeadlessPlatform platform{HeadlessOptions{dir.path(), {1280, 752}, 1}};
};

TEST(App, TheApplicationOpensOnTheStartUpScreenInBlack) {
  Fixture f;
  App app(f.platform.platform());
  EXPECT_EQ(app.screen().id(), ScreenId::bumper);
  EXPECT_DOUBLE_EQ(app.globals().alpha, 1);
  app.step();
  EXPECT_EQ(app.screen().id(), ScreenId::bumper);
  EXPECT_LT(app.globals().alpha, 1);
  EXPECT_EQ(app.frame_number(), 1);
}

TEST(App, RequestsTakeEffectAfterTheFrameAndTheLastOneWins) {
  Fixture f;
  App app(f.platform.platform());
  // The application's own go_to changes the screen at once, while the two requests through Screens
  // below wait for the step.
  app.go_to(ScreenId::menu_start);
  Screens& screens = f.platform.platform().screens;
  screens.go_to(ScreenId::bumper);
  screens.go_to(ScreenId::play_room);
  EXPECT_EQ(app.screen().id(), ScreenId::menu_start);
  app.step();
  EXPECT_EQ(app.screen().id(), ScreenId::play_room);

  screens.restart();
  app.step();
  EXPECT_EQ(app.screen().id(), ScreenId::play_room);

  screens.end_app();
  EXPECT_FALSE(app.ended());
  app.step();
  EXPECT_TRUE(app.ended());
  const long frames = app.frame_number();
  app.step();  // an ended application runs no more frames
  EXPECT_EQ(app.frame_number(), frames);
}

// A renderer that shows frames, and counts them.
class Showing : public Renderer {
 public:
  void set_view(const View& view) override { view_ = view; }
  View view() const override { return view_; }
  bool shows_frames() const override { return true; }
  void present(const DrawList& frame) override {
    ++presented;
    last = frame;
  }
  int presented = 0;
  DrawList last;

 private:
  View view_;
};

TEST(App, AStepDrawsAndPresentsOnlyWhereFramesAreShownAndSpendsTheInputAfterwards) {
  Fixture f;
  Platform& p = f.platform.platform();
  Showing shown;
  // Only the renderer is replaced. The input is still the fixture's, so the move and press made on
  // f.platform reach this application.
  Platform with_window{shown,    p.audio,   p.input,  p.settings, p.adverts,    p.links,
                       p.device, p.screens, p.random, p.cosmetic, p.saved_match};
  App app(with_window);
  app.go_to(ScreenId::play_room);
  f.platform.move(10, 10);
  f.platform.press(Button::primary);
  app.step();
  EXPECT_EQ(shown.presented, 1);
  EXPECT_FALSE(shown.last.commands.empty());  // the board
  // The step clears the press edge but not the held state, since no release was made.
  EXPECT_FALSE(p.input.input().button(Button::primary).pressed);
  EXPECT_TRUE(p.input.input().button(Button::primary).down);

  // The headless platform shows nothing, so nothing is drawn for it.
  App headless(p);
  headless.step();
  EXPECT_EQ(shown.presented, 1);
}

TEST(HeadlessPlatform, APressAndAReleaseInOneFrameAreBothSeen) {
  Fixture f;
  f.platform.move(100, 200);
  f.platform.press(Button::primary);
  f.platform.release(Button::primary);
  // The frame is held by reference and read again after end_frame, so the last two checks need
  // input() to return the live frame, not a copy.
  const InputFrame& in = f.platform.platform().input.input();
  EXPECT_TRUE(in.button(Button::primary).pressed);
  EXPECT_TRUE(in.button(Button::primary).released);
  EXPECT_FALSE(in.button(Button::primary).down);
  EXPECT_DOUBLE_EQ(in.x, 100);
  f.platform.platform().input.end_frame();
  EXPECT_FALSE(in.button(Button::primary).pressed);
  EXPECT_FALSE(in.button(Button::primary).released);
}

TEST(HeadlessPlatform, SameSeedSameNumbers) {
  TempDir dir;
  HeadlessPlatform a{HeadlessOptions{dir.path(), {}, 42}}, b{HeadlessOptions{dir.path(), {}, 42}};
  for (int i = 0; i < 100; ++i) {
    // Draws alternate between the two platforms, so a generator shared by both would give unequal
    // pairs.
    const double x = a.platform().random.uniform(1, 7);
    EXPECT_EQ(x, b.platform().random.uniform(1, 7));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 7);
  }
}

TEST(ViewFit, FitsTheViewAndMapsPointersBack) {
  struct Case {
    DisplaySize display;
    double scale, offset_x, offset_y;
  };
  // The smaller of the two ratios is the scale and the spare space is halved. For 1920 by 1080 the
  // ratios are 1.5 and about 1.436, so the view is about 1838.3 wide with 40.85 left on each side.
  const Case cases[] = {
      {{1280, 752}, 1.0, 0, 0},
      {{2560, 1504}, 2.0, 0, 0},
      {{1920, 1080}, 1080.0 / 752, (1920 - 1280 * (1080.0 / 752)) / 2, 0},
      {{1024, 768}, 0.8, 0, (768 - 752 * 0.8) / 2},
  };
  const View view;
  for (const Case& c : cases) {
    const ViewFit fit = fit_view(view, c.display);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_DOUBLE_EQ(fit.offset_x, c.offset_x);
    EXPECT_DOUBLE_EQ(fit.offset_y, c.offset_y);
    const Point back = fit.to_canvas(fit.to_display({333.5, 111.25}, view), view);
    EXPECT_NEAR(back.x, 333.5, 1e-9);
    EXPECT_NEAR(back.y, 111.25, 1e-9);
  }
}

}  // namespace
}  // namespace dakon
