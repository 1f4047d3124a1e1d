// Who goes first: the hand game against the computer, the panels between two players.
#include "match_screen/hand_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/match_fixture.h"
#include "support/on_screen.h"

namespace dakon {
namespace {

TEST(HandGame, RockBluntsScissorsScissorsCutPaperPaperWrapsRock) {
  struct Case {
    const char* hand;
    int computer, outcome;  // 1 player 1 begins, 2 the computer, 0 a tie
  };
  const Case cases[] = {{"batu", 0, 0},    {"batu", 1, 1},    {"batu", 2, 2},
                        {"gunting", 0, 2}, {"gunting", 1, 0}, {"gunting", 2, 1},
                        {"kertas", 0, 1},  {"kertas", 1, 2},  {"kertas", 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(match_screen::throw_outcome(c.hand, c.computer), c.outcome) << c.hand << c.computer;
}

TEST(HandGame, TheChosenHandRisesForTwentyThreeFramesThenTheOutcomeHolds) {
  MatchFixture m({7, Rival::AI, 0});
  PlaySystem& p = m.play();
  HandGame& g = m.room().hand_game();
  ASSERT_EQ(p.player_status, PlayerStatus::pingsut);
  m.frames(200);  // the hands come to rest in view
  EXPECT_GT(g.pingsut_alpha, 0.99);
  int ties = 0;
  for (int round = 0; round < 20 && p.player_status == PlayerStatus::pingsut; ++round) {
    m.press_on(m.element("but_suit_batu"));
    m.frame();  // the frame of the press counts as the first
    ASSERT_EQ(p.player_status, PlayerStatus::pingsut_result);
    EXPECT_EQ(g.pingsut_player, "batu");
    const int computer = g.pingsut_ai;  // drawn on the frame of the press, not again
    m.platform().release(Button::primary);
    for (int frame = 2; frame < 23; ++frame) {
      m.frame();
      ASSERT_EQ(p.player_status, PlayerStatus::pingsut_result) << "frame " << frame;
      ASSERT_EQ(g.pingsut_ai, computer);
    }
    m.frame();
    const int outcome = match_screen::throw_outcome("batu", computer);
    if (outcome == 0) {
      EXPECT_EQ(p.player_status, PlayerStatus::pingsut);  // a tie: again
      ++ties;
      m.frames(200);
      continue;
    }
    EXPECT_EQ(p.player_status, PlayerStatus::play);
    EXPECT_EQ(p.player, outcome);
    // Who won the throw is said while the hands slide away, and then no more.
    const std::string_view said = outcome == 1 ? "banner_you_begin" : "banner_computer_begins";
    auto says = [&] {
      DrawList out;
      m.app().draw(out);
      return std::any_of(out.commands.begin(), out.commands.end(), [&](const DrawCommand& c) {
        return std::holds_alternative<DrawImage>(c) && std::get<DrawImage>(c).image == said;
      });
    };
    m.frames(20);
    EXPECT_TRUE(says());
    m.frames(kBeginsFrames);
    EXPECT_FALSE(says());
  }
  EXPECT_NE(p.player_status, PlayerStatus::pingsut) << ties << " ties in a row";
}

TEST(HandGame, TwoPlayersChooseByTheirPanelsAndThePromotionOpensItsPageOnLettingGo) {
  MatchFixture m({7, Rival::player, 0});
  PlaySystem& p = m.play();
  m.frames(60);
  // The hand buttons stay out of view between two players; the panels come in.
  EXPECT_GT(m.element("but_suit_batu").y, 752);
  EXPECT_GT(m.element("but_promo").y, 752);
  m.tap("panel:2");
  EXPECT_EQ(p.player, 2);
  EXPECT_EQ(p.player_status, PlayerStatus::play);

  // The promotional button opens its page when a press on it is let go on
  // it, once; a press held opens nothing.
  MatchFixture ai({7, Rival::AI, 0});
  ai.frames(100);
  ai.platform().take_events();
  const auto links = [&] {
    std::vector<std::string> opened;
    for (const auto& e : ai.platform().take_events())
      if (e["kind"] == "link") opened.push_back(e["address"]);
    return opened;
  };
  ai.press_on(ai.element("but_promo"));
  ai.frames(200);
  EXPECT_EQ(links(), std::vector<std::string>{});
  ai.platform().release(Button::primary);
  ai.frames(3);
  EXPECT_EQ(links(), std::vector<std::string>{std::string(kPromotedGame)});
  ai.tap("but_promo");
  ai.frames(3);
  EXPECT_EQ(links(), std::vector<std::string>{std::string(kPromotedGame)});
  EXPECT_EQ(ai.play().player_status, PlayerStatus::pingsut);  // and chose no hand
}

TEST(HandGame, TheHandsAreWholeInViewOrOutOfSightOnEveryShapeBoardAndZoom) {
  const DisplaySize displays[] = {{412, 915}, {1080, 2400}, {2400, 1080}, {1024, 768}, {1280, 752}};
  for (const DisplaySize display : displays) {
    for (int holes : {5, 6, 7, 9}) {
      for (Rival rival : {Rival::AI, Rival::player}) {
        const bool ai = rival == Rival::AI;
        SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h) + ", " +
                     std::to_string(holes) + " holes" + (ai ? ", against the computer" : ", two players"));
        MatchFixture m({holes, rival, 0, Switch::off, Clock::right, 1, display});
        std::vector<const Element*> hands;
        for (const char* name : {"but_suit_batu", "but_suit_gunting", "but_suit_kertas", "hand_ai_batu",
                                 "hand_ai_gunting", "hand_ai_kertas"})
          hands.push_back(&m.element(name));
        const Element& promo = m.element("but_promo");
        const auto view = [&] { return m.app().platform().renderer.view(); };
        const auto out_of_sight = [&](const char* when) {
          for (const Element* e : hands) EXPECT_FALSE(meets(box_of(*e), view())) << e->name << " " << when;
          EXPECT_FALSE(meets(box_of(promo), view())) << when;
        };
        const auto hands_whole = [&](const char* when) {
          for (const Element* e : hands) EXPECT_TRUE(whole_in(box_of(*e), view())) << e->name << " " << when;
        };

        if (!ai) {
          // Between two players none of it ever shows, while the view eases out to its zoom either.
          for (int frame = 0; frame < 120; ++frame) {
            m.frame();
            out_of_sight("while the players choose");
          }
          m.tap("panel:1");
        } else {
          m.frames(120);
          hands_whole("at rest");
          // The promotion rests as a tab on the bottom edge: its upper half, with its words, in view.
          const Box tab = box_of(promo);
          EXPECT_TRUE(tab.left >= view().x && tab.right <= view().x + view().w);
          EXPECT_GE(tab.top, view().y);
          EXPECT_LE(promo.y, view().y + view().h);
          for (int round = 0; round < 20 && m.play().player_status == PlayerStatus::pingsut; ++round) {
            m.tap("but_suit_kertas");
            while (m.play().player_status == PlayerStatus::pingsut_result) {
              hands_whole("while the hands show");
              m.frame();
            }
            if (m.play().player_status == PlayerStatus::pingsut) m.frames(120);
          }
          ASSERT_EQ(m.play().player_status, PlayerStatus::play);
        }
        // Once play is under way everything has left, at every zoom level.
        m.frames(60);
        for (int press = 0; press < 3; ++press) {
          m.tap("hole:2:1", Button::middle);
          for (int frame = 0; frame < 40; ++frame) {
            m.frame();
            out_of_sight("in play");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace dakon
