// Who goes first: the hand game against the computer, the panels between two players.
#include "match_screen/hand_game.h"

#include <gtest/gtest.h>

#include "support/match_fixture.h"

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

}  // namespace
}  // namespace dakon
