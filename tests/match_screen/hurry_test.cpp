// A tap on the board hurries the computer's turn: the same seeds into the
// same cells in a fraction of the frames, the next turn at the usual pace,
// and a hint on the match's first long turn.
#include "match_screen/hurry.h"

#include <gtest/gtest.h>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

struct TurnEnd {
  Grid board;
  long frames = 0;
};

// The computer's first turn, from its first seed to the player's choice,
// with a tap on the board at its first seed when `tap`.
TurnEnd computer_turn(int holes, Difficulty level, bool tap) {
  MatchFixture m({holes, Rival::AI, 2});
  m.globals().play_difficulty = level;
  for (int i = 0; i < 2000 && m.play().hand.play_inhand == 0; ++i) m.frame();
  EXPECT_GT(m.play().hand.play_inhand, 0);
  TurnEnd end;
  if (tap) {
    m.tap("hole:1:2");
    EXPECT_TRUE(m.room().hurry().on);
    ++end.frames;
  }
  for (; end.frames < 200000 && !match::choosing(m.play(), 1); ++end.frames) m.frame();
  EXPECT_FALSE(m.room().hurry().on);
  end.board = m.play().play_hole;
  return end;
}

TEST(Hurry, TheSameTurnInAFractionOfTheFrames) {
  for (int holes : {5, 7, 9}) {
    SCOPED_TRACE(std::to_string(holes) + " holes");
    const TurnEnd paced = computer_turn(holes, Difficulty::hard, false);
    const TurnEnd hurried = computer_turn(holes, Difficulty::hard, true);
    EXPECT_EQ(hurried.board, paced.board);
    EXPECT_LT(hurried.frames * 4, paced.frames);
  }
}

TEST(Hurry, EndsWithItsTurnAndTheHintComesOnceAMatch) {
  MatchFixture m({7, Rival::AI, 2});
  m.globals().play_difficulty = Difficulty::hard;
  for (int i = 0; i < 2000 && m.play().hand.play_inhand == 0; ++i) m.frame();
  m.frames(400);
  EXPECT_GT(m.room().hurry().hint, 0.9) << "the long turn shows the hint";
  m.tap("store:1");
  EXPECT_TRUE(m.room().hurry().on);
  for (int i = 0; i < 20000 && !match::choosing(m.play(), 1); ++i) m.frame();
  EXPECT_FALSE(m.room().hurry().on);
  EXPECT_LT(m.room().hurry().hint, 0.01);
  // A tap in the player's own turn hurries nothing.
  m.tap("hole:1:1");
  EXPECT_FALSE(m.room().hurry().on);
  // The computer's next turn has its usual pace and no hint.
  for (int i = 0; i < 20000 && m.play().player != 2; ++i) {
    if (auto seed = match::next_seed(m.play(), 1))
      m.tap(m.next_cell());
    else if (match::choosing(m.play(), 1)) {
      int k = 1;
      while (m.play().play_hole.at(1, k) == 0) ++k;
      m.tap(m.play().cell(1, k));
    } else {
      m.frame();
    }
  }
  ASSERT_EQ(m.play().player, 2);
  m.frames(600);
  EXPECT_FALSE(m.room().hurry().on);
  EXPECT_LT(m.room().hurry().hint, 0.01);
}

}  // namespace
}  // namespace dakon
