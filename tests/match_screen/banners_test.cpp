// Which banner each player sees, by phase and rival, and where the panels go.
#include "match_screen/banners.h"

#include <gtest/gtest.h>

#include "support/match_fixture.h"

namespace dakon {
namespace {

// Holds the phase for long enough that every fade has settled; the match is
// held too, so that no move (the computer's least of all) changes the phase.
void hold(MatchFixture& m, PlayerStatus status, int player, int p1 = 0, int p2 = 0) {
  m.play().play_pause = 1;
  for (int i = 0; i < 40; ++i) {
    m.play().player_status = status;
    m.play().player = player;
    m.row(1, {1, 1, 1, 1, 1, 1, 1, p1});
    m.row(2, {1, 1, 1, 1, 1, 1, 1, p2});
    m.frame();
  }
}

TEST(Banners, EachPhaseShowsItsBannerToEachPlayer) {
  struct Case {
    PlayerStatus status;
    int player, p1, p2;
    Banner first, second;  // what player 1 and player 2 see
  };
  const Case cases[] = {
      {PlayerStatus::nembak, 1, 0, 0, Banner::nembak, Banner::nembak},
      {PlayerStatus::mikul, 2, 0, 0, Banner::mikul, Banner::mikul},
      {PlayerStatus::switch_, 1, 0, 0, Banner::opponent_turn, Banner::your_turn},
      {PlayerStatus::switch_, 2, 0, 0, Banner::your_turn, Banner::opponent_turn},
      {PlayerStatus::result, 1, 50, 48, Banner::result, Banner::result},
      {PlayerStatus::status, 1, 50, 48, Banner::win, Banner::lose},
      {PlayerStatus::status, 1, 40, 58, Banner::lose, Banner::win},
      {PlayerStatus::status, 1, 49, 49, Banner::draw, Banner::draw},
      {PlayerStatus::over, 1, 0, 0, Banner::over, Banner::over},
  };
  for (Rival rival : {Rival::AI, Rival::player}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(to_name(rival)) + " " + std::string(to_name(c.status)));
      MatchFixture m({7, rival, 1});
      hold(m, c.status, c.player, c.p1, c.p2);
      Banners& b = m.room().banners();
      for (int viewer = 1; viewer <= 2; ++viewer) {
        const Banner wanted = viewer == 1 ? c.first : c.second;
        for (std::size_t k = 0; k < kBanners; ++k) {
          const auto banner = static_cast<Banner>(k);
          const bool on = banner == wanted || (wanted == Banner::result && banner == Banner::score_list);
          EXPECT_NEAR(b.of(viewer)[banner].opacity, on ? 1 : 0, 1e-3)
              << "player " << viewer << " banner " << k;
        }
      }
      // Against the computer only player 1's panel comes in, to the middle;
      // two players' come to either side of it.
      const double in1 = rival == Rival::AI ? kCanvasMiddle : kCanvasMiddle + 175;
      EXPECT_NEAR(b.of(1).panel->y, in1, 1);
      if (rival == Rival::player) {
        EXPECT_NEAR(b.of(2).panel->y, kCanvasMiddle - 175, 1);
      } else {
        EXPECT_LT(b.of(2).panel->y, 0);
      }
    }
  }
}

TEST(Banners, WordsFollowTheLanguageAndPlayerTwosFacePlayerTwo) {
  MatchFixture m({7, Rival::player, 1});
  m.globals().language = 0;
  hold(m, PlayerStatus::status, 1, 50, 48);
  Banners& b = m.room().banners();
  EXPECT_EQ(b.of(1)[Banner::win].frame, 0);
  EXPECT_EQ(b.of(2)[Banner::lose].rotation, 180);
  m.globals().language = 1;
  m.frame();
  EXPECT_EQ(b.of(1)[Banner::win].frame, 1);
  EXPECT_EQ(b.of(1)[Banner::draw].frame, 0);  // one picture for both languages
  // Out of view in play, beyond the edges.
  hold(m, PlayerStatus::play, 1);
  m.play().play_pause = 0;
  m.frames(100);
  EXPECT_NEAR(b.of(1).panel->y, 752 + 400, 1);
  EXPECT_NEAR(b.of(2).panel->y, -400, 1);
}

TEST(Banners, ACapturesBannerStandsOffTheRowsInViewAndThePanelsCardMakesWayForIt) {
  for (const DisplaySize display : {DisplaySize{1280, 752}, {1024, 768}, {2400, 1080}, {412, 915}}) {
    for (int holes : {5, 7, 9}) {
      for (Rival rival : {Rival::AI, Rival::player}) {
        SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h) + ", " +
                     std::to_string(holes) + " holes, " + std::string(to_name(rival)));
        MatchFixture m({holes, rival, 1, Switch::off, Clock::right, 1, display});
        m.globals().play_ngitung = Switch::on;
        hold(m, PlayerStatus::nembak, 1);
        const View view = m.app().platform().renderer.view();
        for (int viewer = 1; viewer <= (rival == Rival::AI ? 1 : 2); ++viewer) {
          const Element& banner = m.room().banners().of(viewer)[Banner::nembak];
          const double w = banner.image->width * banner.scale_x / 2,
                       h = banner.image->height * banner.scale_y / 2;
          EXPECT_GE(banner.y - h, view.y);
          EXPECT_LE(banner.y + h, view.y + view.h);
          for (int side = 1; side <= 2; ++side) {
            for (int k = 1; k <= holes; ++k) {
              const Element& hole = m.play().cell(side, k);
              const bool apart =
                  std::abs(hole.x - banner.x) >= w + 58 || std::abs(hole.y - banner.y) >= h + 58;
              EXPECT_TRUE(apart) << "player " << viewer << " over hole " << side << ":" << k;
            }
          }
        }
        DrawList out;
        m.app().draw(out);
        for (const DrawCommand& c : out.commands)
          EXPECT_FALSE(std::holds_alternative<DrawImage>(c) && std::get<DrawImage>(c).image == "panel");
        // Once the capture is over, the card comes back under what follows.
        hold(m, PlayerStatus::switch_, 1);
        m.frames(20);
        EXPECT_EQ(m.room().banners().of(1).card, 1);
      }
    }
  }
}

}  // namespace
}  // namespace dakon
