/*
 * Checks the rules of a move on bare grids, with no match running. Hand-written boards fix the
 * result of whole moves, and small grids fix who moves next and how the stores are totalled. A
 * breadth-first walk from the opening grid then counts the distinct positions that play_move and
 * next_mover produce together. Last, random boards are sown one seed at a time, and at each stage
 * finish_move must reach the board that play_move gives in one call.
 */
#include "match/rules_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace dakon {
namespace {

// Each list runs from hole 1 upwards with the store last, so its length must be N+1 for the board
// in use.
Grid grid_of(std::initializer_list<int> side1, std::initializer_list<int> side2) {
  Grid g;
  int k = 1;
  for (int c : side1) g.at(1, k++) = c;
  k = 1;
  for (int c : side2) g.at(2, k++) = c;
  return g;
}

TEST(RulesEngine, WholeMoves) {
  struct Case {
    const char* name;
    int n;
    bool mikul;
    int mover, hole;
    Grid before, after;
    MoveEnd end;
    int relays;
  };
  // In the third case the 7 seeds of hole 5 go to the store, the opponent's five holes and own
  // hole 1. That hole was empty, so its seed and the 2 now in opposite hole 5 join the store: 1 +
  // 1 + 2 = 4.
  const Case cases[] = {
      {"one seed from hole N into the own store", 7, false, 1, 7,
       grid_of({1, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 0}),
       grid_of({1, 1, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 0}), MoveEnd::store, 0},
      {"N+1-k seeds end in the store; one more reaches the opponent's hole 1", 5, false, 1, 2,
       grid_of({0, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}), grid_of({0, 0, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 0}),
       MoveEnd::turn_over, 0},
      {"passing the opponent's store: after its hole N comes the own hole 1", 5, false, 1, 5,
       grid_of({0, 0, 0, 0, 7, 0}, {1, 1, 1, 1, 1, 3}), grid_of({0, 0, 0, 0, 0, 4}, {2, 2, 2, 2, 0, 3}),
       MoveEnd::nembak, 0},
      {"2N+1 seeds put one everywhere, the last back in the emptied hole, which captures", 6, false, 2, 3,
       grid_of({0, 0, 0, 0, 0, 0, 4}, {0, 0, 13, 0, 0, 0, 0}),
       grid_of({1, 1, 1, 0, 1, 1, 4}, {1, 1, 0, 1, 1, 1, 3}), MoveEnd::nembak, 0},
      {"relays chain until an empty hole", 7, false, 1, 1,
       grid_of({1, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0}),
       grid_of({0, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0}), MoveEnd::turn_over, 1},
      {"mikul in the opponent's row", 7, true, 1, 6,
       grid_of({0, 0, 0, 0, 0, 4, 0, 0}, {0, 0, 2, 0, 0, 0, 0, 0}),
       grid_of({0, 0, 0, 0, 0, 0, 1, 4}, {0, 1, 0, 0, 0, 0, 0, 0}), MoveEnd::mikul, 0},
      {"the same landing without mikul", 7, false, 1, 6,
       grid_of({0, 0, 0, 0, 0, 4, 0, 0}, {0, 0, 2, 0, 0, 0, 0, 0}),
       grid_of({0, 0, 0, 0, 0, 0, 1, 1}, {1, 1, 2, 0, 0, 0, 0, 0}), MoveEnd::turn_over, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid g = c.before;
    // The move is played in place, so it works on a copy and c.before still gives the total that
    // no move may change.
    const MoveOutcome out = play_move(g, {c.n, c.mikul}, c.mover, c.hole);
    EXPECT_EQ(g, c.after);
    EXPECT_EQ(out.end, c.end);
    EXPECT_EQ(out.relays, c.relays);
    EXPECT_EQ(g.total(), c.before.total());
  }
}

TEST(RulesEngine, WhoMovesNext) {
  Grid g = grid_of({0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0});
  MoveOutcome store;
  store.end = MoveEnd::store;
  EXPECT_EQ(next_mover(g, 5, 1, store), 1);  // own row still holds a seed
  g.at(1, 5) = 0;
  EXPECT_EQ(next_mover(g, 5, 1, store), 2);  // own row empty: the turn passes
  MoveOutcome over;
  over.end = MoveEnd::turn_over;
  g.at(2, 1) = 0;
  g.at(1, 2) = 3;
  EXPECT_EQ(next_mover(g, 5, 1, over), 1);  // the opponent's row is empty: the mover goes on
  // Seeds left in a row count for its owner: 3 + 20 = 23.
  const FinalStores f = final_stores(grid_of({0, 3, 0, 0, 0, 20}, {0, 0, 0, 0, 0, 27}), 5);
  EXPECT_EQ(f.p1, 23);
  EXPECT_EQ(f.p2, 27);
}

// How many different boards the first moves of a match reach: a signature of
// the rules that any change claiming to keep them must keep.
std::size_t reachable(int n, bool mikul, int depth) {
  // The mover is part of the key because the same cells with the other player to move continue
  // differently.
  struct State {
    Grid grid;
    int mover;
    bool operator<(const State& o) const {
      return mover != o.mover ? mover < o.mover : grid.cells < o.grid.cells;
    }
  };
  std::set<State> frontier{{opening_grid(n), 1}};
  for (int d = 0; d < depth; ++d) {
    std::set<State> next;
    for (const State& s : frontier) {
      for (int k = 1; k <= n; ++k) {
        if (s.grid.at(s.mover, k) == 0) continue;
        Grid g = s.grid;
        const MoveOutcome out = play_move(g, {n, mikul}, s.mover, k);
        next.insert({g, next_mover(g, n, s.mover, out)});
      }
    }
    // Only positions after exactly d + 1 moves are kept, and the set merges those reached by
    // several routes.
    frontier.swap(next);
  }
  return frontier.size();
}

TEST(RulesEngine, ReachableBoardCounts) {
  struct Case {
    int n;
    bool mikul;
    int depth;
    std::size_t boards;
  };
  const Case cases[] = {
      {5, false, 5, 1131}, {6, false, 4, 732}, {7, false, 4, 1406}, {7, true, 4, 1212}, {9, true, 3, 510},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reachable(c.n, c.mikul, c.depth), c.boards) << "N=" << c.n << " mikul " << c.mikul;
  }
}

TEST(RulesEngine, AMoveFinishedFromAnyPointOfItsSowingEndsAsTheWholeMove) {
  // Seed by seed through every move of random boards, relays and captures
  // included: the rest of the move from the hand as it stands, or from a
  // landing still to resolve or already resolved, gives the whole move's board.
  std::mt19937 random(17);
  int checked = 0;
  for (int n : {5, 6, 7, 9}) {
    for (bool mikul : {false, true}) {
      const MoveRules rules{n, mikul};
      for (int trial = 0; trial < 200; ++trial) {
        Grid g;
        for (int i = 0; i < 2 * n * n; ++i)
          ++g.at(1 + static_cast<int>(random() % 2), 1 + static_cast<int>(random() % (n + 1)));
        const int mover = 1 + trial % 2;
        // Only a starting point: the scan below wraps from hole N to 1 and needs a seed somewhere
        // in the mover's row.
        int hole = 1 + static_cast<int>(random() % n);
        while (g.at(mover, hole) == 0) hole = hole % n + 1;
        Grid whole = g;
        play_move(whole, rules, mover, hole);

        Grid sown = g;
        // Positions count along the mover's circuit, where 1 to N are the own holes, so the hole
        // number serves as the first position.
        int position = hole, hand = sown.at(mover, hole);
        sown.at(mover, hole) = 0;
        // Works on a copy, so the sowing can go on from the same point after each check.
        const auto finishes = [&](int seeds) {
          Grid rest = sown;
          finish_move(rest, rules, mover, position, seeds);
          ++checked;
          return rest == whole;
        };
        for (int step = 0; step < 10000; ++step) {
          ASSERT_TRUE(finishes(hand)) << n << " holes, hole " << hole << ", seed " << step;
          if (hand > 0) {
            // For N=5 the circuit has 11 positions, the opponent's store left out, and 11 % 11 + 1
            // leads back to own hole 1.
            position = position % circuit_length(n) + 1;
            const Cell cell = circuit_cell(n, mover, position);
            ++sown.at(cell.side, cell.index);
            --hand;
            continue;
          }
          // Must come before the landing is read: a last seed in the store ends the move with
          // nothing to resolve.
          if (position == n + 1) break;
          const Cell landing = circuit_cell(n, mover, position);
          const Landing kind = read_landing(sown, n, mikul, mover, landing);
          if (kind == Landing::relay) {
            // The lifted seeds include the one just sown, and the next pass checks the relay with
            // this new hand.
            hand = sown.at(landing.side, landing.index);
            sown.at(landing.side, landing.index) = 0;
            continue;
          }
          // Captures change the board before the last check, so finish_move with no seeds in hand
          // must leave a resolved landing as it is.
          if (kind == Landing::nembak) take_nembak(sown, n, mover, landing);
          if (kind == Landing::mikul) take_mikul(sown, n, mover, landing);
          ASSERT_TRUE(finishes(0)) << n << " holes, hole " << hole << ", resolved";
          break;
        }
      }
    }
  }
  // Guards against the loops passing while checking too little.
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace dakon
