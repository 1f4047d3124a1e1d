// The board as it is shown: the zoom, the seeds' frames, the rings.
#include "match_screen/board_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "match_screen/images.h"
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
  EXPECT_NEAR(ring.x, m.play().cell(1, 6).x, 1);  // the store
  EXPECT_GT(ring.scale_x, 0.63);                  // which is a little wider than a hole
}

TEST(BoardView, OverAStoreTheHandRingGrowsToTheStoresWidthAndItAndItsCountStayInView) {
  // The outer stores stand near the view's edge on every board and both ways round.
  for (int holes : {5, 6, 7, 9}) {
    for (Clock clock : {Clock::right, Clock::left}) {
      for (int mover : {1, 2}) {
        SCOPED_TRACE(std::to_string(holes) + (clock == Clock::left ? " holes, left" : " holes, right") +
                     ", player " + std::to_string(mover));
        MatchFixture m({holes, Rival::player, mover, Switch::off, clock});
        const Element& ring = *m.room().board_view().hand_ring;
        auto ring_width = [&] { return ring.image->width * ring.scale_x; };
        m.frames(60);
        m.tap("hole:" + std::to_string(mover) + ":1");  // its N seeds reach the store with one to spare
        m.frames(40);
        const double on_hole = ring_width();
        const std::string store_name = "store:" + std::to_string(mover);
        while (m.next_cell().name != store_name) m.tap(m.next_cell());
        m.frames(40);
        const Element& store = m.play().cell(mover, holes + 1);
        ASSERT_NEAR(ring.x, store.x, 1);
        EXPECT_GT(ring_width(), on_hole);
        EXPECT_LE(ring_width(), store.image->width + 0.5);
        const View view = m.app().platform().renderer.view();
        EXPECT_GE(ring.x - ring_width() / 2, view.x);
        EXPECT_LE(ring.x + ring_width() / 2, view.x + view.w);
        // The count's badge sits on the ring's rim, inside the view, turned to its reader.
        DrawList out;
        m.app().draw(out);
        const DrawImage* badge = nullptr;
        for (const DrawCommand& c : out.commands)
          if (const auto* image = std::get_if<DrawImage>(&c); image && image->image == "hand_badge")
            badge = image;
        ASSERT_NE(badge, nullptr);
        const double half = match_screen::kBadgeSide * badge->scale_x / 2;
        EXPECT_GE(badge->x - half, view.x);
        EXPECT_LE(badge->x + half, view.x + view.w);
        EXPECT_NEAR(std::hypot(badge->x - ring.x, badge->y - ring.y),
                    match_screen::kHandRingRadius * ring.scale_x, 1);
        EXPECT_EQ(badge->rotation, mover == 2 ? 180 : 0);
      }
    }
  }
}

}  // namespace
}  // namespace dakon
