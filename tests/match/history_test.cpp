// Taking a turn back through the pause panel: against the computer to
// before the player's own last turn (the computer's reply undone with it),
// between two players to before the last turn; never with seeds in hand.
#include "match/history.h"

#include <gtest/gtest.h>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

bool computer_moves(MatchFixture& m) { return m.play().player == 2 && m.play().against_computer(); }

// The mover's whole turn by taps: the first own hole holding seeds, then
// every seed on the next cell, again after a landing in the store.
void play_turn(MatchFixture& m) {
  const int mover = m.play().player;
  for (int i = 0; i < 20000 && m.play().player == mover && m.play().player_status != PlayerStatus::end; ++i) {
    PlaySystem& p = m.play();
    if (match::choosing(p, mover)) {
      int k = 1;
      while (p.play_hole.at(mover, k) == 0) ++k;
      m.tap(p.cell(mover, k));
    } else if (match::next_seed(p, mover)) {
      m.tap(m.next_cell());
    } else {
      m.frame();
    }
  }
}

// Frames until a person chooses a hole (the computer's reply played out).
void until_a_choice(MatchFixture& m) {
  for (int i = 0; i < 40000 && !match::choosing(m.play(), m.play().player); ++i) m.frame();
  ASSERT_TRUE(match::choosing(m.play(), m.play().player));
}

void take_back_by_panel(MatchFixture& m) {
  m.tap("but_paused");
  for (int i = 0; i < 60 && m.room().pause().pause_pos != 4; ++i) m.frame();
  ASSERT_EQ(m.room().pause().pause_pos, 4);
  ASSERT_TRUE(m.room().pause().take_back_ready);
  m.tap("but_take_back");
  for (int i = 0; i < 60 && m.play().play_pause != 0; ++i) m.frame();
  ASSERT_EQ(m.play().play_pause, 0);
}

TEST(TakeBack, GoesBackToBeforeThePlayersOwnLastTurn) {
  struct Case {
    int holes;
    Rival rival;
  };
  for (const Case c :
       {Case{7, Rival::AI}, Case{9, Rival::AI}, Case{7, Rival::player}, Case{9, Rival::player}}) {
    SCOPED_TRACE(std::to_string(c.holes) + (c.rival == Rival::AI ? " against the computer" : " two players"));
    MatchFixture m({c.holes, c.rival, 1});
    m.globals().play_difficulty = Difficulty::hard;
    until_a_choice(m);
    // The first turn of the match has nothing before it.
    EXPECT_FALSE(m.room().can_take_back());
    const MatchState first = m.play().state();
    play_turn(m);
    const Grid mine = m.play().play_hole;
    if (computer_moves(m)) {
      // Not while the computer's seeds are in hand.
      for (int i = 0; i < 40000 && m.play().hand.play_inhand == 0; ++i) m.frame();
      EXPECT_FALSE(m.room().can_take_back());
    }
    until_a_choice(m);
    ASSERT_TRUE(m.room().can_take_back());
    // The speed button is the player's and stays as it was set.
    m.play().ai.play_ai_speed_mode = 2;
    take_back_by_panel(m);
    MatchState now = m.play().state();
    EXPECT_EQ(now.play_hole, first.play_hole);
    EXPECT_EQ(now.hand, first.hand);
    EXPECT_EQ(now.player, 1);
    EXPECT_EQ(now.pickups, first.pickups);
    EXPECT_EQ(now.ai.play_ai_speed_mode, 2);
    // Played again the same way, the turn ends where it did.
    play_turn(m);
    EXPECT_EQ(m.play().play_hole, mine);
    until_a_choice(m);
    EXPECT_TRUE(m.room().can_take_back());
  }
}

TEST(TakeBack, HalfATurnGoesBackToItsStartAndNeverWithSeedsInHand) {
  // Hole 7 of 7 holds one seed: it lands in the store and the player chooses again.
  MatchFixture m({7, Rival::AI, 1});
  until_a_choice(m);
  m.row(1, {7, 7, 7, 7, 7, 7, 1});
  m.frame();
  const Grid start = m.play().play_hole;
  EXPECT_FALSE(m.room().can_take_back());
  m.tap("hole:1:1");
  ASSERT_GT(m.play().hand.play_inhand, 0);
  EXPECT_FALSE(m.room().can_take_back());
  // Seeds in hand: the panel's button is dimmed and does not answer.
  m.tap("but_paused");
  m.frames(60);
  EXPECT_FALSE(m.room().pause().take_back_ready);
  m.tap("but_take_back");
  EXPECT_EQ(m.room().pause().pause_pos, 4);
  m.tap("but_resume");
  m.frames(60);
  ASSERT_EQ(m.play().play_pause, 0);
  m.play().hand.play_inhand = 0;
  m.play().play_step = 1;
  m.play().play_hole = start;
  m.play().play_hole.at(1, 7) = 0;
  m.play().play_hole.at(1, 8) = 1;
  ++m.play().pickups;
  m.frame();
  ASSERT_TRUE(match::choosing(m.play(), 1));
  EXPECT_TRUE(m.room().take_back());
  EXPECT_EQ(m.play().play_hole, start);
  // That was the match's first turn: nothing before it.
  EXPECT_FALSE(m.room().take_back());
}

}  // namespace
}  // namespace dakon
