#include "match/board.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

constexpr int kSizes[] = {5, 6, 7, 9};

// The hand counters, advanced and wrapped seed by seed, must name exactly
// the cells of the circuit: own holes, own store, the opponent's holes, and
// round again, never the opponent's store.
TEST(Board, CountersFollowTheCircuitThroughEveryWrap) {
  for (int n : kSizes) {
    for (int mover = 1; mover <= 2; ++mover) {
      for (int k = 1; k <= n; ++k) {
        const int seeds = 3 * circuit_length(n) + 2;
        Hand hand;
        pick_up(hand, n, mover, k, seeds);
        wrap(hand, n, mover);
        for (int i = 1; i <= seeds; ++i) {
          const Cell want = circuit_cell(n, mover, (k - 1 + i) % circuit_length(n) + 1);
          ASSERT_EQ((Cell{hand.play_line_detect, hand.play_pos_target}), want)
              << "N=" << n << " mover " << mover << " hole " << k << " seed " << i;
          advance(hand);
          wrap(hand, n, mover);
          // The current cell is the one just sown, and its facing hole is known.
          ASSERT_EQ((Cell{hand.play_line, hand.play_position}), want);
          const int facing = want.index <= n ? facing_hole(n, want.index) : 1;
          ASSERT_EQ(hand.play_opposite_pos, facing);
          ASSERT_NE(want, (Cell{other_side(mover), n + 1}));
        }
      }
    }
  }
}

TEST(Board, OpeningHoldsTwiceNSquaredAndNothingAboveTheStore) {
  for (int n : kSizes) {
    const Grid g = opening_grid(n);
    EXPECT_EQ(g.total(), 2 * n * n);
    for (int side = 1; side <= 2; ++side) {
      EXPECT_EQ(g.store(side, n), 0);
      for (int i = n + 1; i <= kGridIndices; ++i) EXPECT_EQ(g.at(side, i), 0);
    }
  }
}

}  // namespace
}  // namespace dakon
