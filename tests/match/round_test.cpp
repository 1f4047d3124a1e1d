// The end of a round: the sweep of the last row's seeds.
#include <gtest/gtest.h>

#include "support/match_fixture.h"

namespace dakon {
namespace {

// Whether a store gained two or more seeds in the frame while both rows
// held seeds before it, without taking any from the opponent's row as a
// capture does: a sweep that fired too soon.
struct SweepWatch {
  Grid before;

  void look(const PlaySystem& p) { before = p.play_hole; }
  bool wrong(const PlaySystem& p) const {
    const int n = p.n;
    if (before.row_empty(1, n) || before.row_empty(2, n)) return false;
    for (int side = 1; side <= 2; ++side) {
      if (p.play_hole.store(side, n) - before.store(side, n) < 2) continue;
      bool captured = false;
      for (int k = 1; k <= n; ++k)
        captured |= p.play_hole.at(other_side(side), k) < before.at(other_side(side), k);
      if (!captured) return true;
    }
    return false;
  }
};

TEST(Round, TheSweepWaitsForTheComputersMoveAndTakesOnlyARowWhoseOpponentIsEmpty) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE("speed mode " + std::to_string(mode));
    MatchFixture m({7, Rival::AI, 1});
    m.globals().play_difficulty = Difficulty::medium;
    PlaySystem& p = m.play();
    p.ai.play_ai_speed_mode = mode;
    // Player 1's single seed ends the turn in an empty hole facing nothing;
    // the computer's three seeds empty its row on the way, and their last
    // one lands in player 1's hole 2, whose relay fills the computer's row again.
    m.row(1, {0, 6, 0, 0, 0, 1, 0, 20});
    m.row(2, {0, 0, 0, 0, 0, 0, 3, 20});
    m.tap("hole:1:6");
    m.tap("hole:1:7");
    SweepWatch watch;
    for (int frame = 0; frame < 600 && p.player_status != PlayerStatus::end; ++frame) {
      watch.look(p);
      m.frame();
      ASSERT_FALSE(watch.wrong(p)) << "frame " << frame << ": a store jumped while both rows held seeds";
    }
  }
}

}  // namespace
}  // namespace dakon
