// The board as it is shown: the zoom, the seeds' frames, the rings.
#include "match_screen/board_view.h"

#include <gtest/gtest.h>

#include "support/match_fixture.h"

namespace dakon {
namespace {

TEST(BoardView, TheMiddleButtonCyclesThreeZoomLevelsAndNineHolesStartAtTheSecond) {
  MatchFixture nine({9});
  EXPECT_EQ(nine.room().board_view().zoom_pos, 1);
  nine.frames(80);
  EXPECT_NEAR(nine.app().platform().renderer.view().w, 1280 * 1.25, 1e-3);
  EXPECT_NEAR(nine.room().board_view().ui_scale, 1.25, 1e-4);

  MatchFixture m({7});
  BoardView& v = m.room().board_view();
  EXPECT_EQ(v.zoom_pos, 0);
  for (int expected : {1, 2, 0}) {
    m.tap("hole:1:1", Button::middle);
    EXPECT_EQ(v.zoom_pos, expected);
    m.frames(80);
    const View view = m.app().platform().renderer.view();
    EXPECT_NEAR(view.w, 1280 * (1 + 0.25 * expected), 1e-3);
    EXPECT_NEAR(view.h, 752 * (1 + 0.25 * expected), 1e-3);
    EXPECT_NEAR(view.x + view.w / 2, kCanvasCenter, 1e-9);
    EXPECT_NEAR(v.ui_scale, 1 + 0.25 * expected, 1e-4);
  }
  // The zoom answers while paused too.
  m.play().play_pause = 1;
  m.tap("hole:1:1", Button::middle);
  EXPECT_EQ(v.zoom_pos, 1);
}

TEST(BoardView, EveryCountHasItsHeapAndFullStoresShowTheirBands) {
  MatchFixture m({7});
  struct Case {
    int store, frame;
  };
  for (const Case c :
       {Case{0, 0}, {39, 39}, {40, 40}, {44, 40}, {45, 41}, {59, 43}, {64, 44}, {65, 45}, {98, 45}}) {
    m.row(1, {1, 0, 7, 39, 40, 55, 3, c.store});
    m.frame();
    const BoardView& v = m.room().board_view();
    EXPECT_EQ(v.seed(1, 8).frame, c.frame) << c.store;
    // A hole of 40 or more shows the fullest heap.
    EXPECT_EQ(v.seed(1, 4).frame, 39);
    EXPECT_EQ(v.seed(1, 5).frame, 40);
    EXPECT_EQ(v.seed(1, 6).frame, 40);
    EXPECT_EQ(v.seed(1, 2).frame, 0);
  }
}

TEST(BoardView, PickRingsLightTheHolesTheMoverMayTakeAndTheHandRingFollowsTheSowing) {
  MatchFixture m({5});
  BoardView& v = m.room().board_view();
  m.row(1, {0, 5, 5, 5, 5, 9});  // player 1's store (index 6) holds seeds
  m.frames(30);
  EXPECT_LT(v.pick_rings[0]->opacity, 0.01);  // an empty hole is not lit
  EXPECT_GT(v.pick_rings[1]->opacity, 0.99);
  for (std::size_t k = 5; k < 9; ++k) EXPECT_FALSE(v.pick_rings[k]->shown) << k + 1;
  m.tap("hole:1:3");
  const Element& ring = *v.hand_ring;
  m.frames(30);
  EXPECT_LT(v.pick_rings[1]->opacity, 0.01);  // sowing, nothing to pick
  EXPECT_GT(ring.opacity, 0.99);
  // The ring waits over the next cell to take a seed.
  EXPECT_NEAR(ring.x, m.play().cell(1, 4).x, 1);
  m.tap(m.next_cell());
  m.tap(m.next_cell());
  m.frames(30);
  EXPECT_NEAR(ring.x, m.play().cell(1, 6).x, 1);  // the store, where the ring is at full size
  EXPECT_NEAR(ring.scale_x, 1, 0.01);
}

}  // namespace
}  // namespace dakon
