// The match played tap by tap must reach exactly the boards the rules
// engine computes for the same hole choices, move after move.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "match/rules_engine.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// The end-of-round sweep: when one row is empty, the other row's seeds go
// into its owner's store.
Grid swept(Grid g, int n) {
  // Only a row that still has seeds and faces an empty one is swept, so with both rows filled, or
  // both empty, the board comes back unchanged. If row 1 is empty and row 2 holds 7 seeds, store 2
  // gains 7 and row 2 is zeroed.
  for (int side = 1; side <= 2; ++side) {
    if (g.row_empty(side, n) || !g.row_empty(other_side(side), n)) continue;
    g.at(side, store_index(n)) += g.row_total(side, n);
    for (int k = 1; k <= n; ++k) g.at(side, k) = 0;
  }
  return g;
}

// True only when a tap on a hole would start a new move: play is on, no hand-over is pending and
// neither row has left the fill state.
bool can_choose(PlaySystem& play) {
  return play.player_status == PlayerStatus::play && play.play_step == 1 && play.player_switch == 0 &&
         play.player1_line_status == LineStatus::fill && play.player2_line_status == LineStatus::fill;
}

// Plays 48 random games: four sizes, two directions, mikul on and off, three games each. The fixed
// seed, reduced with a plain modulo, gives the same choices on each run, so a failure can be
// repeated.
TEST(Differential, TapsReachTheEnginesBoards) {
  std::mt19937 random(2024);
  int moves = 0;
  for (int n : {5, 6, 7, 9}) {
    for (Clock clock : {Clock::right, Clock::left}) {
      for (Switch mikul : {Switch::off, Switch::on}) {
        for (int game = 0; game < 3; ++game) {
          SCOPED_TRACE("N=" + std::to_string(n) + " game " + std::to_string(game));
          MatchFixture m({n, Rival::player, 1 + static_cast<int>(random() % 2), mikul, clock});
          PlaySystem& play = m.play();
          const MoveRules rules{n, mikul == Switch::on};
          // The guard turns a stalled game into a failure of the end check below instead of an
          // endless loop.
          for (int guard = 0; play.player_status != PlayerStatus::end && guard < 400000; ++guard) {
            if (!can_choose(play)) {
              m.frame();
              continue;
            }
            const int mover = play.player;
            std::vector<int> holes;
            for (int k = 1; k <= n; ++k)
              if (play.play_hole.at(mover, k) > 0) holes.push_back(k);
            ASSERT_FALSE(holes.empty());
            const int k = holes[random() % holes.size()];
            // The copy must be taken before the tap, because play_move works the whole move out on
            // it while the live board changes step by step.
            Grid expected = play.play_hole;
            const MoveOutcome outcome = play_move(expected, rules, mover, k);

            m.tap(play.cell(mover, k));
            ASSERT_EQ(play.play_step, 2);
            // The move is over when the step returns to 1 or a hand-over begins. Taps are sent
            // only while the hand holds seeds; otherwise frames let the game go on by itself.
            for (int wait = 0; play.play_step != 1 && play.player_switch == 0; ++wait) {
              ASSERT_LT(wait, 100000);
              if (play.play_step == 2 && play.hand.play_inhand > 0) {
                m.tap(m.next_cell());
              } else {
                m.frame();
              }
            }
            // The live board may or may not have been swept by now, so either form is accepted.
            ASSERT_TRUE(play.play_hole == expected || play.play_hole == swept(expected, n))
                << "move " << moves << ": hole " << k << " of player " << mover;
            ++moves;
            // Wait for the hand-over, and check it gives the turn where the rules do.
            while (play.player_status != PlayerStatus::end && !can_choose(play) &&
                   play.player1_line_status == LineStatus::fill &&
                   play.player2_line_status == LineStatus::fill)
              m.frame();
            // No turn is checked if the game ended or a row left the fill state.
            if (can_choose(play)) {
              ASSERT_EQ(play.player, next_mover(expected, n, mover, outcome));
            }
          }
          ASSERT_EQ(play.player_status, PlayerStatus::end);
        }
      }
    }
  }
  EXPECT_GT(moves, 1000);
}

// The computer's own sowing and landing, paced by its countdown, must make
// the same moves too.
TEST(Differential, TheComputersMovesAreTheEnginesMoves) {
  std::mt19937 random(77);
  int moves = 0;
  for (int n : {5, 6, 7, 9}) {
    for (Difficulty level : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
      SCOPED_TRACE("N=" + std::to_string(n));
      MatchFixture m({n, Rival::AI, 1, level == Difficulty::hard ? Switch::on : Switch::off});
      m.globals().play_difficulty = level;
      PlaySystem& play = m.play();
      const MoveRules rules{n, level == Difficulty::hard};
      std::optional<Grid> want;  // the engine's board for the computer's move under way
      for (int guard = 0; play.player_status != PlayerStatus::end && guard < 2000000; ++guard) {
        if (play.player == 2) {
          // Board, hole and step are read before the frame, since the frame may change them.
          const Grid before = play.play_hole;
          const int hole = play.ai.play_ai_choice;
          const bool choosing = play.ai.play_ai_step == 2;
          m.frame();
          // Going from step 2 to 3 within one frame marks the choice as made, so the engine plays
          // that hole on the earlier board.
          if (choosing && play.ai.play_ai_step == 3) {
            want = before;
            play_move(*want, rules, 2, hole);
          }
          if (want && (play.player_switch == 1 || play.ai.play_ai_step == 1)) {
            ASSERT_TRUE(play.play_hole == *want || play.play_hole == swept(*want, n))
                << "computer move " << moves;
            ++moves;
            // Clearing the expected board keeps one move from being compared and counted twice.
            want.reset();
          }
          continue;
        }
        // Player 1 plays at random, tap by tap.
        if (can_choose(play)) {
          std::vector<int> holes;
          for (int k = 1; k <= n; ++k)
            if (play.play_hole.at(1, k) > 0) holes.push_back(k);
          m.tap(play.cell(1, holes[random() % holes.size()]));
        } else if (play.play_step == 2 && play.hand.play_inhand > 0) {
          m.tap(m.next_cell());
        } else {
          m.frame();
        }
      }
      ASSERT_EQ(play.player_status, PlayerStatus::end);
    }
  }
  // Counts the computer's moves alone, so the test cannot pass without comparing any.
  EXPECT_GT(moves, 100);
}

}  // namespace
}  // namespace dakon
